/*
 * Runs a callback once when attached to a widget and again on its style or palette changes,
 * through an event filter that the widget owns.
 */
#include "app/core/design_system/theme_follower.h"

#include <QEvent>
#include <QWidget>

namespace dorvane::app {

void ThemeFollower::attach(QWidget* widget, std::function<void()> apply) {
    new ThemeFollower(widget, std::move(apply));
}

ThemeFollower::ThemeFollower(QWidget* widget, std::function<void()> apply)
    : QObject(widget), m_apply(std::move(apply)) {
    widget->installEventFilter(this);
    run();
}

bool ThemeFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() &&
        (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)) {
        run();
    }
    return false;
}

void ThemeFollower::run() {
    // A callback that sets the widget's style sheet or palette triggers another change event; the
    // flag stops it from recursing.
    if (m_applying)
        return;
    m_applying = true;
    m_apply();
    m_applying = false;
}

}  // namespace dorvane::app
