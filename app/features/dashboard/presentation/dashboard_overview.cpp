/*
 * Builds the top block of the dashboard: the hero card with its pills, the grid of metric tiles,
 * and the arrangement of both with a header and a reminders card made elsewhere. Figures come in
 * through the set() methods as finished texts, and the pills and tiles paint themselves from
 * these. DashboardOverview::arrange() decides all positions from the width. It also passes that
 * width to the grid, whose columns and tile shape depend on the whole overview and not on the
 * grid's own share of it.
 */
#include "app/features/dashboard/presentation/dashboard_overview.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_layout.h"
#include "app/features/dashboard/presentation/dashboard_header.h"
#include "app/features/dashboard/presentation/dashboard_price_reminders_card.h"
#include "app/features/dashboard/presentation/dashboard_style.h"

namespace dorvane::app {

namespace {

constexpr int kRowGap = 16;
constexpr int kTileGap = 12;
constexpr int kPillPadX = 10;
constexpr int kPillPadY = 6;
constexpr int kPillIcon = 16;
constexpr int kPillIconGap = 6;

// Shared by sizeHint() and paintEvent(), because the pill is only wide enough if the text is
// measured in the font it is drawn with.
QFont heroPillFont() {
    return dashboardFont(12.5, 600);
}

}  // namespace

// --- Hero pill ----------------------------------------------------------------

HeroPill::HeroPill(const QString& icon, const QString& text, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_text(text) {
    // With a fixed policy the size hint is the pill's size, so the hint has to follow the text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The text decides the hint, so a change needs updateGeometry() for the surrounding layout as well
// as a repaint. Equal input returns early and causes neither.
void HeroPill::set(const QString& icon, const QString& text) {
    if (icon == m_icon && text == m_text)
        return;
    m_icon = icon;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize HeroPill::sizeHint() const {
    const QFontMetrics metrics(heroPillFont());
    // Whole-pixel advances may fall a fraction short of the drawn text.
    return QSize(2 * kPillPadX + kPillIcon + kPillIconGap + metrics.horizontalAdvance(m_text) + 2,
                 2 * kPillPadY + qMax(kPillIcon, metrics.height()));
}

void HeroPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(withOpacity(Qt::white, 0.22), 1));
    painter.setBrush(withOpacity(Qt::white, 0.16));
    // The half-pixel inset puts the middle of the 1 wide outline on pixel centres, so it stays
    // sharp and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    AppIcons::paint(painter, m_icon,
                    QRectF(kPillPadX, (height() - kPillIcon) / 2.0, kPillIcon, kPillIcon),
                    kPillIcon, Qt::white);
    painter.setFont(heroPillFont());
    painter.setPen(Qt::white);
    const int left = kPillPadX + kPillIcon + kPillIconGap;
    // At the hinted width this area is the text's advance plus 2, so nothing is cut. Only a pill
    // squeezed below its hint shows an ellipsis.
    const QRect textArea(left, 0, width() - left - kPillPadX, height());
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(m_text, Qt::ElideRight, textArea.width()));
}

// --- Hero card ----------------------------------------------------------------

HeroCard::HeroCard(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-hero"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(0);
    m_title = makeLabel(QString(), TextRole::titleMedium, this);
    m_title->setObjectName(QStringLiteral("dashboard-hero-title"));
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.88);"));
    column->addWidget(m_title);
    column->addSpacing(10);
    m_amount = new FitLabel(dashboardFont(36, 700), Qt::white, this);
    m_amount->setObjectName(QStringLiteral("dashboard-hero-amount"));
    column->addWidget(m_amount);
    column->addSpacing(18);
    // The pills have their own container, so that WrapLayout can break them into further lines
    // when the card is narrow.
    auto* pills = new QWidget(this);
    auto* flow = new WrapLayout(pills, 12, 8);
    m_trend = new HeroPill(QStringLiteral("arrow_upward"), QString(), pills);
    m_trend->setObjectName(QStringLiteral("dashboard-hero-trend"));
    m_quotes = new HeroPill(QStringLiteral("description"), QString(), pills);
    m_quotes->setObjectName(QStringLiteral("dashboard-hero-quotes"));
    m_accepted = new HeroPill(QStringLiteral("check_circle"), QString(), pills);
    m_accepted->setObjectName(QStringLiteral("dashboard-hero-accepted"));
    m_pending = new HeroPill(QStringLiteral("schedule"), QString(), pills);
    m_pending->setObjectName(QStringLiteral("dashboard-hero-pending"));
    for (HeroPill* pill : {m_trend, m_quotes, m_accepted, m_pending})
        flow->addWidget(pill);
    column->addWidget(pills);
    // When the card is given more height than it needs, the stretch takes the surplus and the
    // content stays at the top.
    column->addStretch(1);
}

void HeroCard::set(const QString& title, const QString& amount, const QString& trendText,
                   bool trendDown, const QString& quoteCount, const QString& acceptedCount,
                   const QString& pendingCount) {
    m_title->setText(title);
    m_amount->setText(amount);
    m_trend->set(trendDown ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward"),
                 trendText);
    // An empty trend text hides the whole pill, as it would otherwise remain as a box with a lone
    // arrow.
    m_trend->setVisible(!trendText.isEmpty());
    // These three pills keep the icon from the constructor. icon() returns a reference to the very
    // member that set() assigns, and assigning a QString to itself does no harm.
    m_quotes->set(m_quotes->icon(), quoteCount);
    m_accepted->set(m_accepted->icon(), acceptedCount);
    m_pending->set(m_pending->icon(), pendingCount);
}

void HeroCard::paintEvent(QPaintEvent*) {
    paintBrandBox(this, 20);
}

// --- Metric tile --------------------------------------------------------------

MetricTile::MetricTile(const QString& label, const QString& value, const QString& icon,
                       const QColor& accent, QWidget* parent)
    : QWidget(parent), m_label(label), m_value(value), m_icon(icon), m_accent(accent) {}

// No updateGeometry() is needed here, unlike in HeroPill: the grid sets the tile's size, and the
// value shrinks to fit it.
void MetricTile::set(const QString& label, const QString& value) {
    if (label == m_label && value == m_value)
        return;
    m_label = label;
    m_value = value;
    setAccessibleName(label + QStringLiteral(": ") + value);
    update();
}

// The icon box and the bar are placed from the top edge, the label and the value from the bottom
// edge, so a change of tile height alters only the space between them.
void MetricTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData& theme = AppTheme::current();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, theme.palette.surface);
    fill.setColorAt(1, blend(theme.palette.surface, m_accent, 0.075));
    painter.setPen(QPen(withOpacity(m_accent, 0.16), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 16, 16);

    const int pad = 14;
    const QRectF iconBox(pad, pad, 34, 34);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(m_accent, 0.12));
    painter.drawRoundedRect(iconBox, 10, 10);
    AppIcons::paint(painter, m_icon, iconBox, 19, m_accent);
    painter.setBrush(m_accent);
    // The bar is level with the middle of the icon box: 14 + 15 + 4 / 2 = 31, and 14 + 34 / 2 =
    // 31. Its right end keeps the same padding as the left side.
    painter.drawRoundedRect(QRectF(width() - pad - 24, pad + 15, 24, 4), 2, 2);

    // Label on the last line, the value above it; both keep inside the tile.
    const int inner = qMax(1, width() - 2 * pad);
    const QFont labelFont = dashboardFont(12.5, 500);
    const QFontMetrics labelMetrics(labelFont);
    const int labelTop = height() - pad - labelMetrics.height();
    painter.setFont(labelFont);
    painter.setPen(theme.palette.muted);
    painter.drawText(QRect(pad, labelTop, inner, labelMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     labelMetrics.elidedText(m_label, Qt::ElideRight, inner));

    QFont valueFont = dashboardFont(24, 700);
    const int natural = QFontMetrics(valueFont).horizontalAdvance(m_value);
    // A value that is too wide is drawn smaller instead of being elided, so the figure stays
    // complete. With a pixel size of 24, 100 available and 130 needed, 24 * 100 / 130 gives 18.
    // Multiplying first keeps the integer division from yielding 0, and qMax holds the size at 1
    // or more, as setPixelSize() requires.
    if (natural > inner)
        valueFont.setPixelSize(qMax(1, valueFont.pixelSize() * inner / natural));
    // Measured after the shrinking, so that a smaller value still sits 2 above the label.
    const QFontMetrics valueMetrics(valueFont);
    painter.setFont(valueFont);
    painter.setPen(theme.palette.ink);
    painter.drawText(QRect(pad, labelTop - 2 - valueMetrics.height(), inner, valueMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_value);
}

// --- Tile grid ----------------------------------------------------------------

MetricTileGrid::MetricTileGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-metric-tiles"));
    // The order is fixed: the names below and tile(index) rely on these positions, and place()
    // fills the grid row by row in the same order.
    m_tiles << new MetricTile(QString(), QString(), QStringLiteral("check_circle"),
                              dashboard_colors::accepted, this)
            << new MetricTile(QString(), QString(), QStringLiteral("schedule"),
                              dashboard_colors::pending, this)
            << new MetricTile(QString(), QString(), QStringLiteral("trending_up"),
                              dashboard_colors::rate, this);
    m_tiles[0]->setObjectName(QStringLiteral("dashboard-tile-accepted"));
    m_tiles[1]->setObjectName(QStringLiteral("dashboard-tile-pending"));
    m_tiles[2]->setObjectName(QStringLiteral("dashboard-tile-rate"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MetricTileGrid::setOverviewWidth(int width) {
    if (width == m_overviewWidth)
        return;
    m_overviewWidth = width;
    // Called directly, because a new overview width can change the columns even when the grid's
    // own size stays the same and no resize event follows.
    place();
}

int MetricTileGrid::columns() const {
    return dashboard_layout::tileColumns(m_overviewWidth);
}

double MetricTileGrid::aspectRatio() const {
    return dashboard_layout::tileAspectRatio(m_overviewWidth);
}

// Static and given the overview width as an argument, so that arrange() can measure a width the
// grid has not been told about yet. The formulas must stay the same as in place(), or the tiles
// would not fill the reserved height.
int MetricTileGrid::heightFor(int width, int overviewWidth, int tileCount) {
    const int cols = dashboard_layout::tileColumns(overviewWidth);
    // Rounds up, so that a partly filled row counts: 3 tiles in 2 columns give (3 + 1) / 2 = 2
    // rows. If such a tile is 156 high, the grid needs 2 * 156 + 12 = 324.
    const int rows = (tileCount + cols - 1) / cols;
    const double tileWidth = (width - kTileGap * (cols - 1)) / static_cast<double>(cols);
    const int tileHeight =
        static_cast<int>(std::round(tileWidth / dashboard_layout::tileAspectRatio(overviewWidth)));
    return rows * tileHeight + (rows - 1) * kTileGap;
}

int MetricTileGrid::heightForWidth(int width) const {
    return heightFor(width, m_overviewWidth, static_cast<int>(m_tiles.size()));
}

QSize MetricTileGrid::sizeHint() const {
    return QSize(480, heightForWidth(480));
}

void MetricTileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void MetricTileGrid::place() {
    const int cols = columns();
    const double tileWidth = (width() - kTileGap * (cols - 1)) / static_cast<double>(cols);
    const int tileHeight = static_cast<int>(std::round(tileWidth / aspectRatio()));
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int row = i / cols;
        const int col = i % cols;
        // Both edges are rounded from the exact position, so errors do not add up along the row.
        // In 3 columns at a width of 400 a tile is 125.33 wide: the edges are 0 to 125, 137 to 263
        // and 275 to 400, with both gaps at 12 and the last tile ending at the right edge.
        const int x = static_cast<int>(std::round(col * (tileWidth + kTileGap)));
        const int right = static_cast<int>(std::round(col * (tileWidth + kTileGap) + tileWidth));
        m_tiles[i]->setGeometry(x, row * (tileHeight + kTileGap), right - x, tileHeight);
    }
}

// --- Overview -----------------------------------------------------------------

DashboardOverview::DashboardOverview(DashboardHeader* header,
                                     DashboardPriceRemindersCard* reminders, QWidget* parent)
    : WidthLayoutWidget(parent), m_header(header), m_reminders(reminders) {
    setObjectName(QStringLiteral("dashboard-overview"));
    // The header and the card are passed in from outside and must not be null. Reparenting makes
    // them children of this widget, which then deletes them with itself and can position them in
    // its own coordinates.
    m_header->setParent(this);
    m_reminders->setParent(this);
    m_hero = new HeroCard(this);
    m_tiles = new MetricTileGrid(this);
}

bool DashboardOverview::isInTwoRows() const {
    return dashboard_layout::overviewInTwoRows(width());
}

// With `apply` false this only measures; with true it also moves the parts. Both runs take the
// same path, so the returned height belongs to the placement.
int DashboardOverview::arrange(int width, bool apply) const {
    if (apply)
        m_tiles->setOverviewWidth(width);
    if (dashboard_layout::overviewInTwoRows(width)) {
        // Header 6 parts and reminders 5; hero 5 parts and tiles 6; 16 apart.
        const int six = dashboard_layout::sixOfEleven(width);
        // The remainder and not a second rounded share, so six + 16 + five is exactly the width in
        // both rows. The wide part is on the left in the first row and on the right in the second.
        const int five = width - kRowGap - six;
        const int headerHeight = heightAt(m_header, six);
        const int remindersHeight = heightAt(m_reminders, five);
        // The second row starts below the taller of the two upper cards. Each part keeps its own
        // height and is not stretched to match its neighbour.
        const int y = qMax(headerHeight, remindersHeight) + kRowGap;
        const int heroHeight = heightAt(m_hero, five);
        const int tilesHeight = MetricTileGrid::heightFor(six, width);
        if (apply) {
            m_header->setGeometry(0, 0, six, headerHeight);
            m_reminders->setGeometry(six + kRowGap, 0, five, remindersHeight);
            m_hero->setGeometry(0, y, five, heroHeight);
            m_tiles->setGeometry(five + kRowGap, y, six, tilesHeight);
        }
        return y + qMax(heroHeight, tilesHeight);
    }
    int y = 0;
    // `y` is captured by reference and moves on even when nothing is applied, so it ends up as the
    // total height in both cases.
    const auto stack = [&](QWidget* part, int height, int gapAfter) {
        if (apply)
            part->setGeometry(0, y, width, height);
        y += height + gapAfter;
    };
    stack(m_header, heightAt(m_header, width), 24);
    stack(m_reminders, heightAt(m_reminders, width), 16);
    stack(m_hero, heightAt(m_hero, width), 16);
    // In one column the grid is as wide as the overview, hence the width twice. No gap follows, so
    // the height ends at the last tile.
    stack(m_tiles, MetricTileGrid::heightFor(width, width), 0);
    return y;
}

}  // namespace dorvane::app
