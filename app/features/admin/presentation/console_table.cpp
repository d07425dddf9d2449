/*
 * Shows rows of ConsoleCell values in a table that is as tall as its content, leaving vertical
 * scrolling to the page around it. Rows go from the card to the table to the model, which evens
 * out their length and resets the view; the table then recomputes its column widths and height in
 * fit(). Painting goes the other way: the delegate fetches each cell from the model and draws it
 * by kind. Model, delegate and table share one set of columns, fixed at construction. The card
 * around them swaps the table for an empty state when there are no rows.
 */
#include "app/features/admin/presentation/console_table.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/clamped_text.h"
#include "app/features/admin/presentation/console_style.h"

namespace dorvane::app {

namespace {

// Used both for the header's fixed height and in the height sum of fit(), so the two cannot drift
// apart.
constexpr int kHeaderHeight = 48;
// Shared by the delegate and the header's style sheet, which keeps the column titles in line with
// the cell texts.
constexpr int kCellPadding = 16;
constexpr int kAvatar = 36;

// Draws the console's cells: one, two or three short blocks of text, an
// icon, a letter circle or a pill, vertically centred.
class ConsoleCellDelegate : public QStyledItemDelegate {
public:
    // The delegate reads cells from this model directly, not through index.data(), so the view
    // must show this very model: with a sorting or filtering proxy the row numbers would no longer
    // match.
    ConsoleCellDelegate(ConsoleTableModel* model, QObject* parent)
        : QStyledItemDelegate(parent), m_model(model) {}

    // The base class's paint() is not called, so selection, hover and focus are not drawn. The
    // painter is shared between cells, hence the save and restore around the changes.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const ConsoleCell& cell = m_model->cell(index.row(), index.column());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The line under each row.
        painter->setPen(QPen(console::kDivider, 1));
        // Drawn over the full cell, before the padding is taken off, so the pieces of neighbouring
        // columns join into one line.
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const QRect area = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
        switch (cell.kind) {
            case ConsoleCell::Kind::text:
                drawBlock(painter, area, cell);
                break;
            case ConsoleCell::Kind::avatar:
                drawAvatar(painter, area, cell);
                break;
            case ConsoleCell::Kind::action:
                drawAction(painter, area, cell);
                break;
            case ConsoleCell::Kind::badge:
                drawBadge(painter, area, cell);
                break;
        }
        painter->restore();
    }

private:
    static QFont primaryFont(const ConsoleCell& cell) {
        return console::font(14, cell.bold ? QFont::Bold : QFont::Normal);
    }

    // The primary over the secondary, centred as a block in `area`.
    static void drawBlock(QPainter* painter, const QRect& area, const ConsoleCell& cell) {
        // With line spacings of 16 and 14, one line of each gives 16 + 3 + 14 = 33, which in a row
        // of 64 starts 15 px down. A block taller than the row starts above it, so the row height
        // has to suit the most lines its cells may ask for.
        const QFont primary = primaryFont(cell);
        const QFont secondary = console::font(12);
        const QStringList top = clampText(cell.primary, primary, area.width(), cell.primaryLines);
        const QStringList bottom =
            clampText(cell.secondary, secondary, area.width(), cell.secondaryLines);
        const int topLine = QFontMetrics(primary).lineSpacing();
        const int bottomLine = QFontMetrics(secondary).lineSpacing();
        // Without a secondary text the gap goes too; otherwise a lone primary would sit slightly
        // too high.
        const int gap = bottom.isEmpty() ? 0 : 3;
        const int height = static_cast<int>(top.size()) * topLine + gap +
                           static_cast<int>(bottom.size()) * bottomLine;
        int y = area.top() + (area.height() - height) / 2;
        painter->setFont(primary);
        painter->setPen(console::kInk);
        for (const QString& line : top) {
            painter->drawText(QRect(area.left(), y, area.width(), topLine),
                              Qt::AlignLeft | Qt::AlignVCenter, line);
            y += topLine;
        }
        y += gap;
        painter->setFont(secondary);
        painter->setPen(console::kMuted);
        for (const QString& line : bottom) {
            painter->drawText(QRect(area.left(), y, area.width(), bottomLine),
                              Qt::AlignLeft | Qt::AlignVCenter, line);
            y += bottomLine;
        }
    }

    static void drawAvatar(QPainter* painter, const QRect& area, const ConsoleCell& cell) {
        // center() gives a whole pixel, and the added half moves to the middle of that pixel. In a
        // row 65 high it is 32, so the circle runs from 14.5 to 50.5 with equal room above and
        // below.
        const QRectF circle(area.left(), area.center().y() - kAvatar / 2.0 + 0.5, kAvatar, kAvatar);
        QColor tint = console::kAccent;
        tint.setAlphaF(0.12f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawEllipse(circle);
        painter->setPen(console::kAccent);
        painter->setFont(console::font(15, QFont::Bold));
        painter->drawText(circle, Qt::AlignCenter, cell.letter);
        // The text starts 48 px in, after the 36 px circle and a gap of 12, and is clamped to the
        // narrower area. Whether the primary is bold still depends on cell.bold.
        drawBlock(painter, area.adjusted(kAvatar + 12, 0, 0, 0), cell);
    }

    static void drawAction(QPainter* painter, const QRect& area, const ConsoleCell& cell) {
        constexpr int icon = 20;
        AppIcons::paint(*painter, cell.icon,
                        QRectF(area.left(), area.center().y() - icon / 2.0 + 0.5, icon, icon), icon,
                        console::kAccent);
        // drawBlock() sets its own font and pen, and draws a secondary text here too if the cell
        // has one.
        drawBlock(painter, area.adjusted(icon + 8, 0, 0, 0), cell);
    }

    static void drawBadge(QPainter* painter, const QRect& area, const ConsoleCell& cell) {
        const QFont font = console::font(12, QFont::Bold);
        const QFontMetricsF metrics(font);
        // Rounded up and a pixel more: a text measured to the pixel may
        // still not fit its own width once drawn.
        const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(cell.primary))) + 1;
        // The 20 is 10 px of padding on each side. A text 41.3 wide counts as 43 and makes a pill
        // of 63; in an area of 50 the pill stops at 50 and the text is elided to 30. The secondary
        // text is not drawn for a badge.
        const int width = qMin(area.width(), text + 20);
        const QRectF pill(area.left(), area.center().y() - 13 + 0.5, width, 26);
        painter->setPen(Qt::NoPen);
        painter->setBrush(cell.badgeBackground);
        // A radius of half the 26 px height makes the ends full half circles.
        painter->drawRoundedRect(pill, 13, 13);
        painter->setPen(cell.badgeText);
        painter->setFont(font);
        painter->drawText(pill.adjusted(10, 0, -10, 0), Qt::AlignCenter,
                          metrics.elidedText(cell.primary, Qt::ElideRight, width - 20));
    }

    ConsoleTableModel* m_model;
};

}  // namespace

ConsoleTableModel::ConsoleTableModel(QList<ConsoleColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

// Replaces all rows inside a model reset, so views drop what they knew of the old ones. Each row
// is brought to the number of columns: missing cells become empty text cells and surplus ones are
// dropped. cell() indexes without a check and relies on this.
void ConsoleTableModel::setRows(QList<QList<ConsoleCell>> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    for (QList<ConsoleCell>& row : m_rows)
        row.resize(m_columns.size());
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int ConsoleTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ConsoleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// Only the text roles are answered, since the delegate takes fonts, colours and icons from the
// cell itself. A badge's secondary text appears here although it is not painted.
QVariant ConsoleTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const ConsoleCell& c = cell(index.row(), index.column());
    return c.secondary.isEmpty() ? c.primary : c.primary + QLatin1Char('\n') + c.secondary;
}

// Other roles get nothing, which leaves the alignment and font to the defaults set on the header
// view.
QVariant ConsoleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns[section].title;
}

ConsoleTable::ConsoleTable(QList<ConsoleColumn> columns, int rowHeight, QWidget* parent)
    : QTableView(parent),
      m_model(new ConsoleTableModel(std::move(columns), this)),
      m_rowHeight(rowHeight) {
    setModel(m_model);
    // The view does not take ownership of a delegate; the parent passed here is what deletes it.
    setItemDelegate(new ConsoleCellDelegate(m_model, this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // The delegate draws the row lines, so the view's own grid would double them.
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    // fit() makes the table tall enough for all its rows, so there is nothing to scroll
    // vertically.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Has to equal m_rowHeight, from which fit() computes the total height; the fixed resize mode
    // keeps rows from departing from it.
    verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFixedHeight(kHeaderHeight);
    header->setFont(console::font(13, QFont::DemiBold));
    // The first arg() call fills %1 to %4 with the colours and leaves %5 for the second, which
    // takes the number.
    setStyleSheet(QStringLiteral("QTableView { background: %1; border: none; }"
                                 "QHeaderView { background: %2; border: none; }"
                                 "QHeaderView::section { background: %2; color: %3; border: none;"
                                 " border-bottom: 1px solid %4; padding: 0px %5px; }")
                      .arg(console::kSurface.name(), console::kTableHeader.name(),
                           console::kMuted.name(), console::kDivider.name())
                      .arg(kCellPadding));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Gives the table its header-only height before any rows arrive.
    fit();
}

// The model goes first, because fit() reads the new row count from it.
void ConsoleTable::setRows(QList<QList<ConsoleCell>> rows) {
    m_model->setRows(std::move(rows));
    fit();
}

int ConsoleTable::rows() const {
    return m_model->rowCount();
}

const ConsoleCell& ConsoleTable::cell(int row, int column) const {
    return m_model->cell(row, column);
}

// Two cells read as "Ada | Open"; a secondary text adds a line break within its cell. A row out of
// range gives empty texts between the separators, as its indexes are invalid.
QString ConsoleTable::rowText(int row) const {
    QStringList cells;
    for (int column = 0; column < m_model->columnCount(); ++column)
        cells << m_model->data(m_model->index(row, column)).toString();
    return cells.join(QStringLiteral(" | "));
}

// The scroll bar policy doubles as the flag, so the answer is as of the last fit().
bool ConsoleTable::scrollsSideways() const {
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

// Sums the configured widths, not the current ones, which may include the extra room given to the
// last column.
int ConsoleTable::columnsWidth() const {
    int total = 0;
    for (const ConsoleColumn& column : m_model->columns())
        total += column.width;
    return total;
}

// height() is the value fit() has fixed, so the hint follows the number of rows.
QSize ConsoleTable::sizeHint() const {
    return QSize(columnsWidth(), height());
}

// Zero width allows a layout to make the table narrower than its columns, which is when sideways
// scrolling starts.
QSize ConsoleTable::minimumSizeHint() const {
    return QSize(0, height());
}

void ConsoleTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fit();
}

// Columns of 200, 120 and 120 need 440. At a width of 600 the last one grows by 160 to 280; at 400
// all keep their width and the scroll bar appears. Three rows of 64 make the height 48 + 192 =
// 240, plus the bar if there is one.
void ConsoleTable::fit() {
    // Every column at its width; the last one takes what is left over.
    const QList<ConsoleColumn>& columns = m_model->columns();
    // The widget's own width serves as the room, since there is neither a frame nor a vertical
    // scroll bar to take some of it.
    const int room = width();
    const int extra = qMax(0, room - columnsWidth());
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns[i].width + (i == columns.size() - 1 ? extra : 0));
    const bool sideways = columnsWidth() > room;
    const Qt::ScrollBarPolicy policy = sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontalScrollBarPolicy() != policy)
        setHorizontalScrollBarPolicy(policy);
    // The bar lies inside the table's height, so without this it would cover part of the last row.
    const int bar = sideways ? horizontalScrollBar()->sizeHint().height() : 0;
    const int height = kHeaderHeight + m_model->rowCount() * m_rowHeight + bar;
    // Fixing the height causes another resize and so another fit(); the check ends that once
    // nothing changes. The maximum is compared too, because the height may already match without
    // being fixed.
    if (this->height() != height || maximumHeight() != height)
        setFixedHeight(height);
}

ConsoleTableCard::ConsoleTableCard(QList<ConsoleColumn> columns, int rowHeight,
                                   const QString& emptyIcon, const QString& emptyText,
                                   QWidget* parent)
    : ConsolePanel(parent) {
    auto* column = new QVBoxLayout(this);
    // No side margins, so the header tint and row lines reach the card's edges; the 8 px below
    // keep the last row off the rounded corners.
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);
    m_header = new QVBoxLayout;
    m_header->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_header);
    column->addWidget(consoleDivider(this));
    m_table = new ConsoleTable(std::move(columns), rowHeight, this);
    column->addWidget(m_table);
    m_empty = consoleEmptyState(emptyIcon, emptyText, this);
    column->addWidget(m_empty);
    // Until showRows() is first called the card shows the bare table header, not the empty state.
    m_empty->hide();
}

void ConsoleTableCard::showRows(QList<QList<ConsoleCell>> rows) {
    // Read before the move below, after which `rows` can no longer be relied on.
    const bool empty = rows.isEmpty();
    m_table->setRows(std::move(rows));
    m_table->setVisible(!empty);
    m_empty->setVisible(empty);
}

// Asks isHidden(), not isVisible(): the latter is also false while the card or its window is not
// on screen.
bool ConsoleTableCard::isEmptyShown() const {
    return !m_empty->isHidden();
}

}  // namespace dorvane::app
