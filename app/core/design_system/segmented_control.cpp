/*
 * Draws a row of joined toggle buttons and keeps one index as the selection for all of them. The
 * control builds one button per label inside a strip, and the strip sits in a sideways scroll
 * area, so a wide row scrolls instead of shrinking. A click passes through choose(), which sets
 * the checked state of the whole row from the index and then calls the callback. The buttons hold
 * no selection rule of their own; each paints itself from its checked, hover and focus state and
 * its place in the row.
 */
#include "app/core/design_system/segmented_control.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "app/core/design_system/sideways_scroll_area.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {
constexpr int kHeight = 40;
constexpr int kPadding = 16;
}  // namespace

SegmentButton::SegmentButton(const QString& label, Position position, QWidget* parent)
    : QAbstractButton(parent), m_position(position) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QFont f = AppTheme::current().textTheme.labelLarge.font();
    setFont(f);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SegmentButton::sizeHint() const {
    // Text width plus 16 px on both sides, but at least 48: a 50 px label gives 82, a 10 px label
    // gives 48 rather than 42.
    return QSize(qMax(48, fontMetrics().horizontalAdvance(text()) + 2 * kPadding), kHeight);
}

void SegmentButton::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& s = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres, inside the widget. At a height
    // of 40 the rect is 39 high and the radius 19.5.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = r.height() / 2;
    const bool roundLeft = m_position == Position::Only || m_position == Position::First;
    const bool roundRight = m_position == Position::Only || m_position == Position::Last;
    QPainterPath path;
    path.moveTo(r.left() + (roundLeft ? radius : 0), r.top());
    path.lineTo(r.right() - (roundRight ? radius : 0), r.top());
    // The arc starts at the top (90 degrees) and runs clockwise to the bottom, where the bottom
    // edge takes over; the left arc goes on from 270 back to the top.
    if (roundRight)
        path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, r.height()), 90, -180);
    else
        path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left() + (roundLeft ? radius : 0), r.bottom());
    if (roundLeft)
        path.arcTo(QRectF(r.left(), r.top(), 2 * radius, r.height()), 270, -180);
    else
        path.lineTo(r.left(), r.top());
    path.closeSubpath();

    QColor fill = Qt::transparent;
    if (isChecked())
        fill = s.secondaryContainer;
    // Hover and focus replace the fill chosen above, mixing from the segment's own base colour.
    // Focus takes precedence when both apply.
    if (underMouse() || hasFocus())
        fill = blend(isChecked() ? s.secondaryContainer : theme.palette.surface, s.onSurface,
                     hasFocus() ? 0.12 : 0.08);
    painter.fillPath(path, fill);
    painter.setPen(QPen(s.outline, 1));
    painter.drawPath(path);
    painter.setPen(isChecked() ? s.onSecondaryContainer : s.onSurface);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

SegmentedControl::SegmentedControl(const QStringList& labels, int selected,
                                   std::function<void(int)> onSelected, QWidget* parent)
    : QWidget(parent), m_onSelected(std::move(onSelected)), m_selected(selected) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Scrolled by the wheel and by moving the focus; a bar would take room
    // from the segments.
    m_scroll = new SidewaysScrollArea(this);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        SegmentButton::Position position = SegmentButton::Position::Middle;
        // Tested first: a lone segment is also at index 0 and would otherwise be rounded on the
        // left side alone.
        if (labels.size() == 1)
            position = SegmentButton::Position::Only;
        else if (i == 0)
            position = SegmentButton::Position::First;
        else if (i == labels.size() - 1)
            position = SegmentButton::Position::Last;
        auto* segment = new SegmentButton(labels[i], position, row);
        segment->setChecked(i == selected);
        // The segment shows the control's selection, not its own toggling.
        connect(segment, &QAbstractButton::clicked, this, [this, i] { choose(i); });
        layout->addWidget(segment);
        m_segments.append(segment);
    }
    // The strip must have its layout by now, since setStrip() sets the size constraint on it.
    m_scroll->setStrip(row);
    outer->addWidget(m_scroll);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

QAbstractButton* SegmentedControl::segment(int index) const {
    return index >= 0 && index < m_segments.size() ? m_segments[index] : nullptr;
}

QSize SegmentedControl::sizeHint() const {
    return QSize(m_scroll->widget()->sizeHint().width(), height());
}

QSize SegmentedControl::minimumSizeHint() const {
    // Far less than the size hint, so a parent can make the control narrower than its row, which
    // then scrolls.
    return QSize(48, height());
}

void SegmentedControl::setLabels(const QStringList& labels) {
    // Stops at the shorter list: surplus labels are ignored, and segments without a new label keep
    // their old text.
    for (int i = 0; i < m_segments.size() && i < labels.size(); ++i) {
        m_segments[i]->setText(labels[i]);
        m_segments[i]->updateGeometry();
    }
    m_scroll->widget()->adjustSize();
    updateGeometry();
}

void SegmentedControl::setSelectedIndex(int index) {
    // An index outside the row is stored as it is and leaves no segment checked.
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(i == index);
}

void SegmentedControl::choose(int index) {
    // The click has already toggled the segment, so a click on the selected one has unchecked it;
    // this checks it again. It comes before the callback, which therefore sees the new
    // selectedIndex(). The callback also runs when the index is unchanged.
    setSelectedIndex(index);
    if (m_onSelected)
        m_onSelected(index);
}

}  // namespace dorvane::app
