// The app lock screens' builders; see route_screens.h.

#include "app/features/lock/presentation/app_lock_gate.h"
#include "app/features/lock/presentation/security_settings_screen.h"
#include "app/routes/route_screens.h"

namespace dorvane::app {

QWidget* buildAppLockGate(WidgetFactory child) {
    return new AppLockGate(std::move(child));
}

QWidget* buildSecuritySettingsScreen() {
    return new SecuritySettingsScreen;
}

}  // namespace dorvane::app
