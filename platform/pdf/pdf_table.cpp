/*
 * Lays out a table in proportional columns, paints it, and cuts it in two where a page ends.
 * Layout turns the flex values into column widths and stores a box per row with its height and the
 * content size of its cells. Painting and splitting read these boxes, so layout() has to run
 * first. A split builds new tables that take over rows together with their boxes, and laying such
 * a part out at the same width measures only rows whose box is still empty.
 */
#include "platform/pdf/pdf_table.h"

#include <QPainter>
#include <algorithm>
#include <numeric>

namespace dorvane::platform::pdf {

// The box list is sized from m_rows because the parameter has already been moved from. This needs
// m_rows to stay declared before m_rowBoxes, as members are initialized in declaration order.
Table::Table(std::vector<double> columnFlex, TableRow header, std::vector<TableRow> rows,
             TableRules rules)
    : m_flex(std::move(columnFlex)),
      m_header(std::move(header)),
      m_rows(std::move(rows)),
      m_rules(std::move(rules)),
      m_rowBoxes(m_rows.size()) {}

// Taking over m_layoutWidth makes performLayout accept the copied columns and boxes as they are.
// The widget's own size() is not copied, so a part must be laid out before it is painted.
Table::Table(const Table& whole, std::vector<TableRow> rows, std::vector<RowBox> boxes)
    : m_flex(whole.m_flex),
      m_header(whole.m_header),
      m_rows(std::move(rows)),
      m_rules(whole.m_rules),
      m_layoutWidth(whole.m_layoutWidth),
      m_columnWidths(whole.m_columnWidths),
      m_headerBox(whole.m_headerBox),
      m_rowBoxes(std::move(boxes)) {}

Table::RowBox Table::layoutRow(LayoutContext& context, const TableRow& row) const {
    RowBox box;
    box.laidOut = true;
    for (std::size_t c = 0; c < m_columnWidths.size(); ++c) {
        if (c >= row.cells.size() || !row.cells[c].child) {
            // An entry goes in even for an absent or empty cell, because paintRow indexes
            // box.cells by column.
            box.cells.push_back({});
            continue;
        }
        const TableCell& cell = row.cells[c];
        const double inner = std::max(0.0, m_columnWidths[c] - cell.padding.horizontal());
        const QSizeF size = cell.child->layout(context, Constraints::loose(inner));
        box.cells.push_back(size);
        box.height = std::max(box.height, size.height() + cell.padding.vertical());
    }
    // A cell without a child still claims its padding: a row of empty cells with 3 above and 3
    // below is 6 high, not 0.
    for (std::size_t c = 0; c < row.cells.size() && c < m_columnWidths.size(); ++c)
        if (!row.cells[c].child)
            box.height = std::max(box.height, row.cells[c].padding.vertical());
    return box;
}

QSizeF Table::performLayout(LayoutContext& context, const Constraints& constraints) {
    const double width = constraints.hasBoundedWidth() ? constraints.maxWidth : 0.0;
    // The stored width starts at -1, so the first layout gets in here. A new width can wrap text
    // differently, which makes all measured heights stale.
    if (width != m_layoutWidth) {
        const double total = std::accumulate(m_flex.begin(), m_flex.end(), 0.0);
        m_columnWidths.clear();
        // Flex values 2, 1, 1 in a width of 400 give columns of 200, 100 and 100. A total of 0
        // gives zero widths instead of a division by zero.
        for (double flex : m_flex)
            m_columnWidths.push_back(total > 0.0 ? width * flex / total : 0.0);
        m_headerBox = {};
        m_rowBoxes.assign(m_rows.size(), RowBox{});
        m_layoutWidth = width;
    }
    if (!m_headerBox.laidOut)
        m_headerBox = layoutRow(context, m_header);
    double height = m_headerBox.height;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (!m_rowBoxes[r].laidOut)
            m_rowBoxes[r] = layoutRow(context, m_rows[r]);
        height += m_rowBoxes[r].height;
    }
    return {width, height};
}

void Table::paintRow(PaintContext& context, const TableRow& row, const RowBox& box,
                     const QPointF& at) const {
    QPainter& painter = context.painter();
    if (row.fill.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(row.fill);
        painter.drawRect(QRectF(at, QSizeF(size().width(), box.height)));
    }
    double x = at.x();
    for (std::size_t c = 0; c < m_columnWidths.size(); ++c) {
        const double columnWidth = m_columnWidths[c];
        if (c < row.cells.size() && row.cells[c].child) {
            const TableCell& cell = row.cells[c];
            const QSizeF content = box.cells[c];
            const double innerWidth = columnWidth - cell.padding.horizontal();
            const double innerHeight = box.height - cell.padding.vertical();
            // Content moves by the space left inside the padding: a column of 100 with 10 of
            // padding and content of 60 leaves 30, so right-aligned content shifts by 30 and
            // centred content by 15.
            double dx = 0.0;
            if (cell.horizontal == HorizontalAlign::right)
                dx = innerWidth - content.width();
            else if (cell.horizontal == HorizontalAlign::center)
                dx = (innerWidth - content.width()) / 2.0;
            double dy = 0.0;
            if (cell.vertical == VerticalAlign::bottom)
                dy = innerHeight - content.height();
            else if (cell.vertical == VerticalAlign::center)
                dy = (innerHeight - content.height()) / 2.0;
            cell.child->paint(context,
                              QPointF(x + cell.padding.left + dx, at.y() + cell.padding.top + dy));
        }
        x += columnWidth;
    }
}

void Table::paint(PaintContext& context, const QPointF& topLeft) const {
    QPainter& painter = context.painter();
    auto rule = [&](const Stroke& stroke, double y) {
        if (stroke.isNone())
            return;
        painter.setPen(Qt::NoPen);
        painter.setBrush(stroke.color);
        painter.drawRect(QRectF(topLeft.x(), y - stroke.width / 2.0, size().width(), stroke.width));
    };
    double y = topLeft.y();
    paintRow(context, m_header, m_headerBox, QPointF(topLeft.x(), y));
    y += m_headerBox.height;
    // Collected now and drawn after all rows, since the next row's fill would cover the lower half
    // of a line drawn earlier.
    std::vector<double> boundaries;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        boundaries.push_back(y);
        paintRow(context, m_rows[r], m_rowBoxes[r], QPointF(topLeft.x(), y));
        y += m_rowBoxes[r].height;
    }
    // Lines over the fills: under the header and between rows, then the
    // closing line under the last row.
    for (double boundary : boundaries)
        rule(m_rules.betweenRows, boundary);
    rule(m_rules.underLast, y);
}

bool Table::splitRow(LayoutContext& context, const TableRow& row, double height, TableRow& head,
                     TableRow& tail) const {
    head = TableRow{{}, row.fill};
    tail = TableRow{{}, row.fill};
    bool anything = false;
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        const TableCell& cell = row.cells[c];
        TableCell first{nullptr, cell.padding, cell.horizontal, cell.vertical};
        TableCell rest{nullptr, cell.padding, cell.horizontal, cell.vertical};
        if (cell.child) {
            const double room = height - cell.padding.vertical();
            if (cell.child->size().height() <= room + kFitTolerance) {
                first.child = cell.child;
            } else if (cell.child->canSplit() && room > 0.0) {
                // The room is passed as the page height too, so a table inside the cell weighs its
                // rows against this room and not against the real page.
                auto [a, b] = cell.child->split(context, {room, room});
                first.child = a;
                rest.child = b;
            } else {
                rest.child = cell.child;
            }
            if (first.child)
                anything = true;
        }
        head.cells.push_back(first);
        tail.cells.push_back(rest);
    }
    return anything;
}

std::pair<WidgetPtr, WidgetPtr> Table::split(LayoutContext& context, const SplitRoom& room) const {
    double used = m_headerBox.height;
    std::vector<TableRow> head, tail;
    std::vector<RowBox> headBoxes, tailBoxes;
    std::size_t r = 0;
    for (; r < m_rows.size(); ++r) {
        const double rowHeight = m_rowBoxes[r].height;
        // With 100 available, a header of 20 and rows of 30, two rows bring used to 80; the third
        // would need 110 and stays out.
        if (used + rowHeight <= room.available + kFitTolerance) {
            head.push_back(m_rows[r]);
            headBoxes.push_back(m_rowBoxes[r]);
            used += rowHeight;
            continue;
        }
        // A row that would fit on a page of its own moves there whole; a
        // taller one is split here, between lines of its cells.
        if (m_headerBox.height + rowHeight > room.pageHeight + kFitTolerance) {
            TableRow first, rest;
            // On failure both pieces are dropped and r stays, so the loop below carries the row
            // over whole. On success the pieces get empty boxes, to be measured at the next
            // layout, and ++r keeps the original row out of the tail.
            if (splitRow(context, m_rows[r], room.available - used, first, rest)) {
                head.push_back(std::move(first));
                headBoxes.emplace_back();
                tail.push_back(std::move(rest));
                tailBoxes.emplace_back();
                ++r;
            }
        }
        break;
    }
    for (; r < m_rows.size(); ++r) {
        tail.push_back(m_rows[r]);
        tailBoxes.push_back(m_rowBoxes[r]);
    }
    if (tail.empty())
        return {nullptr, nullptr};
    // When no row fits, the first part is null, so a header is not left alone at the foot of a
    // page. Plain new is used because make_shared cannot reach the private constructor.
    WidgetPtr first =
        head.empty() ? nullptr : WidgetPtr(new Table(*this, std::move(head), std::move(headBoxes)));
    return {first, WidgetPtr(new Table(*this, std::move(tail), std::move(tailBoxes)))};
}

}  // namespace dorvane::platform::pdf
