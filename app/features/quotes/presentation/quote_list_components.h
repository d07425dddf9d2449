#pragma once

#include <QList>
#include <QString>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/design_system/components/app_card.h"
#include "app/core/domain/quote.h"

class QLabel;
class QPushButton;

namespace dorvane::app {

class ElidedLabel;
class FitLabel;
class QuoteStatusBadge;

// The row of status chips (all, draft, sent, accepted, rejected). A tap on
// any chip, the selected one too, reports that chip's status; the owner
// then sets the selection. The row scrolls sideways when it does not fit.
class StatusFilters : public QWidget {
    Q_OBJECT
public:
    using OnChanged = std::function<void(std::optional<QuoteStatus>)>;

    StatusFilters(std::optional<QuoteStatus> selected, OnChanged onChanged,
                  QWidget* parent = nullptr);

    std::optional<QuoteStatus> selected() const { return m_selected; }
    void setSelected(std::optional<QuoteStatus> status);
    // The chips in their order; chip i stands for kQuoteStatusFilters[i].
    const QList<QPushButton*>& chips() const { return m_chips; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::optional<QuoteStatus> m_selected;
    OnChanged m_onChanged;
    QList<QPushButton*> m_chips;
};

// One quote of the list: the customer over the number, the total over the
// issue date, the status badge and a chevron, as a card that opens the
// quote. From 480 wide it is one row; narrower, the badge and the amounts
// move to a second row.
class QuoteTile : public AppCard {
    Q_OBJECT
public:
    static constexpr int kOneRowWidth = 480;

    QuoteTile(const Quote& quote, const QString& localeTag, std::function<void()> onTap,
              const QTimeZone& zone = QTimeZone::systemTimeZone(), QWidget* parent = nullptr);

    const Quote& quote() const { return m_quote; }
    bool isOneRow() const { return m_oneRow; }

    ElidedLabel* nameLabel() const { return m_name; }
    QLabel* numberLabel() const { return m_number; }
    FitLabel* totalLabel() const { return m_total; }
    QLabel* dateLabel() const { return m_date; }
    QuoteStatusBadge* badge() const { return m_badge; }
    QWidget* chevron() const { return m_chevron; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool oneRow);

    Quote m_quote;
    QWidget* m_body;
    QWidget* m_icon;
    QWidget* m_names;
    QWidget* m_amounts;
    ElidedLabel* m_name;
    QLabel* m_number;
    FitLabel* m_total;
    QLabel* m_date;
    QuoteStatusBadge* m_badge;
    QWidget* m_chevron;
    bool m_oneRow = false;
    bool m_arranged = false;
};

// What the list shows while its first snapshot loads: five pulsing blocks.
class QuotesSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit QuotesSkeleton(QWidget* parent = nullptr);
};

}  // namespace dorvane::app
