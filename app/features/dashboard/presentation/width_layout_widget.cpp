#include "app/features/dashboard/presentation/width_layout_widget.h"

#include <QEvent>

namespace dorvane::app {

namespace {

// What the parts report before they have a width of their own.
constexpr int kPreferredWidth = 960;

}  // namespace

WidthLayoutWidget::WidthLayoutWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize WidthLayoutWidget::sizeHint() const {
    return QSize(kPreferredWidth, heightForWidth(kPreferredWidth));
}

void WidthLayoutWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool WidthLayoutWidget::event(QEvent* event) {
    // A child's content changed its height: the column asks again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        relayout();
    }
    return QWidget::event(event);
}

}  // namespace dorvane::app
