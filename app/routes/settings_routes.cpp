// The settings screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildSettingsScreen() {
    return new PlaceholderScreen(QStringLiteral("SettingsScreen"));
}

}  // namespace dorvane::app
