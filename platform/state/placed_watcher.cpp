/*
 * Delays a widget's provider watcher until a container can be found, retrying on each parent
 * change or show event, then stops listening and runs the first build.
 */
#include "platform/state/placed_watcher.h"

#include <QEvent>
#include <QWidget>

#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::platform {

PlacedWatcher::PlacedWatcher(QWidget* widget, Build build)
    : QObject(widget), m_widget(widget), m_build(std::move(build)) {
    // Installed before the first attempt because a successful attach() removes the filter; the
    // other order would leave it in place.
    widget->installEventFilter(this);
    attach();
}

ProviderContainer* PlacedWatcher::container() const {
    return m_watcher ? &m_watcher->container() : nullptr;
}

bool PlacedWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget &&
        (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        attach();
    }
    return false;
}

void PlacedWatcher::attach() {
    if (m_watcher)
        return;
    ProviderContainer* found = ProviderScope::containerOf(m_widget);
    if (!found)
        return;
    m_widget->removeEventFilter(this);
    // The callback dereferences m_watcher, so the first rebuild() must follow this assignment.
    m_watcher = new ProviderWatcher(*found, this, [this] { m_build(*m_watcher); });
    m_watcher->rebuild();
}

}  // namespace dorvane::platform
