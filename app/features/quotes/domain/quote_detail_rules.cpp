/*
 * Small rules for showing, sending and sharing a quote. They are pure functions of their
 * arguments, so the caller supplies the current time and window size.
 */
#include "app/features/quotes/domain/quote_detail_rules.h"

#include <algorithm>

namespace dorvane::app {

qint64 quoteDaysLeft(const QDateTime& validUntil, const QDateTime& now) {
    // Milliseconds are the finest the stored times hold; C++ division
    // truncates toward zero.
    constexpr qint64 kDay = 24LL * 60 * 60 * 1000;
    // 36 hours ahead gives 1, 23 hours ahead 0, 23 hours past also 0 and 25 hours past -1, so 0
    // does not tell whether the quote has expired.
    return now.msecsTo(validUntil) / kDay;
}

qint64 shownDaysLeft(const QDateTime& validUntil, const QDateTime& now) {
    return std::max<qint64>(0, quoteDaysLeft(validUntil, now));
}

bool canEditQuote(QuoteStatus status) {
    return status == QuoteStatus::draft || status == QuoteStatus::sent ||
           status == QuoteStatus::viewed;
}

Customer resolveQuoteCustomer(const Quote& quote, const QList<Customer>& customers) {
    for (const Customer& customer : customers) {
        if (customer.id == quote.customerId)
            return customer;
    }
    // Stands in for a customer not in the list, built from what the quote itself stores; no e-mail
    // is filled in.
    Customer placeholder;
    placeholder.id = quote.customerId;
    placeholder.organizationId = quote.organizationId;
    placeholder.name = quote.customerName;
    placeholder.countryCode = QStringLiteral("TR");
    return placeholder;
}

// Derived from the status alone, not from logged events: an accepted quote shows all four steps,
// even if no viewing was recorded.
QList<QuoteTimelineEntry> quoteTimeline(QuoteStatus status) {
    QList<QuoteTimelineEntry> entries{{QuoteTimelineStep::created, QStringLiteral("add"), false}};
    if (status != QuoteStatus::draft)
        entries.append({QuoteTimelineStep::sent, QStringLiteral("send"), false});
    if (status == QuoteStatus::viewed || status == QuoteStatus::accepted)
        entries.append({QuoteTimelineStep::viewed, QStringLiteral("visibility"), false});
    if (status == QuoteStatus::accepted)
        entries.append({QuoteTimelineStep::accepted, QStringLiteral("check"), true});
    return entries;
}

// Fits QuoteRepository::StatusChange, where nullopt means no write. A viewed quote sent again goes
// back to sent, while an accepted one stays accepted.
std::optional<QuoteStatus> statusAfterSending(QuoteStatus status) {
    if (status == QuoteStatus::accepted)
        return std::nullopt;
    return QuoteStatus::sent;
}

QRectF shareOrigin(const std::optional<QRectF>& screenArea, const QSize& windowSize) {
    if (screenArea && !screenArea->isEmpty())
        return *screenArea;
    // A 1 x 1 area around the window's centre: 800 x 600 gives its corner at (399.5, 299.5).
    return QRectF(windowSize.width() / 2.0 - 0.5, windowSize.height() / 2.0 - 0.5, 1, 1);
}

QuoteShareTexts quoteShareTexts(const QString& companyName, const QString& number) {
    // Filled by position, so the order must follow the struct's members.
    return QuoteShareTexts{
        companyName + QStringLiteral(" fiyat teklifi ") + number,
        companyName + QStringLiteral(" tarafından hazırlanan ") + number +
            QStringLiteral(" numaralı fiyat teklifi ektedir."),
        companyName + QStringLiteral(" – ") + number,
    };
}

}  // namespace dorvane::app
