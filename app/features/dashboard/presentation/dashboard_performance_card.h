#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QSizeF>
#include <QTimeZone>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/design_system/components/app_card.h"
#include "app/core/domain/quote.h"
#include "app/features/dashboard/domain/performance_series.h"

class QLabel;
class QPainter;

namespace dorvane::app {

class FitLabel;
class SegmentedControl;

using ChartPoints = std::shared_ptr<const QList<ChartPoint>>;

// Draws the two curves over a grid of four lines.
class PerformanceChartPainter {
public:
    PerformanceChartPainter(ChartPoints points, const QColor& primary, const QColor& accent,
                            const QColor& grid);

    // The grid, then the volume in the primary colour and the accepted
    // volume in the accent colour over it.
    void paint(QPainter& canvas, const QSizeF& size) const;
    // One open path through the values, stroked 3 wide with round ends. A
    // value that is not known leaves its place empty: the path goes on from
    // the next known one, and a known value alone is drawn as a dot.
    static void drawSeries(QPainter& canvas, const QSizeF& size,
                           const QList<std::optional<double>>& values, const QColor& color);
    // Whether the chart changed: another point list (not merely an equal
    // one), or other colours for the curves.
    bool shouldRepaint(const PerformanceChartPainter& previous) const;

    const ChartPoints& points() const { return m_points; }

private:
    ChartPoints m_points;
    QColor m_primary;
    QColor m_accent;
    QColor m_grid;
};

// The widget the chart painter draws on, 168 high.
class PerformanceChart : public QWidget {
    Q_OBJECT
public:
    explicit PerformanceChart(QWidget* parent = nullptr);

    // Repaints only when the new painter says so.
    void setPainter(const PerformanceChartPainter& painter);
    const PerformanceChartPainter& painter() const { return m_painter; }
    int repaintRequests() const { return m_repaints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PerformanceChartPainter m_painter;
    int m_repaints = 0;
};

// One legend entry: a dot in its colour, the label over the value.
class LegendValue : public QWidget {
    Q_OBJECT
public:
    LegendValue(const QColor& color, const QString& label, const QString& value,
                QWidget* parent = nullptr);

    QString label() const;
    QString value() const;
    void setValue(const QString& value);
    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QLabel* m_label;
    FitLabel* m_value;
};

// The quote performance: a range selector, the month's volume and accepted
// value, and the two curves over the selected range.
class DashboardPerformanceCard : public AppCard {
    Q_OBJECT
public:
    // `range` is the selection to start with; a choice is reported through
    // `onRangeChanged` as well.
    DashboardPerformanceCard(PerformanceRange range,
                             std::function<void(PerformanceRange)> onRangeChanged,
                             QWidget* parent = nullptr);

    // The month's quotes (the legend) and the list the chart draws from
    // (the quote list's newest quotes), in `currency`, written for
    // `localeTag`, from `now` on `zone`'s calendar.
    void set(const QList<Quote>& monthQuotes, const QList<Quote>& quotes, const QString& currency,
             const QString& localeTag, const QDateTime& now, const QTimeZone& zone);

    PerformanceRange range() const { return m_range; }
    void setRange(PerformanceRange range);
    // The seven points of the chart for `quotes` over `range`.
    QList<ChartPoint> series(const QList<Quote>& quotes, PerformanceRange range) const;

    SegmentedControl* rangeControl() const { return m_control; }
    LegendValue* volumeLegend() const { return m_volume; }
    LegendValue* acceptedLegend() const { return m_accepted; }
    PerformanceChart* chart() const { return m_chart; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void redraw();

    PerformanceRange m_range;
    std::function<void(PerformanceRange)> m_onRangeChanged;
    QList<Quote> m_quotes;
    QString m_currency;
    QDateTime m_now;
    QTimeZone m_zone;
    SegmentedControl* m_control;
    LegendValue* m_volume;
    LegendValue* m_accepted;
    PerformanceChart* m_chart;
};

}  // namespace dorvane::app
