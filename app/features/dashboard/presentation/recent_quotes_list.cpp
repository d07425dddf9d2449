/*
 * Shows either a card of recent quote tiles or an empty state. The constructor builds both; set()
 * picks the quotes through recentQuotes, makes one tile for each, hands the rows to the divided
 * list and then shows one of the two by whether there are rows. tiles() and dividerCount() read
 * from that same list.
 */
#include "app/features/dashboard/presentation/recent_quotes_list.h"

#include <QVBoxLayout>

#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/localization/app_localizations.h"
#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/presentation/divided_list.h"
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
    m_list = new DividedList;
    m_card = new AppCard(m_list, QMargins(0, 0, 0, 0), {}, std::nullopt, this);
    column->addWidget(m_card);
    // Until the first set() there are no rows, and an empty card would stand under the empty
    // state.
    m_card->hide();
}

void RecentQuotesList::set(const QList<Quote>& quotes, const QString& localeTag,
                           const QTimeZone& zone) {
    QList<QWidget*> rows;
    for (const Quote& quote : recentQuotes(quotes))
        rows << new RecentQuoteTile(quote, localeTag, zone, m_list);
    m_list->setRows(rows);
    // Decided by the rows built, not by `quotes`, so the card is never shown without a tile in it.
    m_empty->setVisible(rows.isEmpty());
    m_card->setVisible(!rows.isEmpty());
}

QList<RecentQuoteTile*> RecentQuotesList::tiles() const {
    return m_list->rows<RecentQuoteTile>();
}

int RecentQuotesList::dividerCount() const {
    return m_list->dividerCount();
}

}  // namespace dorvane::app
