#pragma once

#include <QDateTime>
#include <QList>
#include <QTimeZone>
#include <QWidget>

#include "app/core/domain/quote.h"

namespace dorvane::app {

class AppBadge;
class AppCard;
class ClampedLabel;
class DividedList;

// One quote about to expire: a timer icon, the customer over the number
// and the end of its validity, and the days left. Not tappable.
class ExpirationRow : public QWidget {
    Q_OBJECT
public:
    ExpirationRow(const Quote& quote, qint64 daysLeft, const QString& localeTag,
                  const QTimeZone& zone, QWidget* parent = nullptr);

    const Quote& quote() const { return m_quote; }
    ClampedLabel* customerLabel() const { return m_customer; }
    ClampedLabel* detailLabel() const { return m_detail; }
    AppBadge* badge() const { return m_badge; }

private:
    Quote m_quote;
    ClampedLabel* m_customer;
    ClampedLabel* m_detail;
    AppBadge* m_badge;
};

// The first three open quotes whose validity ends within 14 days; it takes
// no room when there is none.
class DashboardExpirationsSection : public QWidget {
    Q_OBJECT
public:
    explicit DashboardExpirationsSection(QWidget* parent = nullptr);

    // The whole quote list; `now` decides the days left.
    void set(const QList<Quote>& quotes, const QString& localeTag, const QDateTime& now,
             const QTimeZone& zone);

    QList<ExpirationRow*> rows() const;
    // Dividers between the rows.
    int dividerCount() const;

private:
    AppCard* m_card;
    DividedList* m_list;
};

}  // namespace dorvane::app
