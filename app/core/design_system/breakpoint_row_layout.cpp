/*
 * Measures and places its items with one and the same pass. heightForWidth runs arrange without
 * touching the items, setGeometry runs it again to move them, so the height promised and the
 * height used follow the same rules. Both size hints get their height this way too. The layout
 * owns the items it is given until takeAt hands them out.
 */
#include "app/core/design_system/breakpoint_row_layout.h"

#include <QWidget>

namespace dorvane::app {

// At least one column is kept, because arrange divides by the count.
BreakpointRowLayout::BreakpointRowLayout(int breakpoint, int columns, int spacing, QWidget* parent)
    : QLayout(parent), m_breakpoint(breakpoint), m_columns(qMax(1, columns)) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

// takeAt answers nullptr once the list is empty, which ends the loop. A widget's item does not own
// the widget, so the widgets stay with their parent.
BreakpointRowLayout::~BreakpointRowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void BreakpointRowLayout::addItem(QLayoutItem* item) {
    m_items.append(item);
    invalidate();
}

// An index out of range must answer nullptr: Qt walks a layout's items until it gets one.
QLayoutItem* BreakpointRowLayout::itemAt(int index) const {
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* BreakpointRowLayout::takeAt(int index) {
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

QSize BreakpointRowLayout::sizeHint() const {
    // Stacked, as the narrow form asks the least width.
    int width = 0;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            width = qMax(width, item->sizeHint().width());
    }
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    return QSize(width, heightForWidth(width));
}

QSize BreakpointRowLayout::minimumSize() const {
    // As narrow as the stacked form and as low as the side-by-side one: the
    // height that goes with a width comes from heightForWidth. A minimum
    // height of the stacked form would make a scrolling parent keep that
    // height at any width.
    int width = 0;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            width = qMax(width, item->minimumSize().width());
    }
    const QMargins m = contentsMargins();
    width += m.left() + m.right();
    // With a breakpoint of 600, no margins and a widest minimum of 200, the minimum is 200 wide
    // but its height is measured at 600.
    const int wide = qMax(width, m_breakpoint + m.left() + m.right());
    return QSize(width, heightForWidth(wide));
}

int BreakpointRowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

void BreakpointRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int BreakpointRowLayout::itemHeight(QLayoutItem* item, int width) {
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

int BreakpointRowLayout::arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    // The breakpoint is compared with the width inside the margins, which is why minimumSize adds
    // them to it.
    const bool wide = area.width() >= m_breakpoint;
    // Only a real placement may change the reported form; a mere height query for another width
    // must leave it alone.
    if (apply)
        const_cast<BreakpointRowLayout*>(this)->m_sideBySide = wide;
    const int columns = wide ? m_columns : 1;
    // 620 of width with three columns and a gap of 10 gives cells of 200, at 0, 210 and 420. A
    // remainder of the division stays empty on the right.
    const int cellWidth = qMax(0, (area.width() - gap * (columns - 1)) / columns);
    int y = area.top();
    int column = 0;
    int rowHeight = 0;
    bool any = false;
    for (QLayoutItem* item : m_items) {
        // A hidden item takes no cell, so those after it move up.
        if (item->isEmpty())
            continue;
        // A row is closed only when another item follows, so a full last row adds no gap below it.
        // Five items of height 40 in two columns, 10 apart, end with y at 100 and need 140.
        if (column == columns) {
            y += rowHeight + gap;
            column = 0;
            rowHeight = 0;
        }
        const int height = itemHeight(item, cellWidth);
        if (apply) {
            const int x = area.left() + column * (cellWidth + gap);
            item->setGeometry(QRect(x, y, cellWidth, height));
        }
        rowHeight = qMax(rowHeight, height);
        ++column;
        any = true;
    }
    const QMargins m = contentsMargins();
    return (any ? y - area.top() + rowHeight : 0) + m.top() + m.bottom();
}

}  // namespace dorvane::app
