#pragma once

#include <QLayout>
#include <QList>

namespace dorvane::app {

// Lays its widgets out in rows of `columns` equal widths, `spacing` apart
// both ways, when it has at least `breakpoint` of width; narrower, each takes
// the full width, one below the other. Items are aligned at the top of their
// row.
class BreakpointRowLayout : public QLayout {
public:
    BreakpointRowLayout(int breakpoint, int columns, int spacing, QWidget* parent = nullptr);
    ~BreakpointRowLayout() override;

    // Whether the last geometry put the items side by side.
    bool isSideBySide() const { return m_sideBySide; }
    int breakpoint() const { return m_breakpoint; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (when `apply`) and answers the height used.
    int arrange(const QRect& rect, bool apply) const;
    static int itemHeight(QLayoutItem* item, int width);

    QList<QLayoutItem*> m_items;
    int m_breakpoint;
    int m_columns;
    bool m_sideBySide = false;
};

}  // namespace dorvane::app
