// The customer screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/features/customers/presentation/customers_screen.h"

namespace dorvane::app {

QWidget* buildCustomersScreen() {
    return new CustomersScreen;
}

}  // namespace dorvane::app
