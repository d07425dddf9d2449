#pragma once

#include <qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <any>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/async/completer.h"
#include "platform/router/navigator.h"
#include "platform/router/route_state.h"

class QWidget;

namespace dorvane::platform {

class NavigationShell;
class ShellPage;

using PageBuilder = std::function<QWidget*(const RouteState&)>;

// A route: a path matched whole and the page shown for it.
struct GoRoute {
    QString path;
    PageBuilder builder;
};

// Makes the navigation shell on demand. The shell's view may be dropped
// and built again (a gate in front of it); each call gives the shell that
// is alive, or a fresh one at the branch last shown.
using NavigationShellFactory = std::function<NavigationShell*()>;

// An indexed shell: one branch per route, each with a navigator of its own,
// inside one view built around the navigation shell.
struct StatefulShellRoute {
    std::vector<GoRoute> branches;
    std::function<QWidget*(const RouteState&, NavigationShellFactory)> builder;
};

using RouteBase = std::variant<GoRoute, StatefulShellRoute>;

struct RouterConfig {
    std::vector<RouteBase> routes;  // matched in this order
    QString initialLocation = QStringLiteral("/");
    Navigator::PageTransition pageTransition;  // played when a page enters
};

// The app's router: declarative routes matched on the whole path, a root
// navigator with the pages of the current location, and the shells'
// branch navigators. Screens find it through their parents (maybeOf).
class Router : public QObject {
    Q_OBJECT
public:
    explicit Router(RouterConfig config, QObject* parent = nullptr);
    ~Router() override;

    // The view holding the pages, made on first use at the initial
    // location. Its owner is whoever places it; the router follows it.
    Navigator* view();

    // The router of the view `widget` belongs to; nullptr when it has none.
    static Router* maybeOf(const QWidget* widget);

    QString location() const { return m_location; }

    // Replaces the pages with those of `location`.
    void go(const QString& location, std::any extra = {});
    // Adds the page of `location` on top; the future completes with the
    // value it is popped with, or empty when it is left any other way.
    Future<std::any> push(const QString& location, std::any extra = {});
    template <typename T>
    QCoro::Task<std::optional<T>> pushFor(QString location, std::any extra = {}) {
        std::any result = co_await push(location, std::move(extra));
        if (const T* value = std::any_cast<T>(&result))
            co_return *value;
        co_return std::nullopt;
    }
    // Pops the top page of the innermost navigator that can pop.
    bool pop(std::any result = {});
    bool canPop() const;

signals:
    void locationChanged(const QString& location);

private:
    friend class ShellPage;
    friend class NavigationShell;

    struct Match {
        const GoRoute* route = nullptr;
        int shellIndex = -1;  // the shell route, when the route is a branch
        int branchIndex = -1;
        RouteState state;
    };

    Match match(const QString& location, std::any extra) const;
    QWidget* buildPage(const Match& match);
    QWidget* buildShellPage(const Match& match);
    QWidget* errorPage(const QString& location, const QString& message);
    Navigator* innermostPoppable() const;
    ShellPage* shellPageFor(int shellIndex) const;
    void updateLocation();

    RouterConfig m_config;
    QPointer<Navigator> m_root;
    QString m_location;
    quint64 m_extraNavigations = 0;
};

}  // namespace dorvane::platform
