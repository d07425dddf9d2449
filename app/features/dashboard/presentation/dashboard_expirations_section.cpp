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
#include "app/features/dashboard/presentation/dashboard_divider.h"
#include "app/features/dashboard/presentation/dashboard_style.h"
#include "app/features/dashboard/presentation/recent_quote_tile.h"

namespace dorvane::app {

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
    row->addLayout(column, 1);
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
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    m_card = new AppCard(m_list, QMargins(0, 0, 0, 0), {}, std::nullopt, this);
    column->addWidget(m_card);
    hide();
}

void DashboardExpirationsSection::set(const QList<Quote>& quotes, const QString& localeTag,
                                      const QDateTime& now, const QTimeZone& zone) {
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QList<Quote> kept = upcomingExpirations(quotes, now);
    for (int i = 0; i < kept.size(); ++i) {
        if (i > 0)
            m_listLayout->addWidget(new DashboardDivider(m_list));
        m_listLayout->addWidget(
            new ExpirationRow(kept[i], daysLeft(kept[i], now), localeTag, zone, m_list));
    }
    // Takes no room at all without a quote to show.
    setVisible(!kept.isEmpty());
}

QList<ExpirationRow*> DashboardExpirationsSection::rows() const {
    QList<ExpirationRow*> found;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (auto* row = qobject_cast<ExpirationRow*>(m_listLayout->itemAt(i)->widget()))
            found << row;
    }
    return found;
}

int DashboardExpirationsSection::dividerCount() const {
    int count = 0;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (qobject_cast<DashboardDivider*>(m_listLayout->itemAt(i)->widget()))
            ++count;
    }
    return count;
}

}  // namespace dorvane::app
