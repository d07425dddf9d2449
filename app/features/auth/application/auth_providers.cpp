/*
 * Defines the sign-in screens' providers: two Apple button flags, a factory for the desktop
 * hand-off client and a factory for repeating timers. The two factories hand out functions, so the
 * real object is made when a screen calls them and not when the provider is read.
 */
#include "app/features/auth/application/auth_providers.h"

#include <QPointer>
#include <QTimer>

#include "app/core/data/desktop_auth_service.h"
#include "app/core/services/providers.h"
#include "app/core/web/web_service.h"
#include "platform/state/provider_container.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;

const Provider<bool> appleSignInVisibleProvider(QStringLiteral("appleSignInVisibleProvider"),
                                                [](Ref) { return true; });

// Watches the visibility flag instead of repeating its value, so overriding that one changes both.
const Provider<bool> appleSignInAvailableProvider(QStringLiteral("appleSignInAvailableProvider"),
                                                  [](Ref ref) {
                                                      return ref.watch(appleSignInVisibleProvider);
                                                  });

const Provider<DesktopAuthServiceFactory> desktopAuthServiceProvider(
    QStringLiteral("desktopAuthServiceProvider"), [](Ref ref) -> DesktopAuthServiceFactory {
        cloud::FirebaseAuth* auth = ref.watch(firebaseAuthProvider);
        // The lambda keeps the raw auth pointer, which must stay valid for as long as the factory
        // is in use.
        return [auth] { return DesktopAuthService(WebService(auth)); };
    });

const Provider<PeriodicTimer> verificationCooldownTimerProvider(
    QStringLiteral("verificationCooldownTimerProvider"), [](Ref) -> PeriodicTimer {
        return [](QObject* context, std::chrono::milliseconds interval,
                  std::function<void()> onTick) -> std::function<void()> {
            // The context owns the timer and may delete it before the stop function is called.
            // QPointer turns null then, so a late stop does nothing.
            QPointer<QTimer> timer = new QTimer(context);
            QObject::connect(timer, &QTimer::timeout, context, std::move(onTick));
            timer->start(interval);
            return [timer] {
                if (timer) {
                    timer->stop();
                    // Deferred deletion lets onTick stop its own timer while the timeout signal is
                    // still being delivered.
                    timer->deleteLater();
                }
            };
        };
    });

}  // namespace dorvane::app
