#pragma once

#include <vector>

#include "platform/pdf/pdf_widget.h"

namespace dorvane::platform::pdf {

struct TableCell {
    WidgetPtr child;
    EdgeInsets padding;
    HorizontalAlign horizontal = HorizontalAlign::left;
    VerticalAlign vertical = VerticalAlign::top;
};

struct TableRow {
    std::vector<TableCell> cells;
    QColor fill;  // invalid: not filled
};

// Horizontal lines of a table; there are no vertical lines.
struct TableRules {
    Stroke betweenRows;  // under the header row and between body rows
    Stroke underLast;    // under the last row of each page's part
};

// A table across the full width, columns sized in proportion. Its header row
// is repeated at the top of every page the table continues on. Rows move to
// the next page whole; a row taller than a page is split between its lines.
// Each row is laid out once for a width: the parts a split makes keep the
// layout of the rows they take over, so a long table costs the same however
// many pages it runs over.
class Table : public Widget {
public:
    Table(std::vector<double> columnFlex, TableRow header, std::vector<TableRow> rows,
          TableRules rules);

    void paint(PaintContext& context, const QPointF& topLeft) const override;
    bool canSplit() const override { return true; }
    std::pair<WidgetPtr, WidgetPtr> split(LayoutContext& context,
                                          const SplitRoom& room) const override;

    std::size_t rowCount() const { return m_rows.size(); }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    struct RowBox {
        bool laidOut = false;
        double height = 0.0;
        std::vector<QSizeF> cells;
    };
    // A part of a split table: the rows with the layout they already have
    // (rows made by splitting a row have none yet).
    Table(const Table& whole, std::vector<TableRow> rows, std::vector<RowBox> boxes);
    RowBox layoutRow(LayoutContext& context, const TableRow& row) const;
    void paintRow(PaintContext& context, const TableRow& row, const RowBox& box,
                  const QPointF& at) const;
    // Splits one row at the given height; false when no line of it fits.
    bool splitRow(LayoutContext& context, const TableRow& row, double height, TableRow& head,
                  TableRow& tail) const;

    std::vector<double> m_flex;
    TableRow m_header;
    std::vector<TableRow> m_rows;
    TableRules m_rules;

    double m_layoutWidth = -1.0;  // the width the boxes below are for
    std::vector<double> m_columnWidths;
    RowBox m_headerBox;
    std::vector<RowBox> m_rowBoxes;  // one per row
};

}  // namespace dorvane::platform::pdf
