#pragma once

// The quote providers: the repository and the web services, made once, the
// active organisation's live list, and the approvals check.

#include <qcorotask.h>
#include <QList>
#include <chrono>
#include <functional>
#include <memory>

#include "app/core/domain/quote.h"
#include "app/core/services/one_shot_timer.h"
#include "app/features/quotes/domain/quote_approval.h"
#include "platform/state/future_provider.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::app {

class QuoteDeliveryService;
class QuoteRepository;
class VoiceQuoteService;

extern const platform::Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider;
extern const platform::Provider<std::shared_ptr<QuoteDeliveryService>> quoteDeliveryServiceProvider;
extern const platform::Provider<std::shared_ptr<VoiceQuoteService>> voiceQuoteServiceProvider;

// Records approvals as read at the web service; its failure reaches the caller.
using MarkQuoteApprovalsRead = std::function<QCoro::Task<void>(QList<QuoteApproval>)>;
extern const platform::Provider<MarkQuoteApprovalsRead> markQuoteApprovalsReadProvider;

// The live list of the active organisation; [] without one.
extern const platform::StreamProvider<QList<Quote>> quotesProvider;

// The approvals that customers gave, from the web service; while something
// watches it, checked again every 60 s. Quotes among the newest 50 that an
// approval names are set to accepted. Never fails: [] without a cloud app,
// without a user, and on any failure.
extern const platform::FutureProvider<QList<QuoteApproval>> quoteApprovalsProvider;

// The approvals check's 60 s timer; tests put their own in place.
extern const platform::Provider<OneShotTimer> quoteApprovalsTimerProvider;
inline constexpr std::chrono::seconds kQuoteApprovalsInterval{60};

}  // namespace dorvane::app
