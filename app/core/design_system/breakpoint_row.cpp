/*
 * Switches a single box layout between row and column instead of rebuilding it. addView and
 * resizeEvent both go through arrange, which changes direction, spacing and alignments together,
 * so these always belong to the same form. heightForWidth judges by the width it is asked about
 * and not by the current form, because a parent may ask about a width the row does not have yet.
 */
#include "app/core/design_system/breakpoint_row.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace dorvane::app {

BreakpointRow::BreakpointRow(int breakpoint, int rowSpacing, int columnSpacing, QWidget* parent)
    : QWidget(parent),
      m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this)),
      m_breakpoint(breakpoint),
      m_rowSpacing(rowSpacing),
      m_columnSpacing(columnSpacing) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(columnSpacing);
}

void BreakpointRow::addView(QWidget* view, int stretch, Qt::Alignment rowAlignment) {
    m_views.append({view, rowAlignment});
    m_layout->addWidget(view, stretch);
    arrange(m_sideBySide);
}

int BreakpointRow::heightForWidth(int width) const {
    const bool sideBySide = width >= m_breakpoint;
    int total = 0;
    int visible = 0;
    int tallest = 0;
    const int views = m_views.size();
    for (const auto& [view, alignment] : m_views) {
        if (view->isHidden())
            continue;
        ++visible;
        const int w =
            sideBySide ? qMax(0, (width - m_rowSpacing * (views - 1)) / qMax(1, views)) : width;
        const int h =
            view->hasHeightForWidth() ? view->heightForWidth(w) : view->sizeHint().height();
        total += h;
        tallest = qMax(tallest, h);
    }
    if (sideBySide)
        return tallest;
    // Gaps count between visible views only: three of height 40 with a spacing of 10 need 120 + 20
    // = 140, and with none visible the gaps stay at 0.
    return total + m_columnSpacing * qMax(0, visible - 1);
}

void BreakpointRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool sideBySide = event->size().width() >= m_breakpoint;
    // Only crossing the breakpoint rearranges; other resizes would just invalidate the parent's
    // layout for nothing.
    if (sideBySide != m_sideBySide)
        arrange(sideBySide);
}

void BreakpointRow::arrange(bool sideBySide) {
    m_sideBySide = sideBySide;
    m_layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(sideBySide ? m_rowSpacing : m_columnSpacing);
    // Stacked, the alignment is cleared, as an aligned view would keep to its size hint instead of
    // filling the width.
    for (const auto& [view, alignment] : m_views)
        m_layout->setAlignment(view, sideBySide ? alignment : Qt::Alignment());
    updateGeometry();
}

}  // namespace dorvane::app
