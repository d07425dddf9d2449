/*
 * Checks how a change in the sign-in state travels through the providers: from the user to the
 * organisation, and from there to the lists and the user's identity. Each test builds the
 * container first and then starts watching, so that later sign-ins and writes arrive as updates.
 * Streamed results are awaited with waitUntil, while values that must change in the same pass are
 * read straight afterwards without waiting. The relay's subscription count, the timer and the web
 * service show what the graph does in the background.
 */
#include <gtest/gtest.h>

#include <QCborMap>

#include "app/core/data/organization_repository.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/providers.h"
#include "app/features/customers/application/customers_providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/price_reminders/application/price_reminders_providers.h"
#include "app/features/service_forms/application/service_forms_providers.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/provider_graph.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::AsyncValue;
using platform::ProviderContainer;
using test::ProviderGraphTest;

TEST_F(ProviderGraphTest, SignedOutEveryListIsEmptyAtOnceAndNothingIsQueried) {
    makeContainer();
    watchEverything();
    // Only the sign-in state is waited for. The reads below do not wait, so a provider still
    // loading at this moment fails the test.
    ASSERT_TRUE(test::waitUntil([&] { return container->read(authStateProvider).hasValue(); }));

    // In the same pass that brought the signed-out state.
    EXPECT_TRUE(isData(container->read(organizationProvider), std::optional<Organization>()));
    EXPECT_TRUE(everyListIsEmpty());
    EXPECT_EQ(container->read(currentUserIdProvider), std::nullopt);
    EXPECT_EQ(container->read(currentUserIdentityProvider), std::nullopt);
    EXPECT_EQ(relay->liveSubscriptions(), 0);

    // Listening is what would set the approvals checking going, so the zero timer and request
    // counts below are taken with a listener present.
    auto approvals = container->listen(quoteApprovalsProvider, [] {});
    EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
    EXPECT_EQ(timer.startedCount(), 0);
    EXPECT_EQ(webService->count("quote-approvals"), 0);
}

TEST_F(ProviderGraphTest, TheListsFollowTheSignedInUsersOrganisation) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));

    // No organisation yet: nothing, and the lists stay empty.
    ASSERT_TRUE(test::waitUntil([&] {
        return isData(container->read(organizationProvider), std::optional<Organization>());
    }));
    EXPECT_TRUE(everyListIsEmpty());
    // Before there is an organisation the identity already exists, with an empty name and the
    // email address.
    EXPECT_EQ(
        container->read(currentUserIdentityProvider),
        (std::optional<UserIdentity>(UserIdentity{QString(), QStringLiteral("ayse@example.com")})));

    // The spaces around the contact name are deliberate: the identity is expected to show it
    // trimmed.
    const QString orgId =
        createOrganization(uid, QStringLiteral("Acar Yapı"), QStringLiteral("  Mehmet Kaya  "));
    addQuote(orgId, uid, QStringLiteral("QT-2025-00001"));
    Customer customer;
    // Ties the customer to the organisation whose list is being followed.
    customer.organizationId = orgId;
    customer.name = QStringLiteral("Deniz Boya");
    test::await(container->read(customerRepositoryProvider)->save(customer, uid));

    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers() == QStringList{"QT-2025-00001"}; }));
    ASSERT_TRUE(test::waitUntil([&] {
        const auto customers = container->read(customersProvider).valueOrNull();
        return customers && customers->size() == 1 && customers->first().name == "Deniz Boya";
    }));
    EXPECT_EQ(container->read(currentUserIdentityProvider)->name, "Mehmet Kaya");
    // One subscription for the organisation and one for each of five lists makes at least six.
    EXPECT_GT(relay->liveSubscriptions(), 5) << "the organisation and its five lists are followed";

    // Signing out: the same pass empties everything, and every query closes.
    test::await(auth->signOut());
    // Waits for the user id alone; the organisation, the lists and the identity must have changed
    // along with it.
    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(currentUserIdProvider) == std::nullopt; }));
    EXPECT_TRUE(isData(container->read(organizationProvider), std::optional<Organization>()));
    EXPECT_TRUE(everyListIsEmpty());
    EXPECT_EQ(container->read(currentUserIdentityProvider), std::nullopt);
    // Closing the queries reaches the relay later than the local state changes, so this needs a
    // wait of its own.
    EXPECT_TRUE(test::waitUntil([&] { return relay->liveSubscriptions() == 0; }));
}

TEST_F(ProviderGraphTest, SigningInAsAnotherUserSwitchesToTheirOrganisation) {
    makeContainer();
    watchEverything();
    const QString first = signUp(QStringLiteral("ayse@example.com"));
    const QString firstOrg = createOrganization(first, QStringLiteral("Acar Yapı"), QString());
    addQuote(firstOrg, first, QStringLiteral("ACR-1"));
    // Makes sure the first list was really being followed, since otherwise the switch would prove
    // nothing.
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers() == QStringList{"ACR-1"}; }));

    test::await(auth->signOut());
    const QString second = signUp(QStringLiteral("veli@example.com"));
    const QString secondOrg =
        createOrganization(second, QStringLiteral("Veli Elektrik"), QString());
    addQuote(secondOrg, second, QStringLiteral("VEL-1"));
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers() == QStringList{"VEL-1"}; }));

    // The first organisation's list is no longer followed (its own members
    // go on writing to it).
    addQuote(firstOrg, first, QStringLiteral("ACR-2"), QuoteStatus::draft, &privileged->db());
    addQuote(secondOrg, second, QStringLiteral("VEL-2"));
    // VEL-1 with a stray ACR-2 would also make two, so the count only ends the wait and the
    // numbers themselves are compared below.
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers().size() == 2; }));
    QStringList numbers = quoteNumbers();
    // Sorted because the order of the list is not what is tested here.
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{"VEL-1", "VEL-2"}));
}

TEST_F(ProviderGraphTest, TheIdentityNameFollowsTheContactNameElseTheDisplayName) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());
    const auto organizations = container->read(organizationRepositoryProvider);

    // The contact name is trimmed and wins if anything remains. Three spaces trim to nothing, so
    // the display name is used, and it keeps its own spaces: " Ayşe " stays as it is. With both
    // empty, the name is empty.
    const struct {
        const char* contactName;
        const char* displayName;
        const char* shown;
    } cases[] = {
        {"  Mehmet Kaya  ", " Ayşe ", "Mehmet Kaya"},
        {"   ", " Ayşe ", " Ayşe "},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        test::await(auth->updateDisplayName(c.displayName));
        test::await(
            organizations->updateOrganization(orgId, QCborMap{{"contactName", c.contactName}}));
        // The display name and the contact name are changed by separate calls, so an identity
        // built from only one of them may be seen for a moment.
        EXPECT_TRUE(test::waitUntil([&] {
            const auto identity = container->read(currentUserIdentityProvider);
            return identity && identity->name == c.shown;
        })) << c.contactName
            << "|" << c.displayName;
        EXPECT_EQ(container->read(currentUserIdentityProvider)->email, "ayse@example.com");
    }
}

TEST_F(ProviderGraphTest, AFailingOrganisationStreamFailsTheListsAndTheIdentity) {
    makeContainer();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    // Has to be in place before watching begins, because it strikes when a listen on the users
    // path is opened.
    test::injectFirestoreFault(engine->messenger(),
                               {.operation = "listen",
                                .path = "users",
                                .code = "permission-denied",
                                .message = "Missing or insufficient permissions."});
    watchEverything();

    ASSERT_TRUE(test::waitUntil([&] { return container->read(organizationProvider).hasError(); }));
    EXPECT_EQ(container->read(quotesProvider).status(), AsyncValue<QList<Quote>>::Status::Error);
    EXPECT_EQ(container->read(priceRemindersProvider).status(),
              AsyncValue<QList<PriceReminder>>::Status::Error);
    // The identity is a plain value with no error state to carry, so the organisation's failure is
    // thrown at whoever reads it.
    EXPECT_THROW(container->read(currentUserIdentityProvider), cloud::CloudException);
    EXPECT_EQ(container->read(currentUserIdProvider), uid) << "the user is still known";

    // A retry subscribes again.
    container->invalidate(organizationProvider);
    // The fault is not removed, yet the new subscription succeeds, so it applies to a single
    // listen. The result is empty because this user never created an organisation.
    ASSERT_TRUE(test::waitUntil([&] {
        return isData(container->read(organizationProvider), std::optional<Organization>());
    }));
    EXPECT_TRUE(everyListIsEmpty());
}

TEST_F(ProviderGraphTest, WithoutACloudAppNothingIsReportedOrChecked) {
    // Only the availability flag is overridden. Signing up and creating an organisation still
    // work, so the empty results below are not due to a missing user.
    makeContainer({cloudAppAvailableProvider.overrideWithValue(false)});
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());

    // Compares with the shared instance, so building a new no-op service for each read would fail.
    EXPECT_EQ(container->read(analyticsServiceProvider), NoopAnalyticsService::instance());
    EXPECT_TRUE(listIsEmptyData(serviceFormsProvider));
    auto bell = container->listen(quoteApprovalsProvider, [] {});
    EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
    // Signed in and listened to, the approvals still start no timer, as the flag alone is enough
    // to keep the checking off.
    EXPECT_EQ(timer.startedCount(), 0);

    // A second container without the flag override, given the same database and sign-in objects.
    // It shows that the flag decided the choice of analytics service above.
    ProviderContainer withCloud({firestoreProvider.overrideWithValue(db.get()),
                                 firebaseAuthProvider.overrideWithValue(auth.get())});
    EXPECT_NE(std::dynamic_pointer_cast<FirebaseAnalyticsService>(
                  withCloud.read(analyticsServiceProvider)),
              nullptr);
}
