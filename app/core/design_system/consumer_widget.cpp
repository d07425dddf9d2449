#include "app/core/design_system/consumer_widget.h"

#include <QDebug>
#include <QEvent>

#include "app/core/design_system/screen_guard.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

ConsumerWidget::ConsumerWidget(QWidget* parent) : QWidget(parent) {}

platform::ProviderContainer* ConsumerWidget::container() const {
    return m_watcher ? &m_watcher->container() : nullptr;
}

void ConsumerWidget::attached(platform::ProviderContainer&) {}

bool ConsumerWidget::event(QEvent* event) {
    // Not from the constructor: build() belongs to the finished subclass.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attachNow();
    return QWidget::event(event);
}

void ConsumerWidget::attachNow() {
    if (m_watcher)
        return;
    platform::ProviderContainer* container = platform::ProviderScope::containerOf(this);
    if (!container)
        return;
    m_watcher = new platform::ProviderWatcher(*container, this, [this] { runBuild(); });
    attached(*container);
    m_watcher->rebuild();
}

void ConsumerWidget::rebuild() {
    if (m_watcher)
        m_watcher->rebuild();
}

void ConsumerWidget::runBuild() {
    try {
        build(*m_watcher);
    } catch (...) {
        // A provider that fails when read must not take the window down; the
        // screen keeps what it shows.
        qWarning().noquote() << objectName() + QStringLiteral(" could not build: ") +
                                    errorText(std::current_exception());
    }
}

}  // namespace dorvane::app
