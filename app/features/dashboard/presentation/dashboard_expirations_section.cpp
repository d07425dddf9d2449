/*
 * Shows the quotes that are about to expire as rows in a card. Each call of set() picks the quotes
 * with upcomingExpirations, builds a new row for each, hands the rows to the divided list and
 * shows or hides the whole section by whether there are any. A row is filled once, in its
 * constructor, and has no setters, so changed quotes, language or time reach the screen only
 * through another set().
 */
#include "app/features/dashboard/presentation/dashboard_expirations_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/localization/app_localizations.h"
#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/presentation/dashboard_style.h"
#include "app/features/dashboard/presentation/divided_list.h"
#include "app/features/dashboard/presentation/recent_quote_tile.h"

namespace dorvane::app {

// The row keeps its own copy of the quote, so quote() stays valid after the list given to set() is
// gone.
ExpirationRow::ExpirationRow(const Quote& quote, qint64 daysLeft, const QString& localeTag,
                             const QTimeZone& zone, QWidget* parent)
    : QWidget(parent), m_quote(quote) {
    setObjectName(QStringLiteral("dashboard-expiration"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    auto* icon = new AppIconLabel(QStringLiteral("timer"), 22, this);
    icon->setColor(dashboard_colors::pending);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_customer = new ClampedLabel(quote.customerName, 1, this);
    m_customer->setObjectName(QStringLiteral("expiration-customer"));
    applyTextRole(m_customer, TextRole::titleSmall);
    column->addWidget(m_customer);
    m_detail =
        new ClampedLabel(quoteDetailLine(quote.number, quote.validUntil, localeTag, zone), 1, this);
    m_detail->setObjectName(QStringLiteral("expiration-detail"));
    applyTextRole(m_detail, TextRole::bodySmall);
    column->addWidget(m_detail);
    // The stretch of 1 gives the text column the spare width; the icon and the badge, with 0, stay
    // beside it.
    row->addLayout(column, 1);
    // The number is fixed when the row is made and does not count down by itself.
    m_badge = new AppBadge(texts.dashboardDaysLeft().arg(daysLeft), dashboard_colors::pending,
                           dashboard_colors::pendingBadge, QString(), this);
    m_badge->setObjectName(QStringLiteral("expiration-days-left"));
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
}

DashboardExpirationsSection::DashboardExpirationsSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-expirations"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new AppSectionHeader(texts.dashboardExpirations(), QStringLiteral("event"),
                                           QString(), nullptr, this));
    m_list = new DividedList;
    m_card = new AppCard(m_list, QMargins(0, 0, 0, 0), {}, std::nullopt, this);
    column->addWidget(m_card);
    // Hidden from the start, so nothing shows, not even the section header, before the first set()
    // that finds a quote.
    hide();
}

void DashboardExpirationsSection::set(const QList<Quote>& quotes, const QString& localeTag,
                                      const QDateTime& now, const QTimeZone& zone) {
    QList<QWidget*> rows;
    // The same now serves the choice of quotes and their days left, so the two cannot disagree at
    // a day's edge. The rows get m_list as parent, which their constructor also uses to look up
    // its texts.
    for (const Quote& quote : upcomingExpirations(quotes, now))
        rows << new ExpirationRow(quote, daysLeft(quote, now), localeTag, zone, m_list);
    m_list->setRows(rows);
    // Takes no room at all without a quote to show.
    setVisible(!rows.isEmpty());
}

QList<ExpirationRow*> DashboardExpirationsSection::rows() const {
    // Gives the rows of the latest set(); do not keep the pointers across another call, which puts
    // new rows in the list.
    return m_list->rows<ExpirationRow>();
}

int DashboardExpirationsSection::dividerCount() const {
    return m_list->dividerCount();
}

}  // namespace dorvane::app
