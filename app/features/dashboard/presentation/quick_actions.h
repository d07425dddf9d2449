#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "app/features/dashboard/presentation/width_layout_widget.h"

namespace dorvane::app {

class AppLocalizations;

// One quick action: a card that is tapped as a whole, with its icon, its
// title (wrapped, never cut) over a description of at most two lines, and a
// forward arrow. A highlighted card lies on the brand gradient.
class DashboardActionCard : public QAbstractButton {
    Q_OBJECT
public:
    DashboardActionCard(const QString& icon, const QString& title, const QString& description,
                        std::function<void()> onTap, const QColor& accent, bool highlighted,
                        QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& description() const { return m_description; }
    const QColor& accent() const { return m_accent; }
    bool isHighlighted() const { return m_highlighted; }
    // The title as drawn: wrapped into as many lines as it needs.
    QStringList shownTitle() const;
    // The description as drawn: at most two lines, the last cut with an
    // ellipsis.
    QStringList shownDescription() const;

    // The height the card needs at `width`: room for its whole title and
    // two lines of description beside the icon box.
    int cardHeight(int width) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect textArea() const;
    QStringList titleLines(int textWidth) const;

    QString m_icon;
    QString m_title;
    QString m_description;
    std::function<void()> m_onTap;
    QColor m_accent;
    bool m_highlighted;
    bool m_hovered = false;
};

// The five quick actions, four to a row from a width of 900, else two.
class QuickActions : public WidthLayoutWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> newQuote;
        std::function<void()> newServiceForm;
        std::function<void()> customers;
        std::function<void()> products;
        std::function<void()> quotes;
    };

    QuickActions(Actions actions, const AppLocalizations& texts, QWidget* parent = nullptr);

    const QList<DashboardActionCard*>& cards() const { return m_cards; }

protected:
    int arrange(int width, bool apply) const override;

private:
    QList<DashboardActionCard*> m_cards;
};

}  // namespace dorvane::app
