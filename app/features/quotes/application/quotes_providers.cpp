/*
 * Defines the quote providers and the repeated check that turns customers' approvals into accepted
 * quotes. checkQuoteApprovals is the body of quoteApprovalsProvider: it sets a timer, asks the web
 * service, compares the answer with the live quotes and updates the matching ones through the
 * repository. The timer invalidates the same provider, so each run that gets past the two opening
 * checks arranges the next.
 */
#include "app/features/quotes/application/quotes_providers.h"

#include <QDebug>
#include <algorithm>

#include "app/core/services/one_shot_timer.h"
#include "app/core/services/provider_streams.h"
#include "app/core/services/providers.h"
#include "app/core/web/web_service.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/data/voice_quote_service.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::StreamProvider;

namespace {

QCoro::Task<QList<QuoteApproval>> checkQuoteApprovals(Ref ref) {
    // The two early returns set no timer. Availability and user are watched, so it is a change in
    // one of them that starts the check again.
    if (!ref.watch(cloudAppAvailableProvider))
        co_return QList<QuoteApproval>();
    const std::optional<QString> userId = ref.watch(currentUserIdProvider);
    if (!userId)
        co_return QList<QuoteApproval>();
    const std::shared_ptr<QuoteDeliveryService> service = ref.watch(quoteDeliveryServiceProvider);

    // Set before the web call, so that a failed run is followed by another
    // one 60 s after it began; a discarded run's timer goes with it.
    const OneShotTimer startTimer = ref.read(quoteApprovalsTimerProvider);
    const std::function<void()> cancelTimer =
        startTimer(kQuoteApprovalsInterval, [ref] { ref.invalidateSelf(); });
    // A run can be replaced before its timer fires. If the user changes after 20 s, the old timer
    // would otherwise still fire 40 s later, beside the one of the new run.
    ref.onDispose(cancelTimer);

    // Both handlers only fill in this text, so every failure ends in the same log line and empty
    // result below.
    QString failure;
    try {
        QList<QuoteApproval> approvals = co_await service->approvals();
        // Read once, without a dependency: a new list must not start a new run.
        const QList<Quote> quotes = ref.read(quotesProvider).valueOrNull().value_or(QList<Quote>());
        const std::shared_ptr<QuoteRepository> repository = ref.read(quoteRepositoryProvider);
        // While the quote list has no value it counts as empty: no approval matches, nothing is
        // written, and the next run tries again.
        for (const QuoteApproval& approval : approvals) {
            const auto quote = std::find_if(quotes.cbegin(), quotes.cend(), [&](const Quote& q) {
                return q.id == approval.quoteId;
            });
            // Quotes already accepted are skipped, so an approval that is delivered again causes
            // no second write once the list shows the new status.
            if (quote == quotes.cend() || quote->status == QuoteStatus::accepted)
                continue;
            const Quote approved = *quote;
            // The updates run one after another. If one throws, the approvals after it wait for
            // the next run and this run returns the empty list.
            co_await repository->updateStatus(approved, QuoteStatus::accepted, *userId);
        }
        co_return approvals;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    qDebug().noquote() << QStringLiteral("Quote approvals check skipped: ") + failure;
    co_return QList<QuoteApproval>();
}

}  // namespace

const Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider(
    QStringLiteral("quoteRepositoryProvider"),
    [](Ref ref) { return std::make_shared<QuoteRepository>(*ref.watch(firestoreProvider)); });

const Provider<std::shared_ptr<QuoteDeliveryService>> quoteDeliveryServiceProvider(
    QStringLiteral("quoteDeliveryServiceProvider"), [](Ref ref) {
        return std::make_shared<QuoteDeliveryService>(WebService(ref.watch(firebaseAuthProvider)));
    });

const Provider<std::shared_ptr<VoiceQuoteService>> voiceQuoteServiceProvider(
    QStringLiteral("voiceQuoteServiceProvider"), [](Ref ref) {
        return std::make_shared<VoiceQuoteService>(WebService(ref.watch(firebaseAuthProvider)));
    });

const Provider<MarkQuoteApprovalsRead> markQuoteApprovalsReadProvider(
    QStringLiteral("markQuoteApprovalsReadProvider"), [](Ref ref) -> MarkQuoteApprovalsRead {
        const std::shared_ptr<QuoteDeliveryService> service =
            ref.watch(quoteDeliveryServiceProvider);
        // The returned function shares ownership of the service, which therefore lives at least as
        // long as any copy of that function.
        return [service](QList<QuoteApproval> approvals) {
            return service->markApprovalsRead(std::move(approvals));
        };
    });

const StreamProvider<QList<Quote>> quotesProvider(QStringLiteral("quotesProvider"), [](Ref ref) {
    return organizationList<Quote>(
        ref, quoteRepositoryProvider,
        [](const QuoteRepository& repo, const QString& id) { return repo.watchRecent(id); });
});

// Provides the function that starts a timer, not a running timer; checkQuoteApprovals calls it
// once in each run that reaches the service.
const Provider<OneShotTimer> quoteApprovalsTimerProvider(
    QStringLiteral("quoteApprovalsTimerProvider"),
    [](Ref) -> OneShotTimer { return startEventLoopTimer; });

const platform::FutureProvider<QList<QuoteApproval>> quoteApprovalsProvider(
    QStringLiteral("quoteApprovalsProvider"),
    [](Ref ref) { return checkQuoteApprovals(std::move(ref)); });

}  // namespace dorvane::app
