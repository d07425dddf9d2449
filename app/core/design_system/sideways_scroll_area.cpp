#include "app/core/design_system/sideways_scroll_area.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QWheelEvent>

namespace dorvane::app {

SidewaysScrollArea::SidewaysScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The strip keeps its own width; filling the room would squeeze it.
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void SidewaysScrollArea::setStrip(QWidget* strip) {
    // The app's style sheet gives buttons a least width that a layout takes
    // over what their label needs; a fixed size is the size hint instead,
    // followed again whenever the strip's layout changes.
    if (QLayout* layout = strip->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    strip->adjustSize();
    // The area watches the strip itself (its resizes, and the items added
    // to it later); the items for their focus.
    setWidget(strip);
    for (QWidget* child : strip->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void SidewaysScrollArea::wheelEvent(QWheelEvent* event) {
    // The row has nothing to scroll down: a wheel either way moves it
    // sideways, and reaches the page around it only when the row fits.
    QScrollBar* bar = horizontalScrollBar();
    const QPoint delta = event->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    if (bar->maximum() <= 0 || step == 0) {
        event->ignore();
        return;
    }
    bar->setValue(bar->value() - step / 2);
    event->accept();
}

bool SidewaysScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* item = qobject_cast<QWidget*>(watched))
            ensureWidgetVisible(item, 0, 0);
    } else if (event->type() == QEvent::ChildAdded && watched == widget()) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace dorvane::app
