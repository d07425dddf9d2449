#pragma once

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include "app/core/theme/color_scheme.h"

namespace dorvane::platform {
class PlacedWatcher;
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

// A screen that shows what providers hold. Screens are made before they are
// placed under the app root, so they know neither the container nor the
// language yet; once placed (or shown), it finds the provider container
// there and runs build() with a watcher, and again whenever a provider that
// build() watched changes. When the language or the theme changes,
// lookChanged() lets the screen drop what holds texts and colours, and
// build() runs again.
class ProviderScreen : public QWidget {
    Q_OBJECT
public:
    // The container it found; nullptr while it is not placed yet.
    platform::ProviderContainer* container() const;

protected:
    explicit ProviderScreen(QWidget* parent = nullptr);

    virtual void build(platform::ProviderWatcher& watcher) = 0;
    virtual void lookChanged() {}
    // Runs build() again now (a state of the screen's own changed).
    void rebuild();

    bool event(QEvent* event) override;

private:
    void runBuild(platform::ProviderWatcher& watcher);

    QPointer<platform::PlacedWatcher> m_watch;
    bool m_lookChangePending = false;
    // The language and theme the screen was last built in.
    QLocale m_builtLocale;
    Brightness m_builtBrightness = Brightness::Light;
};

}  // namespace dorvane::app
