// The settings screens' builders; see route_screens.h.

#include "app/features/settings/presentation/settings_screen.h"
#include "app/routes/route_screens.h"

namespace dorvane::app {

QWidget* buildSettingsScreen() {
    return new SettingsScreen(
        SettingsLinks{buildSecuritySettingsScreen, buildPriceRemindersScreen});
}

}  // namespace dorvane::app
