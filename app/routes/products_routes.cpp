// The product screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/features/products/presentation/products_screen.h"

namespace dorvane::app {

QWidget* buildProductsScreen() {
    return new ProductsScreen;
}

}  // namespace dorvane::app
