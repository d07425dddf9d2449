#pragma once

// What the quote detail derives from the quote it shows, and the rules of
// its actions: plain functions, each checked as a table.

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/quote.h"

namespace dorvane::app {

// Whole days from `now` to `validUntil`, truncated toward zero (negative
// once it has passed).
qint64 quoteDaysLeft(const QDateTime& validUntil, const QDateTime& now);
// The days left as the screen shows them: never below 0.
qint64 shownDaysLeft(const QDateTime& validUntil, const QDateTime& now);

// Edit and delete are offered while the quote is a draft, sent or viewed.
bool canEditQuote(QuoteStatus status);

// The customer the detail works with: the record of the quote's customer
// in the list, or, when it is not there, one made from the quote (its
// customer id, organisation and name; "TR"; every other text empty).
Customer resolveQuoteCustomer(const Quote& quote, const QList<Customer>& customers);

// One step of the activity timeline, which is read from the status alone.
enum class QuoteTimelineStep { created, sent, viewed, accepted };
struct QuoteTimelineEntry {
    QuoteTimelineStep step;
    QString icon;
    bool highlighted = false;  // the green marker of an accepted quote's last step
    bool operator==(const QuoteTimelineEntry&) const = default;
};
// Created always; sent for anything but a draft; viewed for viewed and
// accepted; accepted for accepted.
QList<QuoteTimelineEntry> quoteTimeline(QuoteStatus status);

// The status a quote takes once it was e-mailed, given the status stored at
// that moment: sent, except that an accepted quote keeps its status (nothing
// to write).
std::optional<QuoteStatus> statusAfterSending(QuoteStatus status);

// Where the share sheet is anchored, in window coordinates: the screen's
// own area when it has been laid out, else a 1 x 1 square at the centre of
// the window.
QRectF shareOrigin(const std::optional<QRectF>& screenArea, const QSize& windowSize);

// The texts handed to the share sheet with a quote's PDF; Turkish in every
// language.
struct QuoteShareTexts {
    QString subject;
    QString text;
    QString title;
    bool operator==(const QuoteShareTexts&) const = default;
};
QuoteShareTexts quoteShareTexts(const QString& companyName, const QString& number);

}  // namespace dorvane::app
