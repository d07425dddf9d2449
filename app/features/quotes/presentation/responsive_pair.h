#pragma once

#include <QWidget>

class QGridLayout;

namespace dorvane::app {

// A view and an action beside it once the pair is at least `breakpoint`
// wide: the view takes the free width and the action stands `gap` after it
// at its own width. Narrower, the action goes `stackedGap` below the view,
// as wide as the pair.
class ResponsivePair : public QWidget {
    Q_OBJECT
public:
    ResponsivePair(QWidget* first, QWidget* second, int breakpoint, int gap, int stackedGap,
                   QWidget* parent = nullptr);

    bool isSideBySide() const { return m_sideBySide; }
    QWidget* first() const { return m_first; }
    QWidget* second() const { return m_second; }

    // As narrow as the stacked arrangement allows, whatever the current one:
    // a pair side by side never keeps its parent from narrowing past the
    // breakpoint.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    QWidget* m_first;
    QWidget* m_second;
    int m_breakpoint;
    int m_gap;
    int m_stackedGap;
    QGridLayout* m_grid;
    bool m_sideBySide = false;
    bool m_arranged = false;
};

}  // namespace dorvane::app
