/*
 * Builds one row of the recent quotes, entirely in the constructor: an icon box, a stretching
 * column with the customer over the detail line, and an end column with the total over the status.
 * The tile keeps its own copy of the quote and has no way to be refilled, so changed data is shown
 * by building a new tile.
 */
#include "app/features/dashboard/presentation/recent_quote_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

// The number is not checked, so an empty one leaves the line starting with the dot. "MMMd" asks
// for no year: with an English tag, number T-12 and 5 March read like "T-12 · Mar 5", whatever the
// year.
QString quoteDetailLine(const QString& number, const QDateTime& date, const QString& localeTag,
                        const QTimeZone& zone) {
    return number + QStringLiteral(" · ") +
           formatDateSkeleton(date, QStringLiteral("MMMd"), localeTag, zone);
}

RecentQuoteTile::RecentQuoteTile(const Quote& quote, const QString& localeTag,
                                 const QTimeZone& zone, QWidget* parent)
    : QWidget(parent), m_quote(quote) {
    setObjectName(QStringLiteral("dashboard-recent-quote"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(new TintedIconBox(QStringLiteral("description"),
                                     {.side = 40, .radius = 12, .iconSize = 22}, this),
                   0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_customer = new ClampedLabel(quote.customerName, 1, this);
    m_customer->setObjectName(QStringLiteral("recent-quote-customer"));
    applyTextRole(m_customer, TextRole::titleSmall);
    column->addWidget(m_customer);
    m_detail =
        new ClampedLabel(quoteDetailLine(quote.number, quote.issueDate, localeTag, zone), 1, this);
    m_detail->setObjectName(QStringLiteral("recent-quote-detail"));
    applyTextRole(m_detail, TextRole::bodySmall);
    column->addWidget(m_detail);
    // Stretch 1 gives the spare width to the two clamped texts, so the total and the status stay
    // at the end at the width they need.
    row->addLayout(column, 1);
    auto* end = new QVBoxLayout;
    end->setSpacing(4);
    m_total = makeLabel(Money{quote.totals.totalMinor, quote.currency}.format(localeTag),
                        TextRole::titleSmall, this);
    m_total->setObjectName(QStringLiteral("recent-quote-total"));
    end->addWidget(m_total, 0, Qt::AlignRight);
    m_status = new QuoteStatusBadge(quote.status, this);
    m_status->setObjectName(QStringLiteral("recent-quote-status"));
    end->addWidget(m_status, 0, Qt::AlignRight);
    row->addLayout(end);
}

}  // namespace dorvane::app
