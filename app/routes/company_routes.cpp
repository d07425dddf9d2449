// The company screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildCompanySetupScreen() {
    return new PlaceholderScreen(QStringLiteral("CompanySetupScreen"));
}

}  // namespace dorvane::app
