// The shell screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/design_system/screen_guard.h"
#include "app/features/notifications/presentation/notifications_sheet.h"
#include "app/features/shell/presentation/app_shell.h"

namespace dorvane::app {

namespace {

// The shell opens the notifications sheet, which is another feature's:
// it is handed in here.
ShellHooks shellHooks() {
    ShellHooks hooks;
    hooks.showNotifications = openNotificationsSheet;
    return hooks;
}

}  // namespace

QWidget* buildAppShell(platform::NavigationShell* shell) {
    return new AppShell(shell, shellHooks());
}

QWidget* buildAppShellBody(QWidget* child, int index, std::function<void(int)> onSelect) {
    return new AppShellBody(child, index, std::move(onSelect), shellHooks());
}

void openNotificationsSheet(QWidget* context) {
    runDetached(showNotificationsSheet(context), QStringLiteral("Notifications sheet failed: "));
}

}  // namespace dorvane::app
