// The dashboard screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildDashboardScreen() {
    return new PlaceholderScreen(QStringLiteral("DashboardScreen"));
}

}  // namespace dorvane::app
