#include "app/features/dashboard/presentation/recent_quotes_list.h"

#include <QVBoxLayout>

#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/localization/app_localizations.h"
#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/presentation/dashboard_divider.h"
#include "app/features/dashboard/presentation/recent_quote_tile.h"

namespace dorvane::app {

RecentQuotesList::RecentQuotesList(std::function<void()> onNewQuote, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-recent-quotes"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_empty = new AppEmptyState(QStringLiteral("description"), texts.dashboardNoQuotesTitle(),
                                texts.dashboardNoQuotesMessage(), texts.dashboardNewQuote(),
                                std::move(onNewQuote), this);
    m_empty->setObjectName(QStringLiteral("dashboard-recent-quotes-empty"));
    column->addWidget(m_empty);
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);
    m_card = new AppCard(m_list, QMargins(0, 0, 0, 0), {}, std::nullopt, this);
    column->addWidget(m_card);
    m_card->hide();
}

void RecentQuotesList::set(const QList<Quote>& quotes, const QString& localeTag,
                           const QTimeZone& zone) {
    while (QLayoutItem* item = m_listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QList<Quote> shown = recentQuotes(quotes);
    for (int i = 0; i < shown.size(); ++i) {
        if (i > 0)
            m_listLayout->addWidget(new DashboardDivider(m_list));
        m_listLayout->addWidget(new RecentQuoteTile(shown[i], localeTag, zone, m_list));
    }
    m_empty->setVisible(shown.isEmpty());
    m_card->setVisible(!shown.isEmpty());
}

QList<RecentQuoteTile*> RecentQuotesList::tiles() const {
    QList<RecentQuoteTile*> found;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (auto* tile = qobject_cast<RecentQuoteTile*>(m_listLayout->itemAt(i)->widget()))
            found << tile;
    }
    return found;
}

int RecentQuotesList::dividerCount() const {
    int count = 0;
    for (int i = 0; i < m_listLayout->count(); ++i) {
        if (qobject_cast<DashboardDivider*>(m_listLayout->itemAt(i)->widget()))
            ++count;
    }
    return count;
}

}  // namespace dorvane::app
