// The customer screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildCustomersScreen() {
    return new PlaceholderScreen(QStringLiteral("CustomersScreen"));
}

}  // namespace dorvane::app
