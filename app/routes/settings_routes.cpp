// The settings screens' builders; see route_screens.h.

#include "app/core/design_system/screen_guard.h"
#include "app/features/settings/presentation/settings_actions.h"
#include "app/features/settings/presentation/settings_screen.h"
#include "app/routes/route_screens.h"

namespace dorvane::app {

QWidget* buildSettingsScreen() {
    return new SettingsScreen(
        SettingsLinks{buildSecuritySettingsScreen, buildPriceRemindersScreen});
}

void openSignatureFlow(QWidget* page, const Organization& organization) {
    runDetached(SettingsActions::signature(page, organization),
                QStringLiteral("Signature flow failed: "));
}

}  // namespace dorvane::app
