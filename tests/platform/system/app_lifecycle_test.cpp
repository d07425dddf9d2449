/*
 * Checks how window visibility and focus become a lifecycle state, and how changes of that state
 * are announced. The mapping is tested as a plain function, the announcing on a local object fed
 * by report(), and the whole path on the shared instance with a real window, where the state
 * follows through the event loop and has to be waited for.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/system/app_lifecycle.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using platform::AppLifecycle;
using platform::AppLifecycleState;

TEST(AppLifecycleTest, TheDesktopsWindowAndFocusGiveTheState) {
    const struct {
        bool shown;
        Qt::ApplicationState focus;
        AppLifecycleState expected;
    } cases[] = {
        {true, Qt::ApplicationActive, AppLifecycleState::resumed},
        // Another program has the focus: inactive, not away.
        {true, Qt::ApplicationInactive, AppLifecycleState::inactive},
        {true, Qt::ApplicationHidden, AppLifecycleState::inactive},
        // Minimised or hidden: away, whatever the focus.
        {false, Qt::ApplicationActive, AppLifecycleState::hidden},
        {false, Qt::ApplicationInactive, AppLifecycleState::hidden},
        {false, Qt::ApplicationSuspended, AppLifecycleState::hidden},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppLifecycle::fromDesktop(c.shown, c.focus), c.expected)
            << c.shown << " " << c.focus;
    }
}

TEST(AppLifecycleTest, AnnouncesChangesOnly) {
    AppLifecycle lifecycle;
    std::vector<AppLifecycleState> announced;
    QObject::connect(&lifecycle, &AppLifecycle::stateChanged,
                     [&](AppLifecycleState state) { announced.push_back(state); });
    // The first report announces nothing because a new object already starts as resumed, and the
    // second hidden is a repeat. Four reports therefore give two announcements.
    for (AppLifecycleState state : {AppLifecycleState::resumed, AppLifecycleState::hidden,
                                    AppLifecycleState::hidden, AppLifecycleState::resumed})
        lifecycle.report(state);
    EXPECT_EQ(announced, (std::vector<AppLifecycleState>{AppLifecycleState::hidden,
                                                         AppLifecycleState::resumed}));
    EXPECT_EQ(lifecycle.state(), AppLifecycleState::resumed);
}

TEST(AppLifecycleTest, TheProgramsOwnFollowsItsWindow) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    AppLifecycle& lifecycle = AppLifecycle::instance();
    // Accepts inactive as well as resumed, so the test does not depend on the desktop giving the
    // window the focus.
    auto isShown = [&] { return lifecycle.state() != AppLifecycleState::hidden; };
    ASSERT_TRUE(test::waitUntil(isShown));

    std::vector<AppLifecycleState> announced;
    auto connection =
        QObject::connect(&lifecycle, &AppLifecycle::stateChanged,
                         [&](AppLifecycleState state) { announced.push_back(state); });
    window.showMinimized();
    EXPECT_TRUE(test::waitUntil([&] { return lifecycle.state() == AppLifecycleState::hidden; }));
    window.showNormal();
    EXPECT_TRUE(test::waitUntil(isShown));
    window.hide();
    EXPECT_TRUE(test::waitUntil([&] { return lifecycle.state() == AppLifecycleState::hidden; }));
    window.show();
    EXPECT_TRUE(test::waitUntil(isShown));
    // The shared instance outlives this test, while the slot writes to a local list.
    QObject::disconnect(connection);
    // Minimise, restore, hide and show give four changes; focus moving in between may add more.
    EXPECT_GE(announced.size(), 4u);
}
