/*
 * Keeps a page stack for each branch of a shell and switches between them in a stacked layout. A
 * branch gets its first page lazily, through the owning ShellPage, the first time it is shown.
 * Switches are reported back to that page, which passes them on to the router.
 */
#include "platform/router/navigation_shell.h"

#include <QStackedLayout>

#include "platform/router/navigator.h"
#include "platform/router/shell_page.h"

namespace dorvane::platform {

NavigationShell::NavigationShell(ShellPage* page, int branchCount, int initialIndex)
    : QWidget(page), m_page(page), m_layout(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("navigation-shell"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    Router* router = page->m_router;
    for (int i = 0; i < branchCount; ++i) {
        auto* navigator = new Navigator(this);
        navigator->setObjectName(QStringLiteral("branch-navigator-%1").arg(i));
        navigator->setRouter(router);
        if (router) {
            navigator->setPageTransition(router->m_config.pageTransition);
            connect(navigator, &Navigator::stackChanged, router, &Router::updateLocation);
        }
        m_navigators.push_back(navigator);
        m_layout->addWidget(navigator);
    }
    // Clamped to the branches there are: with 3 branches, an initial index of 5 becomes 2.
    m_currentIndex = qBound(0, initialIndex, branchCount - 1);
    showBranch(m_currentIndex);
}

Navigator* NavigationShell::branchNavigator(int index) const {
    if (index < 0 || index >= branchCount())
        return nullptr;
    return m_navigators[static_cast<size_t>(index)];
}

void NavigationShell::goBranch(int index, bool initialLocation) {
    if (index < 0 || index >= branchCount())
        return;
    const bool changed = index != m_currentIndex;
    m_currentIndex = index;
    showBranch(index);
    if (initialLocation)
        branchNavigator(index)->popToRoot();
    // Showing a branch that already has pages emits no stackChanged, so the page is told here for
    // the router's location to follow the switch.
    if (m_page)
        m_page->branchShown(index);
    if (changed)
        emit currentIndexChanged(index);
}

void NavigationShell::showBranch(int index) {
    Navigator* navigator = branchNavigator(index);
    // A branch at depth 0 gets its first page now; its path serves as both key and location.
    if (navigator->depth() == 0 && m_page) {
        const QString path = m_page->m_route.branches[static_cast<size_t>(index)].path;
        QPointer<ShellPage> page = m_page;
        navigator->setRoot(path, path, [page, index]() -> QWidget* {
            return page ? page->buildBranchRoot(index) : nullptr;
        });
    }
    m_layout->setCurrentWidget(navigator);
}

}  // namespace dorvane::platform
