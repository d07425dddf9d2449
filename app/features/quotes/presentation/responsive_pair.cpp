/*
 * Places two widgets in one grid, beside each other or stacked, and switches when the pair's width
 * crosses the breakpoint. resizeEvent turns the new width into a choice and arrange moves the
 * widgets only when that choice changes. heightForWidth judges by the width it is asked about, not
 * by the current arrangement, so a parent layout learns the right height before the resize
 * happens.
 */
#include "app/features/quotes/presentation/responsive_pair.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace dorvane::app {

namespace {

// A negative heightForWidth means the widget has no answer for that width, so the size hint stands
// in.
int heightAt(const QWidget* widget, int width) {
    const int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
    return height >= 0 ? height : widget->sizeHint().height();
}

}  // namespace

ResponsivePair::ResponsivePair(QWidget* first, QWidget* second, int breakpoint, int gap,
                               int stackedGap, QWidget* parent)
    : QWidget(parent),
      m_first(first),
      m_second(second),
      m_breakpoint(breakpoint),
      m_gap(gap),
      m_stackedGap(stackedGap),
      m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The pair's own minimum (below) holds, not that of the arrangement.
    m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    // Column 1 keeps a stretch of 0, which leaves the second widget at its own width.
    m_grid->setColumnStretch(0, 1);
    first->setParent(this);
    second->setParent(this);
    arrange(false);
}

QSize ResponsivePair::minimumSizeHint() const {
    const QSize a = m_first->minimumSizeHint().expandedTo(m_first->minimumSize());
    const QSize b = m_second->minimumSizeHint().expandedTo(m_second->minimumSize());
    return QSize(qMax(a.width(), b.width()), a.height() + m_stackedGap + b.height());
}

int ResponsivePair::heightForWidth(int width) const {
    // The height at that width in the arrangement that width gets.
    if (width >= m_breakpoint) {
        // With a gap of 16 and a second widget 120 wide, a width of 700 leaves 700 - 16 - 120 =
        // 564 for the first.
        const int secondWidth = m_second->sizeHint().width();
        return qMax(heightAt(m_first, width - m_gap - secondWidth),
                    heightAt(m_second, secondWidth));
    }
    return heightAt(m_first, width) + m_stackedGap + heightAt(m_second, width);
}

void ResponsivePair::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width() >= m_breakpoint);
}

void ResponsivePair::arrange(bool sideBySide) {
    // m_arranged lets the constructor's arrange(false) through, although m_sideBySide is already
    // false then.
    if (m_arranged && sideBySide == m_sideBySide)
        return;
    m_arranged = true;
    m_sideBySide = sideBySide;
    m_grid->removeWidget(m_first);
    m_grid->removeWidget(m_second);
    m_grid->addWidget(m_first, 0, 0);
    if (sideBySide) {
        m_grid->setHorizontalSpacing(m_gap);
        m_grid->setVerticalSpacing(0);
        m_grid->addWidget(m_second, 0, 1, Qt::AlignVCenter);
    } else {
        m_grid->setHorizontalSpacing(0);
        m_grid->setVerticalSpacing(m_stackedGap);
        m_grid->addWidget(m_second, 1, 0);
    }
    updateGeometry();
    // Placed now, not on the next turn: no frame shows the old arrangement.
    m_grid->activate();
}

}  // namespace dorvane::app
