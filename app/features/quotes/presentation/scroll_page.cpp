/*
 * Keeps the page's minimum height equal to what its layout needs at the current width, fitted
 * again on each resize and layout request.
 */
#include "app/features/quotes/presentation/scroll_page.h"

#include <QEvent>
#include <QLayout>

namespace dorvane::app {

ScrollPage::ScrollPage(QWidget* parent) : QWidget(parent) {}

void ScrollPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeight();
}

bool ScrollPage::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return QWidget::event(event);
}

void ScrollPage::fitHeight() {
    if (!layout())
        return;
    const int needed = layout()->totalHeightForWidth(width());
    // A layout whose height does not depend on its width gives no positive answer, so its minimum
    // height counts.
    const int height = needed > 0 ? needed : layout()->totalMinimumSize().height();
    if (minimumHeight() != height)
        setMinimumHeight(height);
}

}  // namespace dorvane::app
