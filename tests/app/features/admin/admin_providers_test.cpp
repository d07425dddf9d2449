/*
 * Follows the console's access and lists through the provider graph, against a test backend. The
 * access provider watches the record stored under the signed-in account's id, and the list
 * providers query only while that record opens the console. Both tests count the relay's live
 * subscriptions to show that queries really end, and do not merely have their results hidden.
 * Changes arrive asynchronously, so the checks wait for a state with waitUntil before they
 * compare.
 */
#include <gtest/gtest.h>

#include <QCborMap>

#include "app/core/services/providers.h"
#include "app/features/admin/application/admin_providers.h"
#include "platform/cloud/timestamp.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"
#include "tests/support/provider_graph.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::AsyncValue;
using platform::ProviderContainer;
using test::ProviderGraphTest;

TEST_F(ProviderGraphTest, ConsoleAccessAndTheConsoleListsFollowTheSignedInOperator) {
    makeContainer();
    // The callback is empty because the test polls the provider with read.
    auto access = container->listen(platformAdminAccessProvider, [] {});
    // The signed-out state must be known first; until then the access provider's answer would say
    // nothing about signing out.
    ASSERT_TRUE(test::waitUntil([&] { return container->read(authStateProvider).hasValue(); }));
    EXPECT_TRUE(
        isData(container->read(platformAdminAccessProvider), std::optional<PlatformAdminAccess>()));
    // With nobody signed in there is no record to watch, so no query may be open.
    EXPECT_EQ(relay->liveSubscriptions(), 0);

    // The account comes before its record, whose path is built from the new uid.
    const QString uid = signUp(QStringLiteral("op@example.com"));
    test::verifyEmail(*auth);
    privileged->put(
        QStringLiteral("platformAdmins/") + uid,
        QCborMap{{QStringLiteral("active"), true}, {QStringLiteral("role"), "super_admin"}});
    ASSERT_TRUE(test::waitUntil([&] {
        // The outer value tells whether the provider has data, the inner one whether a record
        // exists. Both must be tested before canOpenConsole is called.
        const auto state = container->read(platformAdminAccessProvider).valueOrNull();
        return state && *state && (*state)->canOpenConsole();
    }));

    // Read once the access test passed: the console's lists, across all
    // organisations.
    privileged->put(QStringLiteral("organizations/o1"),
                    QCborMap{{QStringLiteral("name"), "Acar Yapı"},
                             {QStringLiteral("createdAt"), cloud::Timestamp::now().toCbor()}});
    // The organisation above carries a createdAt because the list is ordered by that field and
    // leaves out documents without it.
    auto organizations = container->listen(adminOrganizationsProvider, [] {});
    ASSERT_TRUE(test::waitUntil([&] {
        const auto list = container->read(adminOrganizationsProvider).valueOrNull();
        return list && list->size() == 1 && list->first().name == "Acar Yapı";
    }));
    // One query for the access record and one for the organisations.
    EXPECT_EQ(relay->liveSubscriptions(), 2);

    // After signing out, both providers settle on empty data and not on an error, so a screen that
    // is still open has something valid to show.
    test::await(auth->signOut());
    ASSERT_TRUE(test::waitUntil([&] {
        return isData(container->read(platformAdminAccessProvider),
                      std::optional<PlatformAdminAccess>());
    }));
    EXPECT_TRUE(test::waitUntil([&] { return relay->liveSubscriptions() == 0; }))
        << "signing out ends the access query and the console's list";
    EXPECT_TRUE(test::waitUntil([&] {
        return isData(container->read(adminOrganizationsProvider), QList<AdminOrganization>());
    }));
}

// Here the account stays signed in and only its record changes, so the list must follow the record
// and not just the sign-in state.
TEST_F(ProviderGraphTest, TheConsoleListsEndWhenTheOperatorLosesAccess) {
    makeContainer();
    const QString uid = signUp(QStringLiteral("op@example.com"));
    test::verifyEmail(*auth);
    privileged->makeOperator(uid);
    privileged->put(QStringLiteral("quotes/q1"),
                    QCborMap{{QStringLiteral("organizationId"), QStringLiteral("o1")},
                             {QStringLiteral("createdAt"), cloud::Timestamp::now().toCbor()}});
    auto access = container->listen(platformAdminAccessProvider, [] {});
    auto quotes = container->listen(adminQuotesProvider, [] {});
    // Both listeners were added without waiting for access, so the quotes arrive only after the
    // access record has been read.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto list = container->read(adminQuotesProvider).valueOrNull();
        return list && list->size() == 1;
    }));
    EXPECT_EQ(relay->liveSubscriptions(), 2);

    // The record is deactivated while the console is open: the access query
    // stays, the list's query ends and the list is empty.
    privileged->merge(QStringLiteral("platformAdmins/") + uid,
                      QCborMap{{QStringLiteral("active"), false}});
    // The merge changes the active flag and leaves the role as it was, so the flag alone is enough
    // to close the console.
    EXPECT_TRUE(test::waitUntil(
        [&] { return isData(container->read(adminQuotesProvider), QList<AdminQuoteSummary>()); }));
    // The access query that remains is what would notice if the record became active again.
    EXPECT_TRUE(test::waitUntil([&] { return relay->liveSubscriptions() == 1; }));
    EXPECT_FALSE(container->read(adminConsoleOpenProvider));
}
