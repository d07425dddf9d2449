#pragma once

#include <QList>
#include <QPair>
#include <QWidget>

class QBoxLayout;

namespace dorvane::app {

// Two or more views side by side while the row is at least `breakpoint`
// wide, one above the other when it is narrower (each then taking the whole
// width).
class BreakpointRow : public QWidget {
    Q_OBJECT
public:
    BreakpointRow(int breakpoint, int rowSpacing, int columnSpacing, QWidget* parent = nullptr);

    // Adds a view; side by side, views with equal stretch get equal widths.
    void addView(QWidget* view, int stretch = 1, Qt::Alignment rowAlignment = {});
    bool isSideBySide() const { return m_sideBySide; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    QBoxLayout* m_layout;
    int m_breakpoint;
    int m_rowSpacing;
    int m_columnSpacing;
    bool m_sideBySide = false;
    QList<QPair<QWidget*, Qt::Alignment>> m_views;
};

}  // namespace dorvane::app
