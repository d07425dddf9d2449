#include <gtest/gtest.h>

#include <QCborMap>

#include "app/core/services/providers.h"
#include "app/features/admin/application/admin_providers.h"
#include "platform/cloud/timestamp.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"
#include "tests/support/provider_graph.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::AsyncValue;
using platform::ProviderContainer;
using test::ProviderGraphTest;

TEST_F(ProviderGraphTest, ConsoleAccessFollowsTheSignedInUserWhileTheConsoleListsStayOpen) {
    makeContainer();
    auto access = container->listen(platformAdminAccessProvider, [] {});
    ASSERT_TRUE(test::waitUntil([&] { return container->read(authStateProvider).hasValue(); }));
    EXPECT_TRUE(
        isData(container->read(platformAdminAccessProvider), std::optional<PlatformAdminAccess>()));
    EXPECT_EQ(relay->liveSubscriptions(), 0);

    const QString uid = signUp(QStringLiteral("op@example.com"));
    test::await(db->doc(QStringLiteral("platformAdmins/") + uid)
                    .set(QCborMap{{QStringLiteral("active"), true},
                                  {QStringLiteral("role"), "super_admin"}}));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto state = container->read(platformAdminAccessProvider).valueOrNull();
        return state && *state && (*state)->canOpenConsole();
    }));

    // Read once the access test passed: the console's lists, across all
    // organisations, whoever is signed in.
    test::await(
        db->doc(QStringLiteral("organizations/o1"))
            .set(QCborMap{{QStringLiteral("name"), "Acar Yapı"},
                          {QStringLiteral("createdAt"), cloud::Timestamp::now().toCbor()}}));
    auto organizations = container->listen(adminOrganizationsProvider, [] {});
    ASSERT_TRUE(test::waitUntil([&] {
        const auto list = container->read(adminOrganizationsProvider).valueOrNull();
        return list && list->size() == 1 && list->first().name == "Acar Yapı";
    }));

    test::await(auth->signOut());
    ASSERT_TRUE(test::waitUntil([&] {
        return isData(container->read(platformAdminAccessProvider),
                      std::optional<PlatformAdminAccess>());
    }));
    EXPECT_TRUE(test::waitUntil([&] { return relay->liveSubscriptions() == 1; }))
        << "the access query closes, the console's list stays subscribed";
    EXPECT_EQ(container->read(adminOrganizationsProvider).valueOrNull()->size(), 1);
}
