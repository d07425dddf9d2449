#pragma once

#include <QTimeZone>
#include <QWidget>

#include "app/core/domain/quote.h"

class QLabel;

namespace dorvane::app {

class ClampedLabel;
class QuoteStatusBadge;

// One recent quote, not tappable: a document icon, the customer over the
// number and issue date, and the total in the quote's own currency over
// its status.
class RecentQuoteTile : public QWidget {
    Q_OBJECT
public:
    RecentQuoteTile(const Quote& quote, const QString& localeTag, const QTimeZone& zone,
                    QWidget* parent = nullptr);

    const Quote& quote() const { return m_quote; }
    ClampedLabel* customerLabel() const { return m_customer; }
    ClampedLabel* detailLabel() const { return m_detail; }
    QLabel* totalLabel() const { return m_total; }
    QuoteStatusBadge* statusBadge() const { return m_status; }

private:
    Quote m_quote;
    ClampedLabel* m_customer;
    ClampedLabel* m_detail;
    QLabel* m_total;
    QuoteStatusBadge* m_status;
};

// A quote's number, " · " and the date as abbreviated month and day.
QString quoteDetailLine(const QString& number, const QDateTime& date, const QString& localeTag,
                        const QTimeZone& zone);

}  // namespace dorvane::app
