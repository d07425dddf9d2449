#pragma once

#include <QWidget>

class QGridLayout;

namespace dorvane::app {

// Two views side by side once the pair is at least `breakpoint` wide, one
// above the other below that. Side by side they stand `gap` apart, aligned
// at the top, either in two equal columns or with the second at its own
// width at the end; stacked, `stackedGap` apart, the second as wide as the
// pair.
class ResponsivePair : public QWidget {
    Q_OBJECT
public:
    enum class Columns { equal, trailing };

    ResponsivePair(QWidget* first, QWidget* second, int breakpoint, Columns columns, int gap,
                   int stackedGap, QWidget* parent = nullptr);

    bool isSideBySide() const { return m_sideBySide; }
    QWidget* first() const { return m_first; }
    QWidget* second() const { return m_second; }

    // As narrow as the stacked arrangement allows, whatever the current one:
    // a pair side by side never keeps its parent from narrowing past the
    // breakpoint.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    QWidget* m_first;
    QWidget* m_second;
    int m_breakpoint;
    Columns m_columns;
    int m_gap;
    int m_stackedGap;
    QGridLayout* m_grid;
    bool m_sideBySide = false;
    bool m_arranged = false;
};

}  // namespace dorvane::app
