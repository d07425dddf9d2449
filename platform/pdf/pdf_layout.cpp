/*
 * Sizes and draws the building blocks of a page in two passes. Layout hands constraints down the
 * tree and brings sizes back up; painting then walks the same tree with absolute positions.
 * Painting relies on the sizes, and in Flex on the child offsets, that layout stored, so layout
 * must come first. Flex also divides a column at a page break into two new columns, which share
 * the child objects they take over.
 */
#include "platform/pdf/pdf_layout.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace dorvane::platform::pdf {

// ---------------------------------------------------------------- SizedBox

SizedBox::SizedBox(std::optional<double> width, std::optional<double> height, WidgetPtr child)
    : m_width(width), m_height(height), m_child(std::move(child)) {}

QSizeF SizedBox::performLayout(LayoutContext& context, const Constraints& constraints) {
    Constraints inner = constraints;
    // A given side pins minimum and maximum to one value, within the parent's limits, so the child
    // has no choice on that side.
    if (m_width)
        inner.minWidth = inner.maxWidth = constraints.constrainWidth(*m_width);
    if (m_height)
        inner.minHeight = inner.maxHeight = constraints.constrainHeight(*m_height);
    if (m_child)
        return m_child->layout(context, inner);
    // Without a child, a side that was not given falls back to its minimum.
    return {m_width.value_or(inner.minWidth), m_height.value_or(inner.minHeight)};
}

void SizedBox::paint(PaintContext& context, const QPointF& topLeft) const {
    if (m_child)
        m_child->paint(context, topLeft);
}

// ---------------------------------------------------------------- Expanded

Expanded::Expanded(WidgetPtr child, double flex) : m_child(std::move(child)), m_flex(flex) {}

// Flex sets the minimum and maximum along its main axis to the same share, so without a child this
// answers exactly that share and acts as free space.
QSizeF Expanded::performLayout(LayoutContext& context, const Constraints& constraints) {
    if (m_child)
        return m_child->layout(context, constraints);
    return {constraints.minWidth, constraints.minHeight};
}

void Expanded::paint(PaintContext& context, const QPointF& topLeft) const {
    if (m_child)
        m_child->paint(context, topLeft);
}

// ---------------------------------------------------------------- Flex

Flex::Flex(Axis axis, std::vector<WidgetPtr> children, MainAxisAlignment main,
           CrossAxisAlignment cross)
    : m_axis(axis), m_main(main), m_cross(cross) {
    // Null children are dropped here, which lets the loops elsewhere use each pointer untested.
    for (auto& child : children)
        if (child)
            m_children.push_back(std::move(child));
}

double Flex::mainOf(const QSizeF& s) const {
    return m_axis == Axis::horizontal ? s.width() : s.height();
}

double Flex::crossOf(const QSizeF& s) const {
    return m_axis == Axis::horizontal ? s.height() : s.width();
}

// Constraints take width before height, so a column has to swap the main and cross limits.
Constraints Flex::childConstraints(double mainMin, double mainMax, double crossMin,
                                   double crossMax) const {
    if (m_axis == Axis::horizontal)
        return {mainMin, mainMax, crossMin, crossMax};
    return {crossMin, crossMax, mainMin, mainMax};
}

// The order matters: children that are not Expanded are measured first, the Expanded ones share
// what is left, then the own size is settled, and only then can children be stretched and placed.
// With 300 available and children of 100 and 50, 150 remain; flex 1 and 2 get 50 and 100.
QSizeF Flex::performLayout(LayoutContext& context, const Constraints& constraints) {
    m_constraints = constraints;
    const bool horizontal = m_axis == Axis::horizontal;
    const double mainMax = horizontal ? constraints.maxWidth : constraints.maxHeight;
    const double crossMax = horizontal ? constraints.maxHeight : constraints.maxWidth;
    const bool mainBounded = std::isfinite(mainMax);
    const bool stretch = m_cross == CrossAxisAlignment::stretch && std::isfinite(crossMax);
    // Equal cross limits make children fill the cross axis in the first pass, when its extent is
    // known.
    const double crossMin = stretch ? crossMax : 0.0;

    double totalFlex = 0.0;
    double used = 0.0;
    for (const WidgetPtr& child : m_children) {
        if (auto* flex = dynamic_cast<Expanded*>(child.get())) {
            totalFlex += flex->flex();
            continue;
        }
        // A row hands each child what is still free so that long texts wrap
        // instead of running past the edge; a column lets children be tall.
        const double limit = horizontal && mainBounded ? std::max(0.0, mainMax - used) : kInfinity;
        used += mainOf(child->layout(context, childConstraints(0.0, limit, crossMin, crossMax)));
    }
    // An unbounded main axis has no remainder to share, so Expanded children get 0 there.
    const double free = mainBounded ? std::max(0.0, mainMax - used) : 0.0;
    for (const WidgetPtr& child : m_children) {
        if (auto* flex = dynamic_cast<Expanded*>(child.get())) {
            const double share = totalFlex > 0.0 ? free * flex->flex() / totalFlex : 0.0;
            used +=
                mainOf(child->layout(context, childConstraints(share, share, crossMin, crossMax)));
        }
    }
    double crossExtent = 0.0;
    for (const WidgetPtr& child : m_children)
        crossExtent = std::max(crossExtent, crossOf(child->size()));
    if (stretch)
        crossExtent = crossMax;

    // The whole main axis is claimed only when leftover room has to be placed. With start
    // alignment and no Expanded child the size shrinks to the children.
    const bool fillMain = mainBounded && (totalFlex > 0.0 || m_main != MainAxisAlignment::start);
    QSizeF wanted = horizontal ? QSizeF(fillMain ? mainMax : used, crossExtent)
                               : QSizeF(crossExtent, fillMain ? mainMax : used);
    const QSizeF size(constraints.constrainWidth(wanted.width()),
                      constraints.constrainHeight(wanted.height()));
    // The constraints may have changed the wanted extent; children are aligned against the final
    // one.
    crossExtent = crossOf(size);

    if (m_cross == CrossAxisAlignment::stretch && !stretch) {
        // Unbounded cross axis (a row in a table cell): stretch to the
        // tallest child once it is known.
        for (const WidgetPtr& child : m_children) {
            // Pins the main size to the one just measured, so the second layout changes the cross
            // size only and the sum in used still holds.
            const double main = mainOf(child->size());
            child->layout(context, childConstraints(main, main, crossExtent, crossExtent));
        }
    }

    // Children longer than the final size leave 0 here, not a negative number, so they start at
    // the leading edge and run over the far one.
    const double freeMain = std::max(0.0, mainOf(size) - used);
    double position = 0.0;
    double gap = 0.0;
    switch (m_main) {
        case MainAxisAlignment::start:
            break;
        case MainAxisAlignment::end:
            position = freeMain;
            break;
        case MainAxisAlignment::center:
            position = freeMain / 2.0;
            break;
        case MainAxisAlignment::spaceBetween:
            // Three children with 60 free get two gaps of 30. A single child has no gap, which
            // also avoids a division by zero.
            gap = m_children.size() > 1 ? freeMain / double(m_children.size() - 1) : 0.0;
            break;
    }
    // Layout can run more than once on one widget. Afterwards there is one offset for each child
    // at the same index, which paint and split depend on.
    m_offsets.clear();
    for (const WidgetPtr& child : m_children) {
        double cross = 0.0;
        if (m_cross == CrossAxisAlignment::center)
            cross = (crossExtent - crossOf(child->size())) / 2.0;
        else if (m_cross == CrossAxisAlignment::end)
            cross = crossExtent - crossOf(child->size());
        m_offsets.push_back(horizontal ? QPointF(position, cross) : QPointF(cross, position));
        position += mainOf(child->size()) + gap;
    }
    return size;
}

void Flex::paint(PaintContext& context, const QPointF& topLeft) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->paint(context, topLeft + m_offsets[i]);
}

// Other alignments and Expanded children tie positions to the full height, which a part of the
// column would not have.
bool Flex::canSplit() const {
    if (m_axis != Axis::vertical || m_main != MainAxisAlignment::start)
        return false;
    return std::none_of(m_children.begin(), m_children.end(), [](const WidgetPtr& child) {
        return dynamic_cast<Expanded*>(child.get()) != nullptr;
    });
}

// Uses the offsets and sizes of the last layout, so it must follow one. Children that fit go to
// the head. The first that does not is split if it can be, dropped if it is mere spacing, or else
// moved to the tail whole, and everything after it follows. The new columns have no offsets yet
// and need a layout of their own before they are painted.
std::pair<WidgetPtr, WidgetPtr> Flex::split(LayoutContext& context, const SplitRoom& room) const {
    if (!canSplit())
        return {nullptr, nullptr};
    std::vector<WidgetPtr> head;
    std::vector<WidgetPtr> tail;
    std::size_t i = 0;
    for (; i < m_children.size(); ++i) {
        const double top = m_offsets[i].y();
        const WidgetPtr& child = m_children[i];
        // With 100 available, three children of 40 end at 40, 80 and 120, so the third is the
        // first that does not fit. The tolerance absorbs rounding in the summed heights.
        if (top + child->size().height() <= room.available + kFitTolerance) {
            head.push_back(child);
            continue;
        }
        if (child->canSplit()) {
            // The child gets only the room below its own top: starting at 80 of 100, it has 20.
            auto [first, rest] = child->split(context, {room.available - top, room.pageHeight});
            if (first)
                head.push_back(first);
            if (rest)
                tail.push_back(rest);
        } else if (!child->isSpacer()) {
            tail.push_back(child);
        }
        // This child has been dealt with, so the loop below begins after it.
        ++i;
        break;
    }
    for (; i < m_children.size(); ++i)
        tail.push_back(m_children[i]);
    // Also reached when the only child past the limit is a spacer at the end, which needs no new
    // page.
    if (tail.empty())
        return {nullptr, nullptr};
    // Spacing separates neighbours and has no use beside a page break, so it is trimmed from the
    // foot of the head and the top of the tail. Either list can end up empty and then gives a null
    // part.
    while (!head.empty() && head.back()->isSpacer())
        head.pop_back();
    while (!tail.empty() && tail.front()->isSpacer())
        tail.erase(tail.begin());
    WidgetPtr first =
        head.empty() ? nullptr : std::make_shared<Flex>(m_axis, std::move(head), m_main, m_cross);
    WidgetPtr rest =
        tail.empty() ? nullptr : std::make_shared<Flex>(m_axis, std::move(tail), m_main, m_cross);
    return {first, rest};
}

// ---------------------------------------------------------------- Box

Box::Box(BoxStyle style, WidgetPtr child) : m_style(std::move(style)), m_child(std::move(child)) {}

// Layout and paint both use these insets, so the child is drawn where it was measured. A left
// padding of 4 with a left line of 2 gives 6. The outline adds nothing, so only padding keeps the
// child clear of it.
EdgeInsets Box::inner() const {
    EdgeInsets insets = m_style.padding;
    if (!m_style.leftLine.isNone())
        insets.left += m_style.leftLine.width;
    if (!m_style.topLine.isNone())
        insets.top += m_style.topLine.width;
    if (!m_style.bottomLine.isNone())
        insets.bottom += m_style.bottomLine.width;
    return insets;
}

QSizeF Box::performLayout(LayoutContext& context, const Constraints& constraints) {
    Constraints outer = constraints;
    // A given width wins over fullWidth. That one raises only the minimum, and is ignored in
    // unbounded width, where filling would mean an infinite size.
    if (m_style.width)
        outer.minWidth = outer.maxWidth = constraints.constrainWidth(*m_style.width);
    else if (m_style.fullWidth && constraints.hasBoundedWidth())
        outer.minWidth = constraints.maxWidth;
    if (m_style.height)
        outer.minHeight = outer.maxHeight = constraints.constrainHeight(*m_style.height);
    const EdgeInsets insets = inner();
    QSizeF content;
    if (m_child)
        content = m_child->layout(context, outer.deflate(insets));
    // The insets taken from the child's limits are added back: content 50 wide with 6 left and 4
    // right makes 60, within the outer limits.
    return {outer.constrainWidth(content.width() + insets.horizontal()),
            outer.constrainHeight(content.height() + insets.vertical())};
}

// Later steps cover earlier ones: fill, edge lines, outline, then the child on top.
void Box::paint(PaintContext& context, const QPointF& topLeft) const {
    QPainter& painter = context.painter();
    const QRectF rect(topLeft, size());
    if (m_style.fill.isValid() && m_style.fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_style.fill);
        if (m_style.radius > 0.0)
            painter.drawRoundedRect(rect, m_style.radius, m_style.radius);
        else
            painter.drawRect(rect);
    }
    // The edge lines are filled rectangles; a pen would add its own width around them.
    painter.setPen(Qt::NoPen);
    if (!m_style.leftLine.isNone()) {
        painter.setBrush(m_style.leftLine.color);
        painter.drawRect(QRectF(rect.left(), rect.top(), m_style.leftLine.width, rect.height()));
    }
    if (!m_style.topLine.isNone()) {
        painter.setBrush(m_style.topLine.color);
        painter.drawRect(QRectF(rect.left(), rect.top(), rect.width(), m_style.topLine.width));
    }
    if (!m_style.bottomLine.isNone()) {
        painter.setBrush(m_style.bottomLine.color);
        painter.drawRect(QRectF(rect.left(), rect.bottom() - m_style.bottomLine.width, rect.width(),
                                m_style.bottomLine.width));
    }
    if (!m_style.outline.isNone()) {
        // A pen is centred on its path, so the path moves in by half the width to keep the stroke
        // inside the box. With width 2 and radius 5, the path lies 1 inside with radius 4, and the
        // stroke's outer edge has radius 5 again.
        const double half = m_style.outline.width / 2.0;
        const QRectF edge = rect.adjusted(half, half, -half, -half);
        QPen pen(m_style.outline.color, m_style.outline.width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double radius = std::max(0.0, m_style.radius - half);
        if (radius > 0.0)
            painter.drawRoundedRect(edge, radius, radius);
        else
            painter.drawRect(edge);
    }
    if (m_child) {
        const EdgeInsets insets = inner();
        m_child->paint(context, topLeft + QPointF(insets.left, insets.top));
    }
}

// ---------------------------------------------------------------- ImageBox

ImageBox::ImageBox(PdfImage image) : m_image(std::move(image)) {}

QSizeF ImageBox::performLayout(LayoutContext&, const Constraints& constraints) {
    const QSizeF natural(m_image.pixelSize());
    // With both sides bounded the whole room is claimed, and paint centres the picture in it.
    if (constraints.hasBoundedWidth() && constraints.hasBoundedHeight())
        return {constraints.maxWidth, constraints.maxHeight};
    // Keeps the divisions below from meeting a zero side.
    if (natural.isEmpty())
        return {0.0, 0.0};
    if (constraints.hasBoundedWidth()) {
        // One pixel counts as one point, and with a single bounded side the image is not enlarged:
        // 400 x 200 in a width of 100 gives 100 x 50.
        const double w = std::min(constraints.maxWidth, natural.width());
        return {w, w * natural.height() / natural.width()};
    }
    if (constraints.hasBoundedHeight()) {
        const double h = std::min(constraints.maxHeight, natural.height());
        return {h * natural.width() / natural.height(), h};
    }
    return natural;
}

void ImageBox::paint(PaintContext& context, const QPointF& topLeft) const {
    const QImage& image = context.decoded(m_image);
    const QSizeF room = size();
    if (image.isNull() || room.isEmpty())
        return;
    // The smaller ratio fits both sides: 200 x 100 in a room of 100 x 100 gives min(0.5, 1), so
    // 100 x 50 is drawn with 25 free above and below. A ratio above 1 enlarges the image.
    const double scale = std::min(room.width() / image.width(), room.height() / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    const QPointF at = topLeft + QPointF((room.width() - drawn.width()) / 2.0,
                                         (room.height() - drawn.height()) / 2.0);
    QPainter& painter = context.painter();
    painter.setRenderHint(QPainter::LosslessImageRendering, m_image.lossless());
    painter.drawImage(QRectF(at, drawn), image);
    // The painter is shared, so lossless storage is switched on again for whatever is drawn next.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
}

// ---------------------------------------------------------------- HorizontalRule

HorizontalRule::HorizontalRule(Stroke stroke, double bandHeight)
    : m_stroke(std::move(stroke)), m_band(bandHeight) {}

// Unbounded width gives a rule of width 0. The band is at least as high as the line, so centring
// never moves the line above its top.
QSizeF HorizontalRule::performLayout(LayoutContext&, const Constraints& constraints) {
    return {constraints.hasBoundedWidth() ? constraints.maxWidth : 0.0,
            std::max(m_band, m_stroke.width)};
}

void HorizontalRule::paint(PaintContext& context, const QPointF& topLeft) const {
    if (m_stroke.isNone())
        return;
    QPainter& painter = context.painter();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_stroke.color);
    // A line of 2 in a band of 10 starts 4 below the top.
    const double y = topLeft.y() + (size().height() - m_stroke.width) / 2.0;
    painter.drawRect(QRectF(topLeft.x(), y, size().width(), m_stroke.width));
}

// ---------------------------------------------------------------- Painted

Painted::Painted(PaintFunction paint) : m_paint(std::move(paint)) {}

// Takes all the room offered; an unbounded side falls back to its minimum, since an infinite size
// could not be placed.
QSizeF Painted::performLayout(LayoutContext&, const Constraints& constraints) {
    return {constraints.hasBoundedWidth() ? constraints.maxWidth : constraints.minWidth,
            constraints.hasBoundedHeight() ? constraints.maxHeight : constraints.minHeight};
}

void Painted::paint(PaintContext& context, const QPointF& topLeft) const {
    QPainter& painter = context.painter();
    // The function may change the pen, transform or clipping; restoring keeps that from reaching
    // the widgets painted after it.
    painter.save();
    m_paint(painter, QRectF(topLeft, size()));
    painter.restore();
}

}  // namespace dorvane::platform::pdf
