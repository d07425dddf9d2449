/*
 * Drives the router with real widgets and checks the page shown, the reported location and the
 * result that a pushed page hands back. The tests share the route table from config(): plain
 * pages, one that needs an extra value, one that shows its query parameters, and a shell with
 * three branches. RouterTest puts the router's view into a visible window; its tests then navigate
 * and identify pages by object name. The shell's builder stores its view in g_shellView, so a test
 * has to go to a branch path before it uses that pointer.
 */
#include <gtest/gtest.h>

#include <qcorotask.h>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/router/navigation_shell.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using platform::GoRoute;
using platform::NavigationShell;
using platform::Navigator;
using platform::Router;
using platform::RouteState;

namespace {

// A page that names its route, so tests can tell pages apart.
QWidget* page(const QString& name) {
    auto* label = new QLabel(name);
    label->setObjectName(name);
    return label;
}

// The page for "/editor" is named "page:/editor", which is the form the tests compare with. The
// path is captured by value because the builder runs long after this call.
GoRoute route(const QString& path) {
    return GoRoute{path,
                   [path](const RouteState&) { return page(QStringLiteral("page:") + path); }};
}

// A shell view standing in for the app's: it embeds the navigation shell
// and can be dropped and made again, as a gate in front of it does.
class ShellView : public QWidget {
public:
    // The layout has to exist before rebuild, which adds the shell to it.
    explicit ShellView(platform::NavigationShellFactory factory) : m_factory(std::move(factory)) {
        setObjectName(QStringLiteral("shell-view"));
        new QVBoxLayout(this);
        rebuild();
    }
    // The QPointer turns null with the delete, so shell() returns null until rebuild is called,
    // and a second drop does nothing.
    void drop() { delete m_shell.data(); }
    // Call drop first when a shell exists: m_shell is overwritten here, and the former shell would
    // stay in the layout. Changing a widget's parent hides it, hence the show at the end.
    void rebuild() {
        m_shell = m_factory();
        m_shell->setParent(this);
        layout()->addWidget(m_shell);
        m_shell->show();
    }
    NavigationShell* shell() const { return m_shell; }

private:
    platform::NavigationShellFactory m_factory;
    QPointer<NavigationShell> m_shell;
};

// Set each time the shell's builder runs, and null again once that view is deleted, so a view from
// an earlier test can't be mistaken for a current one.
QPointer<ShellView> g_shellView;

platform::RouterConfig config() {
    platform::RouterConfig c;
    c.routes.push_back(route(QStringLiteral("/")));
    c.routes.push_back(route(QStringLiteral("/editor")));
    c.routes.push_back(GoRoute{QStringLiteral("/detail"), [](const RouteState& state) -> QWidget* {
                                   // The pointer is null when the location was opened without an
                                   // extra. The exception's text is what
                                   // ARouteThatCannotBuildItsPageShowsTheErrorPage expects to read
                                   // on the error page.
                                   const int* id = state.extraAs<int>();
                                   if (!id)
                                       throw platform::RouteError(
                                           QStringLiteral("The detail needs its record."));
                                   return page(QStringLiteral("detail:%1").arg(*id));
                               }});
    // The brackets make a missing parameter visible as "[]". Passing both values to one arg call
    // fills them in together, so a "%2" inside the id would not be replaced.
    c.routes.push_back(GoRoute{QStringLiteral("/desktop-auth"), [](const RouteState& state) {
                                   return page(
                                       QStringLiteral("auth:[%1][%2]")
                                           .arg(state.queryParameter(QStringLiteral("id")),
                                                state.queryParameter(QStringLiteral("provider"))));
                               }});
    platform::StatefulShellRoute shell;
    // The position in this list is the branch index used by the tests: 0 is "/a", 1 is "/b" and 2
    // is "/c".
    shell.branches = {route(QStringLiteral("/a")), route(QStringLiteral("/b")),
                      route(QStringLiteral("/c"))};
    // The view keeps the factory, not a finished shell, so that it can ask for a new shell after
    // dropping the old one.
    shell.builder = [](const RouteState&, platform::NavigationShellFactory factory) {
        auto* view = new ShellView(std::move(factory));
        g_shellView = view;
        return view;
    };
    c.routes.push_back(shell);
    // Matched whole: a route of its own below a branch's path.
    c.routes.push_back(route(QStringLiteral("/a/new")));
    return c;
}

// Gives an empty name when the navigator shows no page, so a comparison fails without a null
// pointer being followed.
QString shownName(Navigator* navigator) {
    QWidget* top = navigator->currentPage();
    return top ? top->objectName() : QString();
}

// Awaits a push on the event loop; an empty result becomes nothing.
std::optional<int> awaitResult(platform::Future<std::any> future) {
    // The future is a parameter and not a capture, because parameters are kept in the coroutine's
    // own frame while captures live in the lambda object.
    auto task = [](platform::Future<std::any> f) -> QCoro::Task<std::optional<int>> {
        std::any result = co_await f;
        // The pointer form of any_cast gives null instead of throwing. A result of another type
        // than int therefore also comes out as nothing, so pages in these tests have to pop with
        // an int.
        if (const int* v = std::any_cast<int>(&result))
            co_return *v;
        co_return std::nullopt;
    };
    return test::await(task(std::move(future)));
}

// Members are destroyed in reverse order, so the router goes before the window that holds its
// view.
class RouterTest : public ::testing::Test {
protected:
    RouterTest() : router(config()) {
        host.resize(800, 600);
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(router.view());
        host.show();
    }
    QWidget host;
    Router router;
};

}  // namespace

TEST_F(RouterTest, APushedPageHandsItsPopResultToThePusher) {
    Navigator* root = router.view();
    EXPECT_EQ(shownName(root), "page:/");
    auto future = router.push(QStringLiteral("/editor"));
    EXPECT_EQ(shownName(root), "page:/editor");
    EXPECT_EQ(router.location(), "/editor");
    EXPECT_TRUE(router.canPop());
    // The page pops itself through the nearest router.
    Router* found = Router::maybeOf(root->currentPage());
    ASSERT_EQ(found, &router);
    EXPECT_TRUE(found->pop(42));
    // The result is collected after the page has been popped, so the future has to keep the value
    // until someone awaits it.
    EXPECT_EQ(awaitResult(std::move(future)), 42);
    EXPECT_EQ(shownName(root), "page:/");
    EXPECT_EQ(router.location(), "/");
    EXPECT_FALSE(router.canPop());
    EXPECT_FALSE(router.pop(1));  // the last page stays
}

TEST_F(RouterTest, APageLeftAnyOtherWayGivesNoResult) {
    // Popped without a value.
    auto popped = router.push(QStringLiteral("/editor"));
    router.pop();
    EXPECT_EQ(awaitResult(std::move(popped)), std::nullopt);

    // Replaced by go: both pushed pages give nothing and are deleted.
    auto first = router.push(QStringLiteral("/editor"));
    QPointer<QWidget> firstPage = router.view()->currentPage();
    auto second = router.push(QStringLiteral("/detail"), 7);
    EXPECT_EQ(shownName(router.view()), "detail:7");
    router.go(QStringLiteral("/desktop-auth"));
    EXPECT_EQ(awaitResult(std::move(first)), std::nullopt);
    EXPECT_EQ(awaitResult(std::move(second)), std::nullopt);
    // The page may be deleted a little after go returns, so the test waits for the QPointer to
    // clear instead of checking it at once.
    EXPECT_TRUE(test::waitUntil([&] { return firstPage.isNull(); }));

    // Destroyed by someone else.
    auto destroyed = router.push(QStringLiteral("/editor"));
    // Nobody calls pop here, so the navigator has to notice the deletion itself, complete the push
    // and show the page below, which is the auth page without parameters.
    delete router.view()->currentPage();
    EXPECT_EQ(awaitResult(std::move(destroyed)), std::nullopt);
    EXPECT_EQ(shownName(router.view()), "auth:[][]");
}

TEST_F(RouterTest, GoReplacesTheStackAndKeepsAPageGoneToAgain) {
    router.push(QStringLiteral("/editor"));
    router.push(QStringLiteral("/editor"));
    // The start page and the two pushed editors make three; the go that follows leaves a single
    // page.
    EXPECT_EQ(router.view()->depth(), 3);
    router.go(QStringLiteral("/editor"));
    EXPECT_EQ(router.view()->depth(), 1);
    EXPECT_EQ(router.location(), "/editor");
    QPointer<QWidget> editor = router.view()->currentPage();
    router.push(QStringLiteral("/detail"), 1);
    router.go(QStringLiteral("/editor/"));  // the same path: the page stays
    EXPECT_EQ(router.view()->depth(), 1);
    // The depth alone would also fit a page built anew, so the pointers are compared to show that
    // it is the same widget.
    EXPECT_EQ(router.view()->currentPage(), editor.data());
}

TEST_F(RouterTest, PathsAreMatchedWholeAndQueryParametersReachThePage) {
    // "/edit" is the beginning of a known path and "/editor/more" continues one, so a match by
    // prefix in either direction would show a page where the error page is expected.
    const struct {
        const char* location;
        const char* shown;
    } cases[] = {
        {"/a/new", "page:/a/new"},
        {"/desktop-auth?id=AB12CD34", "auth:[AB12CD34][]"},
        {"/desktop-auth?id=x&provider=google.com", "auth:[x][google.com]"},
        {"/desktop-auth", "auth:[][]"},
        {"/edit", "router-error-page"},
        {"/editor/more", "router-error-page"},
    };
    for (const auto& c : cases) {
        router.go(QString::fromUtf8(c.location));
        EXPECT_EQ(shownName(router.view()), c.shown) << c.location;
    }
    // The error page names the location and leads home.
    router.go(QStringLiteral("/nowhere"));
    auto* where =
        router.view()->currentPage()->findChild<QLabel*>(QStringLiteral("router-error-location"));
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(where->text(), "/nowhere");
    // The location can contain anything, and plain text keeps markup in it from being rendered by
    // the label.
    EXPECT_EQ(where->textFormat(), Qt::PlainText);
}

TEST_F(RouterTest, ARouteThatCannotBuildItsPageShowsTheErrorPage) {
    router.go(QStringLiteral("/detail"));  // no extra
    EXPECT_EQ(shownName(router.view()), "router-error-page");
    auto* message =
        router.view()->currentPage()->findChild<QLabel*>(QStringLiteral("router-error-message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "The detail needs its record.");
    // The path is the same as that of the failed attempt, yet the page has to be built now that
    // the extra is there. The rule that a page gone to again is kept must not hold on to the error
    // page.
    router.go(QStringLiteral("/detail"), 5);
    EXPECT_EQ(shownName(router.view()), "detail:5");
}

TEST_F(RouterTest, EachBranchKeepsItsOwnStackWhenSwitching) {
    router.go(QStringLiteral("/a"));
    ASSERT_TRUE(g_shellView);
    // The raw pointer stays valid through the test because the shell is never dropped here; the
    // check on kept further down confirms that it is still the one in use.
    NavigationShell* shell = g_shellView->shell();
    EXPECT_EQ(shell->currentIndex(), 0);
    EXPECT_EQ(router.location(), "/a");
    // A screen pushes a page without the router onto its nearest navigator.
    Navigator* branchA = Navigator::maybeOf(shell->branchNavigator(0)->currentPage());
    // The lookup has to stop at the branch's own navigator. If it went on to the outer one, the
    // page pushed next would cover the whole shell.
    ASSERT_EQ(branchA, shell->branchNavigator(0));
    auto direct = branchA->push(page(QStringLiteral("a-detail")));
    // The page was pushed past the router, but a lookup from it still has to lead to the router,
    // so that it can navigate.
    EXPECT_EQ(Router::maybeOf(branchA->currentPage()), &router);

    shell->goBranch(2);
    EXPECT_EQ(router.location(), "/c");
    EXPECT_EQ(shownName(shell->branchNavigator(2)), "page:/c");
    shell->goBranch(0);
    EXPECT_EQ(shownName(branchA), "a-detail");  // kept
    // A page pushed directly has no route, so the location remains the branch's path while
    // "a-detail" is on top.
    EXPECT_EQ(router.location(), "/a");

    // The router pops the innermost navigator first.
    EXPECT_TRUE(router.canPop());
    router.pop(3);
    EXPECT_EQ(awaitResult(std::move(direct)), 3);
    // The branch is back at its first page and the outer navigator holds just the shell, so
    // nothing is left to pop at either level.
    EXPECT_FALSE(router.canPop());

    // Choosing the branch shown again returns it to its first page.
    branchA->push(page(QStringLiteral("a-more")));
    // The second argument asks for the return to the first page; the earlier goBranch(0) without
    // it left "a-detail" in place.
    shell->goBranch(0, true);
    EXPECT_EQ(branchA->depth(), 1);
    EXPECT_EQ(shownName(branchA), "page:/a");

    // go to a branch switches the shell in place and resets that branch.
    shell->branchNavigator(2)->push(page(QStringLiteral("c-more")));
    QPointer<NavigationShell> kept = shell;
    router.go(QStringLiteral("/c"));
    // The same shell object as before means that go switched branches inside it instead of
    // building the shell route again.
    EXPECT_EQ(kept.data(), g_shellView->shell());
    EXPECT_EQ(shell->currentIndex(), 2);
    EXPECT_EQ(shell->branchNavigator(2)->depth(), 1);
}

TEST_F(RouterTest, APushedTopLevelRouteCoversTheShellAndGoingBackKeepsIt) {
    router.go(QStringLiteral("/b"));
    QPointer<NavigationShell> shell = g_shellView->shell();
    // The path begins like branch "/a" but is a route of its own, so it must cover the shell and
    // leave the branches as they are.
    auto pushed = router.push(QStringLiteral("/a/new"));
    EXPECT_EQ(router.location(), "/a/new");
    router.pop(9);
    EXPECT_EQ(awaitResult(std::move(pushed)), 9);
    EXPECT_EQ(router.location(), "/b");
    EXPECT_EQ(g_shellView->shell(), shell.data());

    // Pushing a branch route goes onto that branch of the open shell.
    auto onBranch = router.push(QStringLiteral("/c"));
    EXPECT_EQ(shell->currentIndex(), 2);
    // Two pages: the branch's own first page and the pushed one above it, although both show "/c".
    EXPECT_EQ(shell->branchNavigator(2)->depth(), 2);
    router.pop(4);
    EXPECT_EQ(awaitResult(std::move(onBranch)), 4);
}

TEST_F(RouterTest, AShellViewBuiltAgainGetsAFreshShellAtTheLastBranch) {
    router.go(QStringLiteral("/b"));
    NavigationShell* first = g_shellView->shell();
    first->branchNavigator(1)->push(page(QStringLiteral("b-detail")));
    g_shellView->drop();  // a gate shows something else meanwhile
    // No shell exists at this moment, so the router has to remember the chosen branch itself. The
    // shell built next opens at index 2, not at index 1 where the old one was left.
    router.go(QStringLiteral("/c"));
    EXPECT_EQ(router.location(), "/c");
    g_shellView->rebuild();
    NavigationShell* second = g_shellView->shell();
    EXPECT_EQ(second->currentIndex(), 2);
    EXPECT_EQ(shownName(second->branchNavigator(2)), "page:/c");
    second->goBranch(1);
    EXPECT_EQ(second->branchNavigator(1)->depth(), 1);  // the old stack went with the old shell
}

TEST(NavigatorTest, DestroyingTheNavigatorCompletesWaitingPushesEmpty) {
    auto navigator = std::make_unique<Navigator>();
    navigator->push(page(QStringLiteral("root")));
    auto waiting = navigator->push(page(QStringLiteral("top")));
    navigator.reset();
    // The future outlives its navigator, so the destructor has to complete it; otherwise this wait
    // would have nothing to end it.
    EXPECT_EQ(awaitResult(std::move(waiting)), std::nullopt);
}

TEST(NavigatorTest, LookupsFromAnAnchoredOverlayContinueAtItsAnchor) {
    Router router(config());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(router.view());
    // An overlay is a child of the window, outside the page tree.
    QWidget overlay(&window);
    // The lookup climbs from content to the overlay, finds the anchor there and goes on from the
    // page, which lies inside the router's view. Climbing by parents alone would end at the window
    // and miss the router. The type is spelled out so that the property holds a QObject pointer
    // and not a QWidget pointer.
    overlay.setProperty(platform::kAnchorProperty,
                        QVariant::fromValue<QObject*>(router.view()->currentPage()));
    QWidget content(&overlay);
    EXPECT_EQ(Navigator::maybeOf(&content), router.view());
    EXPECT_EQ(Router::maybeOf(&content), &router);
    // With neither a parent nor an anchor, both lookups have to end with null.
    QWidget loose;
    EXPECT_EQ(Router::maybeOf(&loose), nullptr);
    EXPECT_EQ(Navigator::maybeOf(&loose), nullptr);
}
