// The product screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildProductsScreen() {
    return new PlaceholderScreen(QStringLiteral("ProductsScreen"));
}

}  // namespace dorvane::app
