#include "app/core/design_system/fitting_scroll_area.h"

#include <QEvent>
#include <QLayout>

namespace dorvane::app {

FittingScrollArea::FittingScrollArea(QWidget* content, int fitWidth, QWidget* parent)
    : QScrollArea(parent), m_fitWidth(fitWidth) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
    content->installEventFilter(this);
}

QSize FittingScrollArea::sizeHint() const {
    QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    // Until it is laid out the area's own width means nothing.
    const int width = testAttribute(Qt::WA_Resized) && viewport()->width() > 0 ? viewport()->width()
                      : m_fitWidth > 0                                         ? m_fitWidth
                                       : content->sizeHint().width();
    const QLayout* layout = content->layout();
    const int height = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                             : content->sizeHint().height();
    return QSize(content->sizeHint().width(), height);
}

QSize FittingScrollArea::minimumSizeHint() const {
    return QSize(0, 48);
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The content's layout changed (a message shown, a section added): the
    // height asked for changes with it.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace dorvane::app
