#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QTableView>

#include "app/features/admin/presentation/console_style.h"

class QVBoxLayout;

namespace dorvane::app {

// One cell of a console table, drawn by the table itself (hundreds of rows
// cost no widgets). Texts are plain text.
struct ConsoleCell {
    enum class Kind {
        text,    // the primary text, on up to primaryLines lines
        avatar,  // a circle with `letter`, the primary (bold) over the secondary
        action,  // `icon` in the accent colour, then the primary
        badge,   // the primary as a bold pill in badgeText on badgeBackground
    };
    Kind kind = Kind::text;
    QString primary;
    QString secondary;  // small and muted below the primary; empty: none
    bool bold = false;
    int primaryLines = 1;
    int secondaryLines = 1;
    QString letter;
    QString icon;
    QColor badgeText;
    QColor badgeBackground;
};

struct ConsoleColumn {
    QString title;
    int width = 120;
};

class ConsoleTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ConsoleTableModel(QList<ConsoleColumn> columns, QObject* parent = nullptr);

    void setRows(QList<QList<ConsoleCell>> rows);
    const ConsoleCell& cell(int row, int column) const { return m_rows[row][column]; }
    const QList<ConsoleColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The display role gives the primary text, and the secondary on a line
    // of its own below it.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<ConsoleColumn> m_columns;
    QList<QList<ConsoleCell>> m_rows;
};

// A table with a tinted header row that shows all its rows at once (the
// page around it scrolls) and scrolls sideways when it is wider than the
// room it has; the last column takes the room that is left over.
class ConsoleTable : public QTableView {
    Q_OBJECT
public:
    ConsoleTable(QList<ConsoleColumn> columns, int rowHeight, QWidget* parent = nullptr);

    void setRows(QList<QList<ConsoleCell>> rows);
    int rows() const;
    const ConsoleCell& cell(int row, int column) const;
    // What a row shows, its cells' texts joined, for reading it back.
    QString rowText(int row) const;
    bool scrollsSideways() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    int columnsWidth() const;

    ConsoleTableModel* m_model;
    int m_rowHeight;
};

// A white card with a header, a divider and a console table, which shows
// a muted line in place of the table while it has no rows.
class ConsoleTableCard : public ConsolePanel {
    Q_OBJECT
public:
    ConsoleTable* table() const { return m_table; }
    bool isEmptyShown() const;

protected:
    ConsoleTableCard(QList<ConsoleColumn> columns, int rowHeight, const QString& emptyIcon,
                     const QString& emptyText, QWidget* parent);

    // Where the subclass puts its header, above the divider.
    QVBoxLayout* headerArea() const { return m_header; }
    void showRows(QList<QList<ConsoleCell>> rows);
    QWidget* emptyState() const { return m_empty; }

private:
    QVBoxLayout* m_header;
    ConsoleTable* m_table;
    QWidget* m_empty;
};

}  // namespace dorvane::app
