// The shell screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"
#include "platform/router/navigation_shell.h"

namespace dorvane::app {

QWidget* buildAppShell(platform::NavigationShell* shell) {
    auto* frame = new PlaceholderShellFrame(
        QStringLiteral("AppShell"), shell, shell->currentIndex(), [shell](int index) {
            // The section shown again returns to its first page.
            shell->goBranch(index, index == shell->currentIndex());
        });
    QObject::connect(shell, &platform::NavigationShell::currentIndexChanged, frame,
                     &PlaceholderShellFrame::setCurrentIndex);
    return frame;
}

QWidget* buildAppShellBody(QWidget* child, int index, std::function<void(int)> onSelect) {
    return new PlaceholderShellFrame(QStringLiteral("AppShellBody"), child, index,
                                     std::move(onSelect));
}

}  // namespace dorvane::app
