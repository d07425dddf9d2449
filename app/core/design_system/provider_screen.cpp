#include "app/core/design_system/provider_screen.h"

#include <QDebug>
#include <QEvent>

#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_theme.h"
#include "platform/state/provider_scope.h"
#include "platform/state/provider_watcher.h"

namespace dorvane::app {

ProviderScreen::ProviderScreen(QWidget* parent) : QWidget(parent) {}

platform::ProviderContainer* ProviderScreen::container() const {
    return m_watcher ? &m_watcher->container() : platform::ProviderScope::containerOf(this);
}

bool ProviderScreen::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        attach();
    const bool changed =
        event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange;
    if (changed && m_watcher && !m_lookChangePending) {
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

void ProviderScreen::attach() {
    if (m_watcher)
        return;
    platform::ProviderContainer* found = platform::ProviderScope::containerOf(this);
    if (!found)
        return;
    m_watcher = new platform::ProviderWatcher(*found, this, [this] { runBuild(); });
    m_watcher->rebuild();
}

void ProviderScreen::rebuild() {
    if (m_watcher)
        m_watcher->rebuild();
}

void ProviderScreen::runBuild() {
    m_builtLocale = locale();
    m_builtBrightness = AppTheme::current().brightness;
    try {
        build(*m_watcher);
    } catch (...) {
        // A failing provider must not reach the event loop; the screen
        // keeps what it shows.
        qWarning().noquote() << metaObject()->className()
                             << "could not build:" << errorText(std::current_exception());
    }
}

}  // namespace dorvane::app
