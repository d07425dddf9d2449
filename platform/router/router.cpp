/*
 * Turns location strings into pages and shows them in one root navigator. A location is matched
 * against the configured routes: a plain route becomes a page on the root, a shell's branch
 * becomes a ShellPage whose navigation shell holds one navigator per branch. go() replaces the
 * root's first page, or keeps it when its key is the same; push() stacks a page on top; pop()
 * takes from the innermost stack that can give one up. Stack changes reach updateLocation(), which
 * works out the visible location and emits it only when it differs.
 */
#include "platform/router/router.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/router/navigation_shell.h"
#include "platform/router/shell_page.h"

namespace dorvane::platform {

namespace {

// Paths compare without a trailing slash ("/quotes/" is "/quotes").
QString normalizedPath(QString path) {
    // The result starts with a slash and ends with one only when it is the root: "" gives "/",
    // "quotes//" gives "/quotes".
    if (path.isEmpty())
        return QStringLiteral("/");
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// The router's own page for a location that matches no route.
class RouterErrorPage : public QWidget {
public:
    RouterErrorPage(Router* router, const QString& location, const QString& message) {
        setObjectName(QStringLiteral("router-error-page"));
        setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(this);
        layout->setAlignment(Qt::AlignCenter);
        layout->setSpacing(12);
        auto* title = new QLabel(QStringLiteral("Page Not Found"), this);
        title->setObjectName(QStringLiteral("router-error-title"));
        QFont font = title->font();
        font.setPixelSize(22);
        font.setBold(true);
        title->setFont(font);
        auto* detail = new QLabel(message, this);
        detail->setObjectName(QStringLiteral("router-error-message"));
        // The text can contain the location as it was navigated to, so markup in it is shown as
        // typed and not rendered.
        detail->setTextFormat(Qt::PlainText);
        detail->setWordWrap(true);
        detail->setProperty("muted", true);
        auto* where = new QLabel(location, this);
        where->setObjectName(QStringLiteral("router-error-location"));
        where->setTextFormat(Qt::PlainText);
        where->setProperty("muted", true);
        auto* home = new QPushButton(QStringLiteral("Home"), this);
        home->setObjectName(QStringLiteral("router-error-home"));
        // The button may outlive the router, and then a click does nothing.
        QPointer<Router> target = router;
        QObject::connect(home, &QPushButton::clicked, this, [target] {
            if (target)
                target->go(QStringLiteral("/"));
        });
        for (QWidget* w : std::initializer_list<QWidget*>{title, detail, where}) {
            w->setMaximumWidth(480);
            layout->addWidget(w, 0, Qt::AlignHCenter);
        }
        layout->addSpacing(8);
        layout->addWidget(home, 0, Qt::AlignHCenter);
    }
};

}  // namespace

// --- ShellPage -------------------------------------------------------------

ShellPage::ShellPage(Router* router, int shellIndex, const StatefulShellRoute& route, int branch,
                     const RouteState& state)
    : m_router(router), m_shellIndex(shellIndex), m_route(route), m_branch(branch) {
    setObjectName(QStringLiteral("shell-page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<ShellPage> self = this;
    // The view asks for the shell when it needs it, so the shell may be made during the builder
    // call, later, or not at all. A factory kept beyond the page's life returns nullptr.
    NavigationShellFactory factory = [self]() -> NavigationShell* {
        return self ? self->navigationShell() : nullptr;
    };
    QWidget* view = nullptr;
    try {
        view = route.builder ? route.builder(state, factory) : nullptr;
    } catch (const std::exception& error) {
        qWarning() << "Shell view failed:" << error.what();
    }
    // Reached without a builder, after a builder that returned nothing, and after one that threw:
    // the shell itself then goes into the layout.
    if (!view)
        view = navigationShell();
    layout->addWidget(view);
}

NavigationShell* ShellPage::navigationShell() {
    // Made at the first call and kept. It starts on m_branch, which goToBranch() may have changed
    // since the page was constructed.
    if (!m_shell) {
        m_shell = new NavigationShell(this, static_cast<int>(m_route.branches.size()), m_branch);
        m_shell->hide();
    }
    return m_shell;
}

void ShellPage::goToBranch(int index, bool reset) {
    m_branch = index;
    // An existing shell reports back through branchShown(), which updates the location. Without a
    // shell no navigator would signal the change, so the router is told directly.
    if (m_shell) {
        m_shell->goBranch(index, reset);
    } else if (m_router) {
        m_router->updateLocation();
    }
}

Future<std::any> ShellPage::pushOnBranch(int index, QWidget* page, const QString& location) {
    NavigationShell* shell = navigationShell();
    // Switching first gives a branch not shown before its own first page, so the pushed page lands
    // above it and can be popped.
    shell->goBranch(index, false);
    return shell->branchNavigator(index)->pushRoutePage(page, location, location);
}

QString ShellPage::currentLocation() const {
    // Before the shell is made, or while its branch has no location, the branch's configured path
    // stands in.
    if (m_shell) {
        const QString location = m_shell->branchNavigator(m_branch)->currentLocation();
        if (!location.isEmpty())
            return location;
    }
    return m_route.branches[static_cast<size_t>(m_branch)].path;
}

QWidget* ShellPage::buildBranchRoot(int index) {
    if (!m_router)
        return nullptr;
    // Put together by hand, as no navigation is matched here: the branch's first page sees the
    // configured path as its location, with no query and no extra.
    Router::Match match;
    match.route = &m_route.branches[static_cast<size_t>(index)];
    match.shellIndex = m_shellIndex;
    match.branchIndex = index;
    match.state.location = match.route->path;
    match.state.path = match.route->path;
    return m_router->buildPage(match);
}

void ShellPage::branchShown(int index) {
    // Keeps m_branch in step when the shell switches by itself. It must be set before the update,
    // since currentLocation() reads it.
    m_branch = index;
    if (m_router)
        m_router->updateLocation();
}

// --- Router ----------------------------------------------------------------

Router::Router(RouterConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config)) {}

Router::~Router() {
    // A root placed in a widget tree belongs to its parent; only one without a parent is deleted
    // here.
    if (m_root && !m_root->parent())
        delete m_root.data();
}

Navigator* Router::view() {
    if (!m_root) {
        // m_root must be set before go(), which calls view() again: that inner call then finds the
        // root and returns, where it would otherwise recurse without end.
        m_root = new Navigator();
        m_root->setObjectName(QStringLiteral("root-navigator"));
        m_root->setRouter(this);
        m_root->setPageTransition(m_config.pageTransition);
        connect(m_root, &Navigator::stackChanged, this, &Router::updateLocation);
        go(m_config.initialLocation);
    }
    return m_root;
}

Router* Router::maybeOf(const QWidget* widget) {
    // A navigator without a router was made by a screen itself; the search goes on above it,
    // through anchors as well.
    for (Navigator* n = Navigator::maybeOf(widget); n; n = Navigator::maybeOf(logicalParentOf(n))) {
        if (n->router())
            return n->router();
    }
    return nullptr;
}

// Routes are tried in configured order and the first match wins. "/quotes/?id=7" gets the path
// "/quotes" and the query id=7, while the location keeps the full text. The route stays null when
// nothing matches, and the shell and branch indexes are set only for a branch. The result points
// into m_config.
Router::Match Router::match(const QString& location, std::any extra) const {
    const QUrl url(location);
    Match m;
    m.state.location = location;
    m.state.path = normalizedPath(url.path(QUrl::FullyDecoded));
    m.state.query = QUrlQuery(url);
    m.state.extra = std::move(extra);
    for (size_t i = 0; i < m_config.routes.size(); ++i) {
        const RouteBase& base = m_config.routes[i];
        if (const auto* route = std::get_if<GoRoute>(&base)) {
            if (normalizedPath(route->path) == m.state.path) {
                m.route = route;
                return m;
            }
        } else {
            const auto& shell = std::get<StatefulShellRoute>(base);
            for (size_t b = 0; b < shell.branches.size(); ++b) {
                if (normalizedPath(shell.branches[b].path) == m.state.path) {
                    m.route = &shell.branches[b];
                    m.shellIndex = static_cast<int>(i);
                    m.branchIndex = static_cast<int>(b);
                    return m;
                }
            }
        }
    }
    return m;
}

QWidget* Router::errorPage(const QString& location, const QString& message) {
    return new RouterErrorPage(this, location, message);
}

// Returns a page in every case: an unmatched location, a builder that is missing, returns nothing
// or throws all end in the error page. Callers can therefore put the result on a stack unchecked.
QWidget* Router::buildPage(const Match& match) {
    if (!match.route) {
        return errorPage(
            match.state.location,
            QStringLiteral("No route matches the location %1.").arg(match.state.location));
    }
    QString failure;
    try {
        if (QWidget* page = match.route->builder ? match.route->builder(match.state) : nullptr) {
            return page;
        }
        failure = QStringLiteral("The route %1 built no page.").arg(match.route->path);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("The page of %1 could not be built.").arg(match.route->path);
    }
    qWarning().noquote() << "Route" << match.state.location << "failed:" << failure;
    return errorPage(match.state.location, failure);
}

QWidget* Router::buildShellPage(const Match& match) {
    // The index must come from a match on a shell's branch; std::get throws for a plain route.
    const auto& shell =
        std::get<StatefulShellRoute>(m_config.routes[static_cast<size_t>(match.shellIndex)]);
    return new ShellPage(this, match.shellIndex, shell, match.branchIndex, match.state);
}

ShellPage* Router::shellPageFor(int shellIndex) const {
    if (!m_root)
        return nullptr;
    // From the top down, so of two open pages for the same shell the upper one is found.
    for (int i = m_root->depth() - 1; i >= 0; --i) {
        auto* page = qobject_cast<ShellPage*>(m_root->pageAt(i));
        if (page && page->shellIndex() == shellIndex)
            return page;
    }
    return nullptr;
}

void Router::go(const QString& location, std::any extra) {
    Navigator* root = view();
    Match m = match(location, std::move(extra));
    if (m.shellIndex < 0) {
        // A page keeps its state when the location it shows is gone to again
        // without a new record; a navigation with a record builds it anew.
        QString key = QStringLiteral("route:") + m.state.path + QLatin1Char('?') +
                      m.state.query.toString(QUrl::FullyEncoded);
        // The counter makes each such key unique, so setRoot() cannot find it on the current first
        // page: "route:/quotes?" becomes "route:/quotes?#1", then "#2".
        if (m.state.extra.has_value())
            key += QStringLiteral("#%1").arg(++m_extraNavigations);
        // Capturing m by reference works because setRoot() calls the builder before it returns and
        // does not keep it.
        root->setRoot(key, m.state.location, [this, &m] { return buildPage(m); });
        return;
    }
    // The key names the shell and not the branch, so going from one branch to another keeps the
    // page and the other branches' stacks. Only the target branch is then cut back to its first
    // page.
    root->setRoot(QStringLiteral("shell:%1").arg(m.shellIndex), m.state.location,
                  [this, &m] { return buildShellPage(m); });
    if (auto* page = qobject_cast<ShellPage*>(root->pageAt(0)))
        page->goToBranch(m.branchIndex, true);
}

Future<std::any> Router::push(const QString& location, std::any extra) {
    Navigator* root = view();
    Match m = match(location, std::move(extra));
    // Negative for a plain route and for no match alike; buildPage() tells the two apart.
    if (m.shellIndex < 0) {
        return root->pushRoutePage(buildPage(m), QStringLiteral("push:") + m.state.location,
                                   m.state.location);
    }
    // A branch's route goes onto its branch, in the shell that is open
    // (pages above the shell give way), or in a new shell on top.
    if (ShellPage* page = shellPageFor(m.shellIndex)) {
        // With the shell at index 0 and two pages above it, truncate(1) removes both, and their
        // pushes complete with empty results.
        for (int i = 0; i < root->depth(); ++i) {
            if (root->pageAt(i) == page) {
                root->truncate(i + 1);
                break;
            }
        }
        return page->pushOnBranch(m.branchIndex, buildPage(m), m.state.location);
    }
    // The branch's page is not pushed here: the new shell starts on that branch and builds it as
    // the first page. The future belongs to the shell page.
    return root->pushRoutePage(buildShellPage(m), QStringLiteral("shell:%1").arg(m.shellIndex),
                               m.state.location);
}

Navigator* Router::innermostPoppable() const {
    if (!m_root)
        return nullptr;
    if (auto* page = qobject_cast<ShellPage*>(m_root->currentPage())) {
        if (NavigationShell* shell = page->liveShell()) {
            // A branch with pages above its first goes before the root. With a branch at depth 2
            // and the root at depth 1, one pop succeeds and the next returns false.
            Navigator* branch = shell->branchNavigator(shell->currentIndex());
            if (branch && branch->canPop())
                return branch;
        }
    }
    return m_root->canPop() ? m_root.data() : nullptr;
}

bool Router::pop(std::any result) {
    Navigator* navigator = innermostPoppable();
    return navigator && navigator->pop(std::move(result));
}

bool Router::canPop() const {
    return innermostPoppable() != nullptr;
}

void Router::updateLocation() {
    // A root being rebuilt has no pages for a moment; its new pages report.
    if (!m_root || m_root->depth() == 0)
        return;
    QString location;
    {
        // The topmost page with a location decides. A shell answers for its current branch, and a
        // page without a key is skipped, so the location beneath it stays in force.
        for (int i = m_root->depth() - 1; i >= 0 && location.isEmpty(); --i) {
            if (auto* page = qobject_cast<ShellPage*>(m_root->pageAt(i))) {
                location = page->currentLocation();
            } else if (!m_root->keyAt(i).isEmpty()) {
                location = m_root->locationAt(i);
            }
        }
    }
    if (location != m_location) {
        // Stored before the signal, so a listener that navigates at once is compared with the new
        // location.
        m_location = location;
        emit locationChanged(location);
    }
}

}  // namespace dorvane::platform
