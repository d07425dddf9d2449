/*
 * Takes the hinted height from the content layout's height for the viewport's present width, and
 * pairs it with a small minimum height so that a parent layout may shrink the area until it
 * scrolls.
 */
#include "app/features/settings/presentation/fitting_scroll_area.h"

#include <QLayout>

namespace dorvane::app {

FittingScrollArea::FittingScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
}

QSize FittingScrollArea::sizeHint() const {
    QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    // Without a viewport width yet, the content's preferred width stands in for it.
    const int width = viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
    const QLayout* layout = content->layout();
    const int height = layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                             : content->sizeHint().height();
    return QSize(content->sizeHint().width(), height);
}

QSize FittingScrollArea::minimumSizeHint() const {
    return QSize(0, 48);
}

}  // namespace dorvane::app
