#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QRect>
#include <functional>

#include "app/features/price_reminders/domain/price_reminder.h"
#include "app/features/price_reminders/domain/reminder_list.h"

class QVariantAnimation;

namespace dorvane::app {

class SummaryTile;

// The row of count tiles over the whole reminder list; the tile of the
// current filter is highlighted.
class Summary : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;

    Summary(const QList<PriceReminder>& reminders, ReminderFilter filter,
            std::function<void(ReminderFilter)> onFilterSelected, QWidget* parent = nullptr);

    void setReminders(const QList<PriceReminder>& reminders);
    void setFilter(ReminderFilter filter);
    // Takes the tiles' labels from the current language.
    void retranslate();

    SummaryTile* pendingTile() const { return m_pending; }
    SummaryTile* completedTile() const { return m_completed; }
    SummaryTile* urgentTile() const { return m_urgent; }

    // Tiles per row at the available width: one below 360, two below 700,
    // else three.
    static int columnsFor(int width);
    // The tiles' places, in tile order, at `width` with rows of `rowHeight`.
    static QList<QRect> tileRects(int width, int rowHeight);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeightFor(int width) const;
    void place();

    SummaryTile* m_pending;
    SummaryTile* m_completed;
    SummaryTile* m_urgent;
    std::function<void(ReminderFilter)> m_onFilterSelected;
};

// One count tile: its icon on a tinted square, the count and its label.
// The whole tile is the tap target.
class SummaryTile : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHighlightMs = 200;

    SummaryTile(const QString& label, const QString& value, const QString& icon,
                const QColor& color, std::function<void()> onTap, bool selected,
                QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }
    const QColor& color() const { return m_color; }
    bool isSelected() const { return m_selected; }
    // How far the highlight has come (0 none, 1 full).
    double highlight() const { return m_highlight; }

    void setValue(const QString& value);
    void setLabel(const QString& label);
    void setSelected(bool selected);

    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea(int width) const;
    QFont valueFont() const;
    QFont labelFont() const;

    QString m_label;
    QString m_value;
    QString m_icon;
    QColor m_color;
    bool m_selected;
    double m_highlight;
    QVariantAnimation* m_animation;
};

}  // namespace dorvane::app
