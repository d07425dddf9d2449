// The company screens' builders; see route_screens.h.

#include "app/features/company/presentation/company_setup_screen.h"
#include "app/routes/route_screens.h"

namespace dorvane::app {

QWidget* buildCompanySetupScreen() {
    return new CompanySetupScreen;
}

}  // namespace dorvane::app
