#include "app/features/quotes/presentation/responsive_pair.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace dorvane::app {

ResponsivePair::ResponsivePair(QWidget* first, QWidget* second, int breakpoint, Columns columns,
                               int gap, int stackedGap, QWidget* parent)
    : QWidget(parent),
      m_first(first),
      m_second(second),
      m_breakpoint(breakpoint),
      m_columns(columns),
      m_gap(gap),
      m_stackedGap(stackedGap),
      m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The pair's own minimum (below) holds, not that of the arrangement.
    m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    first->setParent(this);
    second->setParent(this);
    arrange(false);
}

QSize ResponsivePair::minimumSizeHint() const {
    const QSize a = m_first->minimumSizeHint().expandedTo(m_first->minimumSize());
    const QSize b = m_second->minimumSizeHint().expandedTo(m_second->minimumSize());
    return QSize(qMax(a.width(), b.width()), a.height() + m_stackedGap + b.height());
}

bool ResponsivePair::hasHeightForWidth() const {
    return true;
}

int ResponsivePair::heightForWidth(int width) const {
    // The height at that width in the arrangement that width would get.
    const auto height = [](QWidget* w, int at) {
        const int h = w->hasHeightForWidth() ? w->heightForWidth(at) : -1;
        return h >= 0 ? h : w->sizeHint().height();
    };
    if (width >= m_breakpoint) {
        if (m_columns == Columns::equal) {
            const int column = (width - m_gap) / 2;
            return qMax(height(m_first, column), height(m_second, column));
        }
        const int secondWidth = m_second->sizeHint().width();
        return qMax(height(m_first, width - m_gap - secondWidth), height(m_second, secondWidth));
    }
    return height(m_first, width) + m_stackedGap + height(m_second, width);
}

void ResponsivePair::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width() >= m_breakpoint);
}

void ResponsivePair::arrange(bool sideBySide) {
    if (m_arranged && sideBySide == m_sideBySide)
        return;
    m_arranged = true;
    m_sideBySide = sideBySide;
    m_grid->removeWidget(m_first);
    m_grid->removeWidget(m_second);
    for (int i = 0; i < 2; ++i) {
        m_grid->setColumnStretch(i, 0);
        m_grid->setRowStretch(i, 0);
    }
    if (sideBySide) {
        m_grid->setHorizontalSpacing(m_gap);
        m_grid->setVerticalSpacing(0);
        m_grid->addWidget(m_first, 0, 0, Qt::AlignTop);
        if (m_columns == Columns::equal) {
            m_grid->addWidget(m_second, 0, 1, Qt::AlignTop);
            m_grid->setColumnStretch(0, 1);
            m_grid->setColumnStretch(1, 1);
        } else {
            m_grid->addWidget(m_second, 0, 1, Qt::AlignVCenter);
            m_grid->setColumnStretch(0, 1);
        }
    } else {
        m_grid->setHorizontalSpacing(0);
        m_grid->setVerticalSpacing(m_stackedGap);
        m_grid->addWidget(m_first, 0, 0);
        m_grid->addWidget(m_second, 1, 0);
        m_grid->setColumnStretch(0, 1);
    }
    updateGeometry();
    // Placed now, not on the next turn: no frame shows the old arrangement.
    m_grid->activate();
}

}  // namespace dorvane::app
