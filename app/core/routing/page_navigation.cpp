/*
 * Opens pages and closes them with a result. The opener suspends on the future that its push
 * returned, and closing pops the page with the value meant for that opener. Both closing functions
 * first check that the widget lies in the navigator's current page, so a page covered by another
 * one is left alone.
 */
#include "app/core/routing/page_navigation.h"

#include <optional>

#include "platform/async/completer.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"

namespace dorvane::app {

namespace {

// Climbs the logical parents starting at the widget itself, so a page counts as inside itself. A
// null widget or a null page gives false.
bool isInside(const QWidget* widget, const QWidget* page) {
    for (const QWidget* w = widget; w; w = platform::logicalParentOf(w)) {
        if (w == page)
            return true;
    }
    return false;
}

}  // namespace

// `from` is used only before the first suspension, so it may go away while the page is open. The
// other arguments are taken by value because they must live in the coroutine's frame.
QCoro::Task<std::any> pushPage(QWidget* from, QString location, std::any extra,
                               std::function<QWidget*()> page) {
    std::optional<platform::Future<std::any>> closed;
    if (platform::Router* router = platform::Router::maybeOf(from)) {
        closed.emplace(router->push(location, std::move(extra)));
    } else if (platform::Navigator* navigator = platform::Navigator::maybeOf(from)) {
        // `page` is called only on this path; with a router the route makes the page.
        closed.emplace(navigator->push(page()));
    } else {
        co_return std::any();
    }
    try {
        co_return co_await *closed;
    } catch (const platform::BrokenPromise&) {
        // The navigator went away with the page (the app closed).
        co_return std::any();
    }
}

bool closePageOf(QWidget* screen, std::any result) {
    platform::Navigator* navigator = platform::Navigator::maybeOf(screen);
    if (!navigator || !navigator->canPop() || !isInside(screen, navigator->currentPage()))
        return false;
    return navigator->pop(std::move(result));
}

bool canClosePageOf(const QWidget* screen) {
    const platform::Navigator* navigator = platform::Navigator::maybeOf(screen);
    return navigator && navigator->canPop() && isInside(screen, navigator->currentPage());
}

}  // namespace dorvane::app
