#include <gtest/gtest.h>

#include "app/core/services/providers.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/domain/quote_delivery_result.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/provider_graph.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using platform::AsyncValue;
using platform::ProviderContainer;
using test::ProviderGraphTest;

TEST_F(ProviderGraphTest, TheApprovalsCheckAcceptsTheQuotesItFindsAndSkipsTheRest) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());
    const Quote draft = addQuote(orgId, uid, QStringLiteral("QT-1"));
    const Quote sent = addQuote(orgId, uid, QStringLiteral("QT-2"), QuoteStatus::sent);
    const Quote accepted = addQuote(orgId, uid, QStringLiteral("QT-3"), QuoteStatus::accepted);
    // The check matches approvals against the quotes in the list, so the list has to hold the
    // three before the check starts.
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers().size() == 3; }));
    // The count is taken here and compared after the check, so the test does not depend on how
    // many events addQuote writes for an accepted quote.
    const int acceptedEvents = eventCount(accepted.id);

    // The reply names a draft, an unknown quote, an accepted one and a sent one, in that order.
    // The unknown id comes second, so the quotes after it show that it is skipped and does not end
    // the run.
    webService->respond("quote-approvals",
                        test::StandInReply::json(200, QStringLiteral(R"({"approvals":[
        {"approvalId":"a1","quoteId":"%1","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a2","quoteId":"not-among-the-newest","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a3","quoteId":"%2","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a4","quoteId":"%3","approvedAt":"2025-03-02T08:00:00Z"}]})")
                                                          .arg(draft.id, accepted.id, sent.id)
                                                          .toUtf8()));
    // The timer is armed before the web call goes out.
    int requestsWhenArmed = -1;
    timer.onStart([&] { requestsWhenArmed = webService->count("quote-approvals"); });
    // The subscription has to stay in scope, as it keeps the provider watched while the check
    // runs.
    auto bell = container->listen(quoteApprovalsProvider, [] {});

    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(quoteApprovalsProvider).hasValue(); }));
    const QList<QuoteApproval> approvals = *container->read(quoteApprovalsProvider).valueOrNull();
    ASSERT_EQ(approvals.size(), 4) << "every approval is yielded, found or not";
    EXPECT_EQ(approvals[1].quoteId, "not-among-the-newest");
    EXPECT_EQ(storedStatus(draft.id), QuoteStatus::accepted);
    EXPECT_EQ(storedStatus(sent.id), QuoteStatus::accepted);
    EXPECT_EQ(eventCount(draft.id), 2) << "created, then accepted";
    EXPECT_EQ(eventCount(accepted.id), acceptedEvents) << "an accepted quote is not written again";
    EXPECT_EQ(timer.startedCount(), 1);
    EXPECT_EQ(requestsWhenArmed, 0);
    EXPECT_EQ(timer.latest().delay, std::chrono::seconds(60));
}

// Two runs fail at different points, the first while the reply is parsed and the second while a
// status is written. Both must end alike for the listener: data with an empty list, one log line
// and a newly armed timer. A third run then shows that the check recovers by itself.
TEST_F(ProviderGraphTest, AFailedApprovalsCheckGivesAnEmptyListOneDebugLineAndRunsAgainOnTheTimer) {
    makeContainer();
    watchEverything();
    const QString uid = signUp(QStringLiteral("ayse@example.com"));
    const QString orgId = createOrganization(uid, QStringLiteral("Acar Yapı"), QString());
    const Quote first = addQuote(orgId, uid, QStringLiteral("QT-1"));
    const Quote second = addQuote(orgId, uid, QStringLiteral("QT-2"));
    ASSERT_TRUE(test::waitUntil([&] { return quoteNumbers().size() == 2; }));
    const QByteArray bothApproved = QStringLiteral(R"({"approvals":[
        {"approvalId":"a1","quoteId":"%1","approvedAt":"2025-03-02T08:00:00Z"},
        {"approvalId":"a2","quoteId":"%2","approvedAt":"2025-03-02T08:00:00Z"}]})")
                                        .arg(first.id, second.id)
                                        .toUtf8();

    // Each run after the first is the one the previous run's timer starts.
    const struct {
        const char* failure;
        test::StandInReply reply;
        bool refuseSecondWrite;
    } cases[] = {
        {"a reply that cannot be read",  // an entry without its date
         test::StandInReply::json(200, R"({"approvals":[{"approvalId":"a1","quoteId":"q1"}]})"),
         false},
        {"a refused status write", test::StandInReply::json(200, bothApproved), true},
    };
    std::optional<platform::ProviderSubscription> bell;  // watches from the first run to the end
    int runs = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        webService->respond("quote-approvals", c.reply);
        if (c.refuseSecondWrite) {
            // The path names only the second quote, so the first is accepted before the refusal.
            // The writes are separate commits, and the earlier one is not undone.
            test::injectFirestoreFault(engine->messenger(),
                                       {.operation = "commit",
                                        .path = "quotes/" + second.id,
                                        .code = "permission-denied",
                                        .message = "Missing or insufficient permissions."});
        }
        // Held in an optional so that the capture can be ended right after the run, before an
        // assertion can leave the test. The lines are copied out first.
        std::optional<test::DebugLogCapture> debug(std::in_place);
        if (runs == 0) {
            bell.emplace(container->listen(quoteApprovalsProvider, [] {}));
        } else {
            timer.fireLatest();
        }
        ++runs;
        // Both conditions are needed. Just after the timer fires, the previous run's finished
        // result could still satisfy the loading check alone, while the request count proves that
        // this run has reached the web service.
        const bool settled = test::waitUntil([&] {
            return webService->count("quote-approvals") == runs &&
                   !container->read(quoteApprovalsProvider).isLoading();
        });
        const QStringList lines = debug->lines();
        debug.reset();
        ASSERT_TRUE(settled);

        EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
        const QStringList skipped = lines.filter("Quote approvals check");
        ASSERT_EQ(skipped.size(), 1);
        EXPECT_TRUE(skipped[0].startsWith("Quote approvals check skipped: "))
            << skipped[0].toStdString();
        EXPECT_EQ(timer.startedCount(), runs) << "every run arms the timer, also a failed one";
        EXPECT_EQ(timer.latest().delay, std::chrono::seconds(60));
    }
    EXPECT_EQ(storedStatus(first.id), QuoteStatus::accepted)
        << "a write made before the failure stays";
    EXPECT_EQ(storedStatus(second.id), QuoteStatus::draft);

    // The next run succeeds; the old result stays on show while it runs.
    webService->respond("quote-approvals", test::StandInReply::json(200, bothApproved));
    timer.fireLatest();
    EXPECT_TRUE(container->read(quoteApprovalsProvider).isRefreshing());
    ASSERT_TRUE(
        test::waitUntil([&] { return !container->read(quoteApprovalsProvider).isLoading(); }));
    // The first quote is already accepted, so this run only has the second one to write, yet it
    // still yields both approvals.
    ASSERT_EQ(container->read(quoteApprovalsProvider).valueOrNull()->size(), 2);
    EXPECT_EQ(storedStatus(second.id), QuoteStatus::accepted);
    EXPECT_EQ(timer.startedCount(), runs + 1);
}

TEST_F(ProviderGraphTest, SigningOutDiscardsAWaitingApprovalsCheckAndItsTimer) {
    makeContainer();
    signUp(QStringLiteral("ayse@example.com"));
    // This reply never arrives, so the run is still waiting when the user signs out.
    webService->respond("quote-approvals", test::StandInReply::silent());
    auto bell = container->listen(quoteApprovalsProvider, [] {});
    ASSERT_TRUE(webService->waitForRequests("quote-approvals"));
    ASSERT_EQ(timer.startedCount(), 1);

    test::await(auth->signOut());
    // Sign-out reaches the providers with a delay, so the test waits until the user id is known to
    // be absent before it looks at the result.
    ASSERT_TRUE(
        test::waitUntil([&] { return container->read(currentUserIdProvider) == std::nullopt; }));
    EXPECT_TRUE(isData(container->read(quoteApprovalsProvider), QList<QuoteApproval>()));
    EXPECT_TRUE(timer.latest().cancelled);
    EXPECT_EQ(timer.startedCount(), 1) << "no timer without a user";
}

// Marking as read is a user action, so its failure must not be swallowed as the check's is: a 500
// reply is thrown as QuoteDeliveryException. The successful call before it shows that the same
// input is accepted and sends one request.
TEST_F(ProviderGraphTest, MarkingApprovalsReadPassesTheServicesFailureOn) {
    makeContainer();
    signUp(QStringLiteral("ayse@example.com"));
    const MarkQuoteApprovalsRead markRead = container->read(markQuoteApprovalsReadProvider);
    const QList<QuoteApproval> approvals{
        {QStringLiteral("a1"), QStringLiteral("q1"), QString(), QString()}};

    webService->respond("quote-approvals/read", test::StandInReply::json(200, "{}"));
    test::await(markRead(approvals));
    ASSERT_EQ(webService->count("quote-approvals/read"), 1);

    webService->respond("quote-approvals/read",
                        test::StandInReply::json(500, R"({"message":"Kaydedilemedi."})"));
    EXPECT_THROW(test::await(markRead(approvals)), QuoteDeliveryException);
}
