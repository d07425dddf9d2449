/*
 * Shows three clickable tiles with reminder counts, in a grid that changes its columns with the
 * width. Summary does the counting through countReminders() and places the tiles; each SummaryTile
 * measures and paints itself and animates its highlight. A click just calls the filter callback,
 * and the highlight moves when setFilter() is called. Heights depend on widths: the wrapped label
 * sets a tile's height, the tallest tile sets the row height, and the rows add up to the height
 * reported to the layout above.
 */
#include "app/features/price_reminders/presentation/summary.h"

#include <QPainter>
#include <QResizeEvent>
#include <QVariantAnimation>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// Measuring and painting share these values. A tile painted with other numbers than
// heightForWidth() used would cut off its text.
constexpr int kPadding = 16;
constexpr int kIconBox = 44;
constexpr int kIconGap = 12;
constexpr int kLabelLines = 2;

const QColor kPendingColor(0x0F9F75);
const QColor kCompletedColor(0x15803D);
const QColor kUrgentColor(0xB42318);

}  // namespace

Summary::Summary(const QList<PriceReminder>& reminders, ReminderFilter filter,
                 std::function<void(ReminderFilter)> onFilterSelected, QWidget* parent)
    : QWidget(parent), m_onFilterSelected(std::move(onFilterSelected)) {
    setObjectName(QStringLiteral("price-reminders-summary"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    // Makes a click handler for one filter. It looks at m_onFilterSelected at the time of the
    // click and does nothing if that is empty.
    auto select = [this](ReminderFilter f) {
        return [this, f] {
            if (m_onFilterSelected)
                m_onFilterSelected(f);
        };
    };
    // The tiles start with "0" and no highlight; setReminders() and setFilter() at the end of the
    // constructor bring the real state.
    m_pending = new SummaryTile(texts.priceReminderTilePending(), QStringLiteral("0"),
                                QStringLiteral("pending_actions"), kPendingColor,
                                select(ReminderFilter::pending), false, this);
    m_pending->setObjectName(QStringLiteral("pending-jobs-card"));
    m_completed = new SummaryTile(texts.priceReminderTileCompleted(), QStringLiteral("0"),
                                  QStringLiteral("task_alt"), kCompletedColor,
                                  select(ReminderFilter::completed), false, this);
    m_completed->setObjectName(QStringLiteral("completed-jobs-card"));
    // The urgent tile is never the highlighted one: it leads to the open list.
    m_urgent = new SummaryTile(texts.priceReminderTileUrgent(), QStringLiteral("0"),
                               QStringLiteral("priority_high"), kUrgentColor,
                               select(ReminderFilter::pending), false, this);
    m_urgent->setObjectName(QStringLiteral("urgent-jobs-card"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setReminders(reminders);
    setFilter(filter);
}

void Summary::setReminders(const QList<PriceReminder>& reminders) {
    const ReminderCounts counts = countReminders(reminders);
    m_pending->setValue(QString::number(counts.pending));
    m_completed->setValue(QString::number(counts.completed));
    m_urgent->setValue(QString::number(counts.urgent));
}

// When the urgent tile's click comes back through here as the pending filter, it is the pending
// tile that lights up.
void Summary::setFilter(ReminderFilter filter) {
    m_pending->setSelected(filter == ReminderFilter::pending);
    m_completed->setSelected(filter == ReminderFilter::completed);
    m_urgent->setSelected(false);
}

// The counts stay as they are. A translated label may need another number of lines, so the height
// is announced as changed.
void Summary::retranslate() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_pending->setLabel(texts.priceReminderTilePending());
    m_completed->setLabel(texts.priceReminderTileCompleted());
    m_urgent->setLabel(texts.priceReminderTileUrgent());
    updateGeometry();
}

// The limits belong to the wider form: 359 gives one column, 360 and 699 give two, 700 gives
// three.
int Summary::columnsFor(int width) {
    if (width < 360)
        return 1;
    if (width < 700)
        return 2;
    return 3;
}

// Fills the grid row by row. If the gap were 12, a width of 500 would give two columns of (500 -
// 12) / 2 = 244: the second tile starts at 256 and the third goes to the left of the next row. The
// division rounds down, so at most columns - 1 pixels stay free at the right.
QList<QRect> Summary::tileRects(int width, int rowHeight) {
    const int columns = columnsFor(width);
    const int tileWidth = (width - kGap * (columns - 1)) / columns;
    QList<QRect> rects;
    for (int i = 0; i < 3; ++i) {
        const int row = i / columns;
        const int column = i % columns;
        rects << QRect(column * (tileWidth + kGap), row * (rowHeight + kGap), tileWidth, rowHeight);
    }
    return rects;
}

// The tile width has to be computed as in tileRects(), or the labels would be measured at a width
// they do not get. The tallest tile decides, so all rows are equally high.
int Summary::rowHeightFor(int width) const {
    const int columns = columnsFor(width);
    const int tileWidth = (width - kGap * (columns - 1)) / columns;
    int height = 0;
    for (const SummaryTile* tile : {m_pending, m_completed, m_urgent})
        height = qMax(height, tile->heightForWidth(tileWidth));
    return height;
}

int Summary::heightForWidth(int width) const {
    // Rounds up to whole rows: for two columns (3 + 2 - 1) / 2 = 2, for one column 3, for three
    // columns 5 / 3 = 1.
    const int rows = (3 + columnsFor(width) - 1) / columnsFor(width);
    return rows * rowHeightFor(width) + (rows - 1) * kGap;
}

QSize Summary::sizeHint() const {
    // Wide enough for three columns, so the preferred height is that of a single row.
    const int width = 720;
    return QSize(width, heightForWidth(width));
}

QSize Summary::minimumSizeHint() const {
    // The least width is 0, which lets the grid shrink down to one column. Before the first layout
    // the width may be 0 too, and qMax() keeps the measuring above that.
    return QSize(0, heightForWidth(qMax(width(), 1)));
}

void Summary::resizeEvent(QResizeEvent* event) {
    // The least height is the height at the present width: a new width is
    // a new least height, which the layout above must hear of even when
    // the height it gave already fits (else it keeps the one measured at
    // the width the widget had before it was placed, three rows tall).
    if (event->oldSize().width() != width())
        updateGeometry();
    // The tiles are placed at every resize, also when only the height has changed.
    place();
}

void Summary::place() {
    const QList<QRect> rects = tileRects(width(), rowHeightFor(width()));
    m_pending->setGeometry(rects[0]);
    m_completed->setGeometry(rects[1]);
    m_urgent->setGeometry(rects[2]);
    // The height given may still belong to another width; the layout is then asked to measure once
    // more.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

SummaryTile::SummaryTile(const QString& label, const QString& value, const QString& icon,
                         const QColor& color, std::function<void()> onTap, bool selected,
                         QWidget* parent)
    : QAbstractButton(parent),
      m_label(label),
      m_value(value),
      m_icon(icon),
      m_color(color),
      m_selected(selected),
      m_highlight(selected ? 1 : 0),
      m_animation(new QVariantAnimation(this)) {
    // A tile created as selected has m_highlight at 1 from the start, so it appears in its final
    // state without an animation.
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
    m_animation->setDuration(kHighlightMs);
    // The animation only moves m_highlight between 0 and 1 and asks for a repaint; border and fill
    // are derived from it in paintEvent().
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_highlight = v.toDouble();
        update();
    });
    // clicked is sent for the mouse and for the space key alike, so a focused tile works from the
    // keyboard. The callback lives in the connection, not in a member.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// A repaint is enough: the value is drawn on one line, and heightForWidth() does not depend on it.
// setLabel() differs, as a label may wrap.
void SummaryTile::setValue(const QString& value) {
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void SummaryTile::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void SummaryTile::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation->stop();
    const double target = selected ? 1 : 0;
    // A tile that is not visible, or one with animations turned off, jumps to the end state. This
    // also covers the first setFilter() from the constructor.
    if (!AppPageTransitionsBuilder::animationsEnabled() || !isVisible()) {
        m_highlight = target;
        update();
        return;
    }
    // Starting from the present highlight avoids a jump when the choice changes midway: a tile at
    // 0.6 that is deselected fades from 0.6 to 0.
    m_animation->setStartValue(m_highlight);
    m_animation->setEndValue(target);
    m_animation->start();
}

QFont SummaryTile::valueFont() const {
    return AppTheme::current().textTheme.headlineSmall.withWeight(700).font();
}

QFont SummaryTile::labelFont() const {
    return AppTheme::current().textTheme.bodyMedium.font();
}

// Only the left edge and the width count; the height is left at 0. A tile 220 wide has its text at
// 16 + 44 + 12 = 72 and 220 - 72 - 16 = 132 for it. The least width of 1 keeps clampText() from
// getting zero or less.
QRect SummaryTile::textArea(int width) const {
    const int left = kPadding + kIconBox + kIconGap;
    return QRect(left, kPadding, qMax(1, width - left - kPadding), 0);
}

int SummaryTile::heightForWidth(int width) const {
    const int labelLines =
        qMax(1, static_cast<int>(
                    clampText(m_label, labelFont(), textArea(width).width(), kLabelLines).size()));
    // With line spacings of 32 and 20, a two-line label gives 32 + 2 + 40 = 74 and a tile of 106.
    // Text lower than the icon's square of 44 does not count, so a tile is at least 76 high.
    const int text = QFontMetrics(valueFont()).lineSpacing() + 2 +
                     labelLines * QFontMetrics(labelFont()).lineSpacing();
    return 2 * kPadding + qMax(kIconBox, text);
}

QSize SummaryTile::sizeHint() const {
    return QSize(220, heightForWidth(220));
}

void SummaryTile::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = m_highlight;
    // The border grows from 1 to 1.5 with the highlight. A pen is centred on its line, so the
    // frame is moved in by half the width to keep the outer half from being cut off.
    const double borderWidth = 1 + 0.5 * h;
    const QRectF frame = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                                 -borderWidth / 2);
    painter.setPen(QPen(blend(theme.palette.divider, m_color, h), borderWidth));
    QColor fill = withOpacity(m_color, 0.06 * h);
    // Focus counts before hover when both apply: a selected tile has 0.06 + 0.08 = 0.14 with focus
    // and 0.10 with the mouse alone.
    if (underMouse() || hasFocus())
        fill = withOpacity(m_color, 0.06 * h + (hasFocus() ? 0.08 : 0.04));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 16, 16);

    // The icon on its tinted square, level with the text's middle.
    const QRect text = textArea(width());
    const QFontMetrics valueMetrics(valueFont());
    const QFontMetrics labelMetrics(labelFont());
    // The same label, font, width and limit as in heightForWidth(), so as many lines are drawn as
    // were measured.
    const QStringList lines = clampText(m_label, labelFont(), text.width(), kLabelLines);
    const int textHeight = valueMetrics.lineSpacing() + 2 +
                           qMax(1, static_cast<int>(lines.size())) * labelMetrics.lineSpacing();
    const int contentHeight = qMax(kIconBox, textHeight);
    // A tile may be higher than its own content, as the row takes the height of the tallest; the
    // content is then centred.
    const int top = (height() - contentHeight) / 2;
    const QRectF iconBox(kPadding, top + (contentHeight - kIconBox) / 2.0, kIconBox, kIconBox);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(m_color, 0.10));
    painter.drawRoundedRect(iconBox, 12, 12);
    AppIcons::paint(painter, m_icon, iconBox, 24, m_color);

    // Text lower than the icon's square is centred beside it. Otherwise the difference is zero and
    // the text starts at the top of the content.
    int y = top + (contentHeight - textHeight) / 2;
    painter.setPen(theme.palette.ink);
    painter.setFont(valueFont());
    painter.drawText(QRect(text.left(), y, text.width(), valueMetrics.lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter, m_value);
    y += valueMetrics.lineSpacing() + 2;
    painter.setPen(theme.palette.muted);
    painter.setFont(labelFont());
    // The lines are already broken to the width, so each is drawn by itself without further
    // wrapping.
    for (const QString& line : lines) {
        painter.drawText(QRect(text.left(), y, text.width(), labelMetrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += labelMetrics.lineSpacing();
    }
}

}  // namespace dorvane::app
