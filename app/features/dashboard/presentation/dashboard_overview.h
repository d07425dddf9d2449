#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include "app/features/dashboard/presentation/width_layout_widget.h"

class QLabel;

namespace dorvane::app {

class DashboardHeader;
class DashboardPriceRemindersCard;
class FitLabel;
class WrapLayout;

// A small label of the hero card: a white icon and text on a translucent
// white box.
class HeroPill : public QWidget {
    Q_OBJECT
public:
    HeroPill(const QString& icon, const QString& text, QWidget* parent = nullptr);

    const QString& icon() const { return m_icon; }
    const QString& text() const { return m_text; }
    void set(const QString& icon, const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QString m_text;
};

// The month's volume on the brand gradient, with the trend and the three
// counts as pills.
class HeroCard : public QWidget {
    Q_OBJECT
public:
    explicit HeroCard(QWidget* parent = nullptr);

    // No trend text hides the trend pill; `trendDown` turns its arrow.
    void set(const QString& title, const QString& amount, const QString& trendText, bool trendDown,
             const QString& quoteCount, const QString& acceptedCount, const QString& pendingCount);

    QLabel* titleLabel() const { return m_title; }
    FitLabel* amount() const { return m_amount; }
    HeroPill* trendPill() const { return m_trend; }
    HeroPill* quotesPill() const { return m_quotes; }
    HeroPill* acceptedPill() const { return m_accepted; }
    HeroPill* pendingPill() const { return m_pending; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    FitLabel* m_amount;
    HeroPill* m_trend;
    HeroPill* m_quotes;
    HeroPill* m_accepted;
    HeroPill* m_pending;
};

// One figure: its icon in a tinted box and a short bar in its accent, the
// value made smaller to fit, and the label on one line.
class MetricTile : public QWidget {
    Q_OBJECT
public:
    MetricTile(const QString& label, const QString& value, const QString& icon,
               const QColor& accent, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }
    const QColor& accent() const { return m_accent; }
    void set(const QString& label, const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_label;
    QString m_value;
    QString m_icon;
    QColor m_accent;
};

// The three tiles in a grid whose columns and tile shape follow the
// overview's width.
class MetricTileGrid : public QWidget {
    Q_OBJECT
public:
    explicit MetricTileGrid(QWidget* parent = nullptr);

    MetricTile* tile(int index) const { return m_tiles.value(index); }
    // The width the columns and the tiles' ratio are chosen by.
    void setOverviewWidth(int width);
    int columns() const;
    double aspectRatio() const;

    // The grid's height at `width` inside an overview `overviewWidth` wide.
    static int heightFor(int width, int overviewWidth, int tileCount = 3);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QList<MetricTile*> m_tiles;
    int m_overviewWidth = 0;
};

// The top block: header, reminders card, hero card and tiles, in two rows
// from a width of 980, else in one column.
class DashboardOverview : public WidthLayoutWidget {
    Q_OBJECT
public:
    DashboardOverview(DashboardHeader* header, DashboardPriceRemindersCard* reminders,
                      QWidget* parent = nullptr);

    DashboardHeader* header() const { return m_header; }
    DashboardPriceRemindersCard* remindersCard() const { return m_reminders; }
    HeroCard* hero() const { return m_hero; }
    MetricTileGrid* tiles() const { return m_tiles; }
    bool isInTwoRows() const;

protected:
    int arrange(int width, bool apply) const override;

private:
    DashboardHeader* m_header;
    DashboardPriceRemindersCard* m_reminders;
    HeroCard* m_hero;
    MetricTileGrid* m_tiles;
};

}  // namespace dorvane::app
