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
    // A child's content changed its height: the column asks again. Qt
    // tells a widget without a layout of that only while it is visible, so
    // what changed while it was hidden (texts set on a page not yet shown)
    // is taken in when it is shown.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
        updateGeometry();
        relayout();
    }
    return QWidget::event(event);
}

}  // namespace dorvane::app
