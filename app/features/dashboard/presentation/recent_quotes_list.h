#pragma once

#include <QList>
#include <QTimeZone>
#include <QWidget>
#include <functional>

#include "app/core/domain/quote.h"

namespace dorvane::app {

class AppCard;
class AppEmptyState;
class DividedList;
class RecentQuoteTile;

// The five most recent quotes in one card, a divider between two; the
// empty state with its new-quote action when there is no quote.
class RecentQuotesList : public QWidget {
    Q_OBJECT
public:
    explicit RecentQuotesList(std::function<void()> onNewQuote, QWidget* parent = nullptr);

    void set(const QList<Quote>& quotes, const QString& localeTag, const QTimeZone& zone);

    QList<RecentQuoteTile*> tiles() const;
    int dividerCount() const;
    AppEmptyState* emptyState() const { return m_empty; }
    AppCard* card() const { return m_card; }

private:
    AppEmptyState* m_empty;
    AppCard* m_card;
    DividedList* m_list;
};

}  // namespace dorvane::app
