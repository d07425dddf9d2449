// The console screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/features/admin/presentation/super_admin_screen.h"

namespace dorvane::app {

QWidget* buildSuperAdminScreen() {
    // The console's own gate shows the program's verification screen.
    return new SuperAdminScreen(buildEmailVerificationScreen);
}

}  // namespace dorvane::app
