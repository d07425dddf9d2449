// The app lock screens' builders; see route_screens.h.

#include "app/features/lock/presentation/app_lock_gate.h"
#include "app/routes/route_screens.h"

namespace dorvane::app {

QWidget* buildAppLockGate(WidgetFactory child) {
    return new AppLockGate(std::move(child));
}

}  // namespace dorvane::app
