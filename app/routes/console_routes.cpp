// The console screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildSuperAdminScreen() {
    return new PlaceholderScreen(QStringLiteral("SuperAdminScreen"));
}

}  // namespace dorvane::app
