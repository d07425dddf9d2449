#include "app/core/design_system/provider_screen.h"

#include <QDebug>
#include <QEvent>

#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"
#include "platform/state/placed_watcher.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

ProviderScreen::ProviderScreen(QWidget* parent) : QWidget(parent) {}

platform::ProviderContainer* ProviderScreen::container() const {
    if (m_watch && m_watch->container())
        return m_watch->container();
    return platform::ProviderScope::containerOf(this);
}

bool ProviderScreen::event(QEvent* event) {
    // The watcher is made on the first of these rather than in the
    // constructor: build() is the subclass's, which does not exist yet there.
    if (!m_watch && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        m_watch = new platform::PlacedWatcher(
            this, [this](platform::ProviderWatcher& watcher) { runBuild(watcher); });
    }
    const bool changed =
        event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange;
    if (changed && m_watch && m_watch->watcher() && !m_lookChangePending) {
        // Not while the toolkit is still telling the other widgets, some
        // of which the screen is about to replace: on the next turn.
        m_lookChangePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_lookChangePending = false;
                if (locale() == m_builtLocale &&
                    AppTheme::current().brightness == m_builtBrightness) {
                    return;
                }
                lookChanged();
                rebuild();
            },
            Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void ProviderScreen::rebuild() {
    if (m_watch && m_watch->watcher())
        m_watch->watcher()->rebuild();
}

void ProviderScreen::runBuild(platform::ProviderWatcher& watcher) {
    m_builtLocale = locale();
    m_builtBrightness = AppTheme::current().brightness;
    try {
        build(watcher);
    } catch (...) {
        // A failing provider must not reach the event loop; the screen
        // keeps what it shows.
        qWarning().noquote() << metaObject()->className()
                             << "could not build:" << errorText(std::current_exception());
    }
}

}  // namespace dorvane::app
