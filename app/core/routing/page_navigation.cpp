#include "app/core/routing/page_navigation.h"

#include "platform/router/navigator.h"
#include "platform/router/router.h"

namespace dorvane::app {

namespace {

bool isInside(const QWidget* widget, const QWidget* page) {
    for (const QWidget* w = widget; w; w = platform::logicalParentOf(w)) {
        if (w == page)
            return true;
    }
    return false;
}

}  // namespace

platform::Future<std::any> pushPage(QWidget* from, const QString& location, std::any extra,
                                    const std::function<QWidget*()>& page) {
    if (platform::Router* router = platform::Router::maybeOf(from))
        return router->push(location, std::move(extra));
    if (platform::Navigator* navigator = platform::Navigator::maybeOf(from))
        return navigator->push(page());
    platform::Completer<std::any> nowhere;
    nowhere.complete(std::any());
    return nowhere.future();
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
