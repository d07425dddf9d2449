#include <gtest/gtest.h>

#include <QLabel>

#include "app/app.h"
#include "app/core/domain/organization.h"
#include "app/core/services/providers.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"

using namespace dorvane;

// The shared screen fixture itself: a member with an organisation reaches
// the workspace, and the theme and language reach the app root.
TEST(AppWorldTest, AMemberWithAnOrganisationReachesTheWorkspace) {
    test::AppWorld world;
    const QString orgId = world.signInMember();
    world.start(QStringLiteral("/dashboard"));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto org = world.container().read(app::organizationProvider).valueOrNull();
        return org && *org && (*org)->id == orgId;
    }));
    EXPECT_NE(world.waitFor(QStringLiteral("AppLockGate")), nullptr);
    EXPECT_EQ(world.router().location(), QStringLiteral("/dashboard"));

    world.setTheme(app::ThemeMode::Dark);
    EXPECT_EQ(world.app().brightness(), app::Brightness::Dark);
    world.setLanguage(QStringLiteral("de"));
    EXPECT_EQ(world.app().appLocale().language(), QLocale::German);
    const QImage shot = world.screenshot(QStringLiteral("app-world-dashboard-dark-de"));
    EXPECT_FALSE(shot.isNull());
}
