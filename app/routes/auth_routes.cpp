// The sign-in screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/features/auth/presentation/auth_screen.h"
#include "app/features/auth/presentation/desktop_auth_screen.h"
#include "app/features/auth/presentation/email_verification_screen.h"

namespace dorvane::app {

// No parent is passed here or in the builders below, so the caller has to take ownership of the
// new screen.
QWidget* buildAuthScreen(bool registerMode) {
    return new AuthScreen(registerMode);
}

QWidget* buildDesktopAuthScreen(const QString& id, const QString& provider) {
    return new DesktopAuthScreen(id, provider);
}

// The super admin console also takes this function itself as its builder, so it must stay callable
// without arguments.
QWidget* buildEmailVerificationScreen() {
    return new EmailVerificationScreen;
}

}  // namespace dorvane::app
