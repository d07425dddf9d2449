#pragma once

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/core/theme/color_scheme.h"
#include "app/core/theme/theme_mode.h"

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
class Router;
}  // namespace dorvane::platform

namespace dorvane::app {

// The app root: the router's pages inside the provider container's scope,
// in the theme and the language of the preferences (the desktop's
// brightness and language while there are none). Dialogs, sheets and snack
// bars open inside it.
class DorvaneApp : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThemeAnimationMs = 200;

    // Owns `container` (the root container, for as long as the app lives)
    // and shows `router`'s pages (the app's router unless given).
    explicit DorvaneApp(std::unique_ptr<platform::ProviderContainer> container,
                        platform::Router* router = nullptr, QWidget* parent = nullptr);
    ~DorvaneApp() override;

    platform::ProviderContainer& container() const { return *m_container; }
    platform::Router& router() const { return *m_router; }

    ThemeMode themeMode() const { return m_themeMode; }
    Brightness brightness() const { return m_brightness; }
    QLocale appLocale() const { return locale(); }

    // Whether the preferences have loaded (or failed to) and, when the theme
    // follows the desktop, the desktop has said light or dark: from then on
    // the theme and the language are the ones it keeps, and a first frame
    // shows it as it is meant to look.
    bool isSettled() const { return m_settled; }

signals:
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void follow();
    void followSession();
    void applyTheme(bool animate);
    void settleWhenFinal();
    void settle();

    std::unique_ptr<platform::ProviderContainer> m_container;
    platform::Router* m_router;
    QPointer<platform::ProviderWatcher> m_watcher;
    QPointer<platform::ProviderWatcher> m_sessionWatcher;
    // The account signed in when last looked; none before the first one.
    std::optional<QString> m_sessionUser;
    ThemeMode m_themeMode = ThemeMode::System;
    Brightness m_brightness = Brightness::Light;
    bool m_themeApplied = false;
    bool m_preferencesSettled = false;
    bool m_settled = false;
};

// The root shown when no cloud app could be set up: one fixed Turkish
// screen that asks to check the connection and reopen the program.
class FirebaseStartupErrorApp : public QWidget {
    Q_OBJECT
public:
    explicit FirebaseStartupErrorApp(QWidget* parent = nullptr);

    static QString title();
    static QString hint();
};

}  // namespace dorvane::app
