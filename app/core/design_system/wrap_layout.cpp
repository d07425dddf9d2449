/*
 * Breaks a row of items into lines and stacks the lines downwards. One routine, arrange(), does
 * both the measuring and the placing, so the height promised by heightForWidth(), the number from
 * lineCount() and the positions set by setGeometry() come from the same breaks. The layout owns
 * the items in m_items until takeAt() hands one out.
 */
#include "app/core/design_system/wrap_layout.h"

#include <QWidget>
#include <algorithm>

namespace dorvane::app {

WrapLayout::WrapLayout(QWidget* parent, int spacing, int lineSpacing, Qt::Alignment alignment)
    : QLayout(parent),
      m_gap(spacing),
      m_lineGap(lineSpacing < 0 ? spacing : lineSpacing),
      m_alignment(alignment) {
    // Without this the layout would take its margins from the style.
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    // Has to happen in this destructor, since the base class can no longer reach these overrides;
    // takeAt(0) answers null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
}

QLayoutItem* WrapLayout::itemAt(int index) const {
    // Null past the end is how QLayout's callers, which count up from 0, learn that there are no
    // more items.
    return index >= 0 && index < m_items.size() ? m_items[index] : nullptr;
}

QLayoutItem* WrapLayout::takeAt(int index) {
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int WrapLayout::heightForWidth(int width) const {
    // The rectangle's height may be 0 because arrange() reads only its position and width.
    return arrange(QRect(0, 0, width, 0), false);
}

int WrapLayout::lineCount(int width) const {
    int lines = 0;
    arrange(QRect(0, 0, width, 0), false, &lines);
    return lines;
}

QSize WrapLayout::minimumSize() const {
    QSize size;
    // Enough for the widest and the tallest item, as each can stand on a line of its own.
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrapLayout::sizeHint() const {
    // One line of everything is what it would like best.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        // The gap goes before an item once there is width: 30, 40 and 20 with a gap of 8 give 30,
        // 78, then 106.
        width += item->sizeHint().width() + (width > 0 ? m_gap : 0);
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int WrapLayout::arrange(const QRect& rect, bool apply, int* lineCountOut) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Keeps item widths positive when the margins use up the whole rectangle.
    const int lineWidth = std::max(1, area.width());
    const auto sizeOf = [&](QLayoutItem* item) {
        QSize size = item->sizeHint();
        // An item wider than the whole line gets the line: a wrapping text
        // takes the height it needs there, anything else cuts itself.
        if (size.width() > lineWidth) {
            size.setWidth(lineWidth);
            if (item->hasHeightForWidth())
                size.setHeight(item->heightForWidth(lineWidth));
        }
        return size;
    };
    struct Line {
        QList<std::pair<QLayoutItem*, QSize>> items;
        int width = 0;
        int height = 0;
    };
    QList<Line> lines;
    Line current;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize size = sizeOf(item);
        // The first item of a line is taken whatever its width, so no line is ever empty. In 100
        // with a gap of 8, items of 40, 40 and 30 break before the third: 88 + 8 + 30 is 126.
        if (!current.items.isEmpty() && current.width + m_gap + size.width() > area.width()) {
            lines.append(current);
            current = Line();
        }
        current.width += (current.items.isEmpty() ? 0 : m_gap) + size.width();
        current.height = std::max(current.height, size.height());
        current.items.append({item, size});
    }
    if (!current.items.isEmpty())
        lines.append(current);
    if (lineCountOut)
        *lineCountOut = static_cast<int>(lines.size());

    int y = area.y();
    for (const Line& line : lines) {
        int x = area.x();
        if (m_alignment & Qt::AlignHCenter)
            x += std::max(0, (area.width() - line.width) / 2);
        else if (m_alignment & Qt::AlignRight)
            x += std::max(0, area.width() - line.width);
        for (const auto& [item, size] : line.items) {
            const int top =
                m_alignment & Qt::AlignVCenter ? y + (line.height - size.height()) / 2 : y;
            if (apply)
                item->setGeometry(QRect(QPoint(x, top), size));
            x += size.width() + m_gap;
        }
        y += line.height + m_lineGap;
    }
    // The loop adds a line gap after the last line as well, which is taken off here: two lines of
    // 20 with a gap of 8 leave y at 56 and use 48.
    const int used = lines.isEmpty() ? 0 : y - m_lineGap - area.y();
    const QMargins m = contentsMargins();
    return used + m.top() + m.bottom();
}

}  // namespace dorvane::app
