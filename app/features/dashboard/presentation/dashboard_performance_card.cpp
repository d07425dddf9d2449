/*
 * Shows quote volume and accepted volume as two curves over a chosen range, with the month's
 * totals as a legend above them. set() stores the quotes, currency, moment and zone; both it and
 * setRange() end in redraw(), which computes the points anew and hands the chart a new painter.
 * The painters share their point list by pointer, and the identity of that list, together with the
 * curve colours, decides whether the chart is drawn again. The legend follows the month given to
 * set() and does not change with the range.
 */
#include "app/features/dashboard/presentation/dashboard_performance_card.h"

#include "app/features/quotes/data/quote_repository.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/segmented_control.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/money/money.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_figures.h"
#include "app/features/dashboard/presentation/dashboard_style.h"

namespace dorvane::app {

namespace {

constexpr int kChartHeight = 168;

// The order has to match the numeric values of PerformanceRange: the card casts the selected index
// straight to the enum and back, so a label moved here would stand for another range.
QStringList rangeLabels(const AppLocalizations& texts) {
    return {texts.dashboardRange7Days(), texts.dashboardRange30Days(),
            texts.dashboardRange6Months()};
}

}  // namespace

// --- Painter ------------------------------------------------------------------

PerformanceChartPainter::PerformanceChartPainter(ChartPoints points, const QColor& primary,
                                                 const QColor& accent, const QColor& grid)
    : m_points(std::move(points)), m_primary(primary), m_accent(accent), m_grid(grid) {}

void PerformanceChartPainter::paint(QPainter& canvas, const QSizeF& size) const {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(withOpacity(m_grid, 0.55), 1));
    // Counting to 3 inclusive gives four lines around three equal bands: at a height of 164 they
    // lie at 0, about 54.7, about 109.3 and 164.
    for (int i = 0; i <= 3; ++i) {
        const qreal y = i * size.height() / 3;
        canvas.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    canvas.restore();
    // A new chart starts with a painter that has no list, so the grid stands alone until redraw()
    // brings points.
    if (!m_points)
        return;
    // Both lists keep one entry per point, so an unknown point leaves its gap at the same x in
    // both curves instead of moving the later values to the left.
    QList<std::optional<double>> volume;
    QList<std::optional<double>> accepted;
    for (const ChartPoint& point : *m_points) {
        volume << (point.known ? std::optional(point.volume) : std::nullopt);
        accepted << (point.known ? std::optional(point.accepted) : std::nullopt);
    }
    drawSeries(canvas, size, volume, m_primary);
    drawSeries(canvas, size, accepted, m_accent);
}

// Values are fractions of the height, with 0 at the bottom and 1 at the top: 0.25 at a height of
// 164 lies at y = 123, since y grows downwards. They are not clamped here, so the caller has to
// supply them within that range.
void PerformanceChartPainter::drawSeries(QPainter& canvas, const QSizeF& size,
                                         const QList<std::optional<double>>& values,
                                         const QColor& color) {
    const qsizetype k = values.size();
    if (k == 0)
        return;
    QPainterPath path;
    QList<QPointF> dots;
    // Starts as true so that the first known value opens a subpath; a lineTo() on an empty path
    // would draw a stray line from the origin.
    bool broken = true;
    // For the values 0.2, none, 0.5, 0.6, none, 0.9 the first and the last become dots, and 0.5
    // and 0.6 are joined by a line.
    for (qsizetype i = 0; i < k; ++i) {
        if (!values[i]) {
            broken = true;
            continue;
        }
        // The first value sits on the left edge and the last on the right: seven values over a
        // width of 600 are 100 apart. A single value goes to 0, which avoids dividing by zero.
        const qreal x = k > 1 ? i * size.width() / (k - 1) : 0;
        const QPointF point(x, (1 - *values[i]) * size.height());
        if (!broken)
            path.lineTo(point);
        else if (i + 1 < k && values[i + 1])
            path.moveTo(point);
        else
            dots << point;  // no neighbour to join: a path would draw nothing
        broken = false;
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawPath(path);
    // The round cap of the pen turns each point into a disc as wide as the curve.
    canvas.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    canvas.restore();
}

// Comparing addresses is enough and spares a walk through the points, because redraw() passes on
// the list already shown when the new values equal it.
bool PerformanceChartPainter::shouldRepaint(const PerformanceChartPainter& previous) const {
    return m_points.get() != previous.m_points.get() || m_primary != previous.m_primary ||
           m_accent != previous.m_accent;
}

// --- Chart --------------------------------------------------------------------

PerformanceChart::PerformanceChart(QWidget* parent)
    : QWidget(parent), m_painter(nullptr, QColor(), QColor(), QColor()) {
    setObjectName(QStringLiteral("dashboard-performance-chart"));
    setFixedHeight(kChartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PerformanceChart::setPainter(const PerformanceChartPainter& painter) {
    // Asked before the assignment, since afterwards the two painters would be the same and no
    // change could be found.
    const bool repaint = painter.shouldRepaint(m_painter);
    m_painter = painter;
    if (repaint) {
        // Counts requests, not paint events: Qt may merge several update() calls into one paint.
        ++m_repaints;
        update();
    }
}

void PerformanceChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The curves' round ends reach 1.5 beyond their points; keep them in.
    painter.translate(2, 2);
    // The 4 is the shift of 2 on both sides, so the chart's height of 168 leaves 164 for the
    // curves.
    m_painter.paint(painter, QSizeF(width() - 4, height() - 4));
}

// --- Legend -------------------------------------------------------------------

LegendValue::LegendValue(const QColor& color, const QString& label, const QString& value,
                         QWidget* parent)
    : QWidget(parent), m_color(color) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(17, 0, 0, 0);  // the dot of 9 and a gap of 8
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_label = makeLabel(label, TextRole::bodySmall, this);
    m_label->setObjectName(QStringLiteral("legend-label"));
    column->addWidget(m_label);
    m_value = new FitLabel(dashboardFont(20, 700), QColor(), this);
    m_value->setObjectName(QStringLiteral("legend-value"));
    m_value->setText(value);
    column->addWidget(m_value);
    row->addLayout(column, 1);
}

QString LegendValue::label() const {
    return m_label->text();
}

QString LegendValue::value() const {
    return m_value->text();
}

void LegendValue::setValue(const QString& value) {
    m_value->setText(value);
}

void LegendValue::setColor(const QColor& color) {
    m_color = color;
    update();
}

// The dot goes into the left margin that the layout keeps free, so no child widget covers it.
void LegendValue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(QRectF(0, 5, 9, 9));
}

// --- Card ---------------------------------------------------------------------

DashboardPerformanceCard::DashboardPerformanceCard(
    PerformanceRange range, std::function<void(PerformanceRange)> onRangeChanged, QWidget* parent)
    : AppCard(nullptr, QMargins(20, 20, 20, 20), {}, std::nullopt, parent),
      m_range(range),
      m_onRangeChanged(std::move(onRangeChanged)) {
    setObjectName(QStringLiteral("dashboard-performance"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppSectionHeader(texts.dashboardPerformanceTitle(),
                                           QStringLiteral("analytics"),
                                           texts.dashboardPerformanceSubtitle(), nullptr, content));
    column->addSpacing(16);
    m_control = new SegmentedControl(
        rangeLabels(texts), static_cast<int>(m_range),
        [this](int index) { setRange(static_cast<PerformanceRange>(index)); }, content);
    m_control->setObjectName(QStringLiteral("dashboard-performance-range"));
    column->addWidget(m_control, 0, Qt::AlignLeft);
    column->addSpacing(20);
    auto* legend = new QHBoxLayout;
    legend->setSpacing(16);
    // The accepted legend has a fixed colour, but this one comes from the theme and is therefore
    // set again in changeEvent(). Both values stay empty until set() is called.
    m_volume = new LegendValue(AppTheme::current().colorScheme.primary,
                               texts.dashboardLegendVolume(), QString(), content);
    m_volume->setObjectName(QStringLiteral("dashboard-legend-volume"));
    m_accepted = new LegendValue(dashboard_colors::accepted, texts.dashboardLegendAccepted(),
                                 QString(), content);
    m_accepted->setObjectName(QStringLiteral("dashboard-legend-accepted"));
    legend->addWidget(m_volume, 1);
    legend->addWidget(m_accepted, 1);
    column->addLayout(legend);
    column->addSpacing(20);
    m_chart = new PerformanceChart(content);
    column->addWidget(m_chart);
    setChild(content);
}

// Reads the currency, moment and zone stored by the last set(); before that call the currency is
// empty and the moment invalid.
QList<ChartPoint> DashboardPerformanceCard::series(const QList<Quote>& quotes,
                                                   PerformanceRange range) const {
    return performanceSeries(quotes, QuoteRepository::kRecentLimit, range, m_currency, m_now,
                             m_zone);
}

void DashboardPerformanceCard::set(const QList<Quote>& monthQuotes, const QList<Quote>& quotes,
                                   const QString& currency, const QString& localeTag,
                                   const QDateTime& now, const QTimeZone& zone) {
    // Stored before redraw(), which reads these members and not the parameters. The month's quotes
    // are not kept, as only the legend needs them.
    m_quotes = quotes;
    m_currency = currency;
    m_now = now;
    m_zone = zone;
    QList<Quote> accepted;
    for (const Quote& quote : monthQuotes) {
        if (quote.status == QuoteStatus::accepted)
            accepted << quote;
    }
    m_volume->setValue(Money{sumInCurrency(monthQuotes, currency), currency}.format(localeTag));
    m_accepted->setValue(Money{sumInCurrency(accepted, currency), currency}.format(localeTag));
    redraw();
}

// Serves the user's choice as well as calls from code, so the control is brought into line first,
// even when the range stays the same. An unchanged range is neither reported nor drawn again.
void DashboardPerformanceCard::setRange(PerformanceRange range) {
    m_control->setSelectedIndex(static_cast<int>(range));
    if (range == m_range)
        return;
    // Changed before the callback runs, so that a listener asking for range() gets the new choice.
    m_range = range;
    if (m_onRangeChanged)
        m_onRangeChanged(range);
    redraw();
}

void DashboardPerformanceCard::redraw() {
    const AppThemeData& theme = AppTheme::current();
    const QList<ChartPoint> points = series(m_quotes, m_range);
    // A painter with the same points as the one shown keeps the same list,
    // so that it does not ask for a repaint.
    ChartPoints shared = m_chart->painter().points();
    if (!shared || *shared != points)
        shared = std::make_shared<const QList<ChartPoint>>(points);
    // Two calls in a row with equal points and colours lead to one repaint request: the first
    // finds no list and makes one, the second hands the same list back.
    m_chart->setPainter(PerformanceChartPainter(shared, theme.colorScheme.primary,
                                                dashboard_colors::accepted, theme.palette.divider));
}

void DashboardPerformanceCard::changeEvent(QEvent* event) {
    AppCard::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_volume->setColor(AppTheme::current().colorScheme.primary);
        redraw();
    }
}

}  // namespace dorvane::app
