#pragma once

// The whole app for screen tests: the app root with the program's routes,
// over the real sign-in plugin, document store and file storage in a
// temporary folder (one engine with the ten plugins), with the web service
// played on 127.0.0.1. A test signs a member in, gives it an organisation,
// goes to a route and drives the screen with Qt Test's input helpers.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/data/organization_repository.h"
#include "app/core/theme/theme_mode.h"
#include "platform/http/http_client.h"
#include "platform/state/provider_container.h"
#include "tests/support/manual_ticker.h"
#include "tests/support/privileged_store.h"
#include "tests/support/provider_graph.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

namespace dorvane::app {
class DorvaneApp;
}
namespace dorvane::cloud {
class FirebaseFirestore;
class FirebaseStorage;
}  // namespace dorvane::cloud
namespace dorvane::platform {
class Router;
}

namespace dorvane::test {

// The visible widget of that object name and type under `root` now, or
// null (also when there is no root).
template <typename T = QWidget>
T* visibleIn(const QWidget* root, const QString& objectName) {
    if (!root)
        return nullptr;
    for (T* w : root->findChildren<T*>(objectName)) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}
// Every visible widget of that object name and type under `root` now, in
// tree order.
template <typename T = QWidget>
QList<T*> allVisibleIn(const QWidget* root, const QString& objectName) {
    QList<T*> shown;
    if (!root)
        return shown;
    for (T* w : root->findChildren<T*>(objectName)) {
        if (w->isVisible())
            shown.append(w);
    }
    return shown;
}
// visibleIn, waited for; null when none shows up in time (or the root
// goes meanwhile).
template <typename T = QWidget>
T* waitForIn(const QWidget* root, const QString& objectName) {
    const QPointer<const QWidget> guarded = root;
    T* found = nullptr;
    waitUntil([&] {
        found = visibleIn<T>(guarded.data(), objectName);
        return found != nullptr;
    });
    return found;
}

// The shown push buttons under `root` (`root` too) that are narrower than
// their label, icon and padding need, as "name \"label\": width < needed";
// empty when every label shows whole.
QStringList cutButtons(const QWidget* root);

inline const QString kAppWorldPassword = QStringLiteral("gizli-sifre-1");

class AppWorld {
public:
    // A fresh data folder (DORVANE_DATA_DIR), the engine with its plugins,
    // the cloud clients over it and the web-service stand-in. The app is
    // not started yet.
    AppWorld();
    ~AppWorld();
    AppWorld(const AppWorld&) = delete;
    AppWorld& operator=(const AppWorld&) = delete;

    // --- Accounts and organisations (through the real plugins) ---

    // A new e-mail account, signed in, with its address verified through
    // the link of the outbox mail. Answers its uid.
    QString signUpVerified(const QString& email, const QString& password = kAppWorldPassword);
    // An organisation created by the signed-in user through the
    // organisation repository (organisation, owner membership and the
    // user's pointer in one batch). Answers its id. When the app runs, its
    // organisation is followed anew, as company set-up does.
    QString createOrganization(app::OrganizationRepository::NewOrganization details);
    // The two above with usual details: a signed-in, verified owner of an
    // organisation "Acar Tesisat" (TRY, TR). Answers the organisation's id.
    QString signInMember(const QString& email = QStringLiteral("ayse@example.com"));
    QString uid() const { return m_uid; }
    QString organizationId() const { return m_organizationId; }

    // --- The app ---

    // Starts the app root with the program's routes at `location`, shown at
    // `size`, with the cloud clients and the web services of this world, a
    // manual approvals timer and a manual verification cool-down; `more`
    // adds or replaces overrides. Waits until the preferences are loaded.
    void start(const QString& location = QStringLiteral("/dashboard"),
               std::vector<platform::Override> more = {}, QSize size = QSize(1280, 720));
    // From the next start, the app's web clients go to `baseUrl` in place
    // of the stand-in (nothing: the stand-in), with the HTTP client made
    // from `options` (time limits the test expires).
    void setWebClients(std::optional<QString> baseUrl, platform::http::HttpOptions options = {});
    // Closes the app (the world's plugins and data stay).
    void stop();
    bool isRunning() const { return m_app != nullptr; }

    app::DorvaneApp& app() const { return *m_app; }
    platform::ProviderContainer& container() const;
    platform::Router& router() const { return *m_router; }

    // Goes to `location` and processes the events that follow.
    void go(const QString& location);
    // The visible widget of that object name and type in the app, waited
    // for; null when none shows up in time.
    template <typename T = QWidget>
    T* waitFor(const QString& objectName) {
        return waitForIn<T>(rootWidget(), objectName);
    }
    // The visible widget of that object name and type now, or null.
    template <typename T = QWidget>
    T* visible(const QString& objectName) const {
        return visibleIn<T>(rootWidget(), objectName);
    }

    // Every visible widget of that object name and type now, in tree order.
    template <typename T = QWidget>
    QList<T*> allVisible(const QString& objectName) const {
        return allVisibleIn<T>(rootWidget(), objectName);
    }
    // The text of the label `labelName` inside the visible widget
    // `objectName`; empty when either is not there.
    QString labelIn(const QString& objectName, const QString& labelName) const;
    // Resizes the app's width until `widget` is `width` wide (the widgets
    // of a screen follow the window's width one to one, once it is narrower
    // than the widths they are capped at); answers whether it got there.
    bool fitWidth(QWidget* widget, int width);
    // A window narrower than the desktop shell's least width (it switches to
    // the mobile shell), so that a dialog's width follows the window's.
    void narrowWindow(int width = 640);

    // Light or dark, and the language ("tr", "en", "de"), through the
    // preferences as the settings screen sets them; waits until applied.
    void setTheme(app::ThemeMode mode);
    void setLanguage(const QString& languageCode);

    // Writes the app's current picture to build/screenshots/<name>.png and
    // answers it.
    QImage screenshot(const QString& name);
    // Calls `show` once per theme (and per language, when given) and writes
    // build/screenshots/<name>-<light|dark>[-<language>].png after each.
    void screenshots(const QString& name, const std::function<void()>& show = {},
                     const QStringList& languages = {});

    // Makes this world's engine the one that the app's clients without a
    // messenger of their own reach (the storage read of shown images, URL
    // launching, the device authentication), as the program's entry does
    // with its engine; until the world goes.
    void useAsDefaultMessenger();

    // --- The parts ---
    SignInWorld& signIn() { return *m_signIn; }
    cloud::FirebaseAuth& auth() const { return m_signIn->auth(); }
    cloud::FirebaseFirestore& db() const { return *m_db; }
    cloud::FirebaseStorage& storage() const { return *m_storage; }
    // The store without its access rules, on this world's store file: for
    // data the signed-in member may not write (another organisation's
    // documents, operator records, malformed documents) and for reading back
    // whatever a test stored.
    PrivilegedStore& privileged();
    WebServiceStandIn& webService() const { return *m_webService; }
    ManualTimer& approvalsTimer() { return m_approvalsTimer; }
    // The e-mail verification screen's one-second cool-down timer.
    ManualTicker& cooldownTicker() { return m_cooldownTicker; }
    QString dataDir() const { return m_signIn->dataDir(); }

private:
    QWidget* rootWidget() const;

    std::unique_ptr<SignInWorld> m_signIn;
    std::unique_ptr<DefaultMessengerScope> m_defaultMessenger;
    std::unique_ptr<cloud::FirebaseFirestore> m_db;
    std::unique_ptr<cloud::FirebaseStorage> m_storage;
    std::unique_ptr<PrivilegedStore> m_privileged;
    std::unique_ptr<WebServiceStandIn> m_webService;
    ManualTimer m_approvalsTimer;
    ManualTicker m_cooldownTicker;
    std::unique_ptr<platform::Router> m_router;
    std::unique_ptr<app::DorvaneApp> m_app;
    std::optional<QString> m_webBaseUrl;
    platform::http::HttpOptions m_httpOptions;
    QString m_uid;
    QString m_organizationId;
};

// The providers that call the product's web service, each pointed at the
// service at `baseUrl` (the stand-in) and signing its calls as the account
// of `auth`, with HTTP clients made from `options`. A provider that reaches
// the service belongs in this list.
std::vector<platform::Override> webServiceOverrides(cloud::FirebaseAuth* auth,
                                                    const QString& baseUrl,
                                                    platform::http::HttpOptions options = {});

// build/screenshots, made when missing.
QString screenshotsDir();
// Writes `widget`'s picture to build/screenshots/<name>.png (`name` may
// hold a sub-folder) and answers it; a picture that could not be taken or
// written fails the test.
QImage saveScreenshot(QWidget* widget, const QString& name);

// Processes events until the geometry of `root` and of every visible
// widget below it has stayed the same for a few rounds (2 s at most): a
// change of language or window size has then reached every layout.
void settleLayout(QWidget* root);

// Scrolls every scroll area around `widget` until it is in view, as a
// person does before clicking what is further down.
void scrollIntoView(QWidget* widget);
// Clicks the middle of `widget` where the pointer is, once it is scrolled
// into view; fails the test when it is missing or hidden.
void clickShown(QWidget* widget);

// One notch of a mouse wheel over the middle of `widget` (`angleDelta` as
// the wheel gives it: (0, -120) one notch down), delivered as the window
// system's own: what ignores it hands it on to its parents.
void wheelOver(QWidget* widget, QPoint angleDelta);

// Types `text` into `field` key by key, as the keyboard would; unlike
// QTest::keyClicks it takes any Unicode text ("Ayşe", "İstanbul").
void typeInto(QWidget* field, const QString& text);

}  // namespace dorvane::test
