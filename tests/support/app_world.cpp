/*
 * Builds a complete app for tests and gives them the means to drive it: sign-up, organisations,
 * navigation, theme, language, sizes, mouse and keyboard input, and screenshots. The constructor
 * creates the backend clients on the sign-in world's engine. start() then binds them into a
 * provider container and shows the app, and stop() takes the app and router down while accounts
 * and clients remain. The app holds plain pointers to those clients and to the router, so it has
 * to be destroyed before them. Changes that arrive asynchronously are awaited by processing events
 * until the expected state shows.
 */
#include "tests/support/app_world.h"

#include <QtTest/qtestspontaneevent.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include "app/app.h"
#include "app/app_routes.h"
#include "app/core/data/auth_repository.h"
#include "app/core/data/desktop_auth_service.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_typography.h"
#include "app/core/web/web_service.h"
#include "app/features/auth/application/auth_providers.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/data/voice_quote_service.h"
#include "platform/firestore/firestore.h"
#include "platform/router/router.h"
#include "platform/storage/firebase_storage.h"
#include "tests/support/auth_outbox.h"

namespace dorvane::test {

using namespace dorvane::app;

QString screenshotsDir() {
    const QString folder = QDir::cleanPath(binDir() + QStringLiteral("/../screenshots"));
    QDir().mkpath(folder);
    return folder;
}

// Lists the visible buttons with text that are narrower than their size hint, each with its
// numbers, such as: save "Save": 80 < 96. A null root gives an empty list.
QStringList cutButtons(const QWidget* root) {
    QStringList cut;
    if (!root)
        return cut;
    QList<QPushButton*> buttons = root->findChildren<QPushButton*>();
    // findChildren returns only descendants, so a root that is itself a button is added by hand.
    if (auto* self = qobject_cast<QPushButton*>(const_cast<QWidget*>(root)))
        buttons.prepend(self);
    for (const QPushButton* button : buttons) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        if (button->width() < button->sizeHint().width()) {
            cut << QStringLiteral("%1 \"%2\": %3 < %4")
                       .arg(button->objectName(), button->text())
                       .arg(button->width())
                       .arg(button->sizeHint().width());
        }
    }
    return cut;
}

void scrollIntoView(QWidget* widget) {
    // Walks up through all the parents, so with nested scroll areas the inner one scrolls first
    // and then those around it.
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(w))
            scroll->ensureWidgetVisible(widget, 0, 0);
    }
    QCoreApplication::processEvents();
}

// A failed ASSERT returns from this function only; the calling test goes on without the click.
void clickShown(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    scrollIntoView(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The delta is in eighths of a degree, so one notch of a common wheel is 120.
void wheelOver(QWidget* widget, QPoint angleDelta) {
    const QPoint at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent ones stop at their receiver; the window system's go up the tree
    // (and sendEvent would clear the mark, as Qt Test knows too).
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(widget, &wheel);
}

// Sends one key click per UTF-16 unit, carrying the text but no real key code, so handlers that
// look for particular keys do not react.
void typeInto(QWidget* field, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

std::vector<platform::Override> webServiceOverrides(cloud::FirebaseAuth* auth,
                                                    const QString& baseUrl,
                                                    platform::http::HttpOptions options) {
    // Captures copies, because the desktop sign-in factory below may call it long after this
    // function has returned. The auth client is held as a plain pointer and must outlive the
    // overrides.
    const auto service = [auth, baseUrl, options] {
        return WebService(auth, platform::http::HttpClient(options), baseUrl);
    };
    std::vector<platform::Override> overrides;
    overrides.push_back(authRepositoryProvider.overrideWithValue(
        std::make_shared<AuthRepository>(*auth, service())));
    overrides.push_back(quoteDeliveryServiceProvider.overrideWithValue(
        std::make_shared<QuoteDeliveryService>(service())));
    overrides.push_back(voiceQuoteServiceProvider.overrideWithValue(
        std::make_shared<VoiceQuoteService>(service())));
    // Overridden with a factory, so each call builds a new service, while the three above each
    // share one instance.
    overrides.push_back(desktopAuthServiceProvider.overrideWithValue(
        DesktopAuthServiceFactory([service] { return DesktopAuthService(service()); })));
    return overrides;
}

AppWorld::AppWorld() {
    // Once per process: the screens' fonts, and no page animations to wait for.
    static const bool fontsLoaded = [] {
        AppTypography::loadFonts(binDir() + QStringLiteral("/data/assets"));
        AppPageTransitionsBuilder::setAnimationsEnabled(false);
        return true;
    }();
    Q_UNUSED(fontsLoaded);
    // Comes first, since the database and storage clients are built on its engine's messenger.
    m_signIn = std::make_unique<SignInWorld>();
    m_db = std::make_unique<cloud::FirebaseFirestore>(m_signIn->engine().messenger());
    m_storage = std::make_unique<cloud::FirebaseStorage>(m_signIn->engine().messenger());
    m_webService = std::make_unique<WebServiceStandIn>();
}

AppWorld::~AppWorld() {
    // The app goes first, as it points to the clients below; the sign-in world goes last, as its
    // engine carries their messenger.
    stop();
    m_privileged.reset();
    m_webService.reset();
    m_storage.reset();
    m_db.reset();
    m_defaultMessenger.reset();
    m_signIn.reset();
}

PrivilegedStore& AppWorld::privileged() {
    // The store file of the data folder (DORVANE_DATA_DIR), which is this
    // world's own while it lives.
    if (!m_privileged)
        m_privileged = std::make_unique<PrivilegedStore>();
    return *m_privileged;
}

// Registers a user and follows the link in the last mail of the outbox, as a person would. The uid
// is kept as the default owner for createOrganization(). It uses EXPECT because ASSERT cannot be
// used in a function that returns a value.
QString AppWorld::signUpVerified(const QString& email, const QString& password) {
    const auto credential = await(auth().createUserWithEmailAndPassword(email, password));
    m_uid = credential.user->uid;
    await(auth().sendEmailVerification());
    const auto mails = readOutbox();
    EXPECT_FALSE(mails.isEmpty()) << "no verification mail in the outbox";
    if (!mails.isEmpty())
        EXPECT_EQ(httpGet(mails.last().link).status, 200) << "the verification link failed";
    // The link was opened over plain HTTP, outside the auth client, so the client has to fetch the
    // user again to learn of it.
    await(auth().reload());
    // A fresh token carries the verified address.
    await(auth().getIdToken(true));
    return m_uid;
}

QString AppWorld::createOrganization(OrganizationRepository::NewOrganization details) {
    // Without an owner, the user last signed up through this world is taken.
    if (details.userId.isEmpty())
        details.userId = m_uid;
    OrganizationRepository repository(*m_db);
    m_organizationId = await(repository.create(details));
    // Before start() there is no container to refresh. With a running app the cached organisation
    // is dropped, and the wait lasts until the provider has a value, that value holds an
    // organisation, and its id is the new one.
    if (m_app) {
        container().invalidate(organizationProvider);
        EXPECT_TRUE(waitUntil([&] {
            const auto organization = container().read(organizationProvider).valueOrNull();
            return organization && *organization && (*organization)->id == m_organizationId;
        })) << "the app did not follow the new organisation";
    }
    return m_organizationId;
}

// Signs up a verified user and gives them an organisation with fixed details. Returns the
// organisation's id, not the user's.
QString AppWorld::signInMember(const QString& email) {
    signUpVerified(email);
    OrganizationRepository::NewOrganization details;
    details.name = QStringLiteral("Acar Tesisat");
    details.contactName = QStringLiteral("Ayşe Acar");
    details.email = email;
    details.phone = QStringLiteral("+90 212 555 01 02");
    details.address = QStringLiteral("Bağdat Cad. 12, İstanbul");
    details.countryCode = QStringLiteral("TR");
    details.currency = QStringLiteral("TRY");
    return createOrganization(details);
}

void AppWorld::setWebClients(std::optional<QString> baseUrl, platform::http::HttpOptions options) {
    m_webBaseUrl = std::move(baseUrl);
    m_httpOptions = std::move(options);
}

// Can be called again on the same world: the old app is stopped first, while accounts and stored
// data stay.
void AppWorld::start(const QString& location, std::vector<platform::Override> more, QSize size) {
    stop();
    cloud::FirebaseAuth* authClient = &auth();
    const QString base = m_webBaseUrl.value_or(m_webService->baseUrl());
    std::vector<platform::Override> overrides =
        webServiceOverrides(authClient, base, m_httpOptions);
    overrides.push_back(firestoreProvider.overrideWithValue(m_db.get()));
    overrides.push_back(firebaseAuthProvider.overrideWithValue(authClient));
    overrides.push_back(firebaseStorageProvider.overrideWithValue(m_storage.get()));
    overrides.push_back(quoteApprovalsTimerProvider.overrideWithValue(m_approvalsTimer.starter()));
    overrides.push_back(
        verificationCooldownTimerProvider.overrideWithValue(m_cooldownTicker.starter()));
    // The container takes the first override of a provider: one given in
    // `more` replaces the world's own.
    for (auto& o : more) {
        // The target is compared before the override is moved into the list. If `more` names a
        // provider twice, the later entry wins, as it removes the earlier one here.
        std::erase_if(overrides,
                      [&](const platform::Override& mine) { return mine.target() == o.target(); });
        overrides.push_back(std::move(o));
    }
    m_router = std::make_unique<platform::Router>(appRouterConfig());
    m_app = std::make_unique<DorvaneApp>(
        std::make_unique<platform::ProviderContainer>(std::move(overrides)), m_router.get());
    m_app->resize(size);
    m_app->show();
    // The root must have settled before the router is sent to the requested location.
    EXPECT_TRUE(waitUntil([&] { return m_app->isSettled(); })) << "the app root did not settle";
    go(location);
}

void AppWorld::useAsDefaultMessenger() {
    m_defaultMessenger = std::make_unique<DefaultMessengerScope>(m_signIn->engine().messenger());
}

void AppWorld::stop() {
    // The app was given a plain pointer to the router, so it is destroyed first.
    m_app.reset();
    m_router.reset();
    QCoreApplication::processEvents();
}

// Valid only between start() and stop(), as there is no app to ask otherwise.
platform::ProviderContainer& AppWorld::container() const {
    return m_app->container();
}

QWidget* AppWorld::rootWidget() const {
    return m_app.get();
}

void AppWorld::go(const QString& location) {
    m_router->go(location);
    QCoreApplication::processEvents();
}

// A missing holder or label gives a null string, which compares equal to the text of an empty
// label.
QString AppWorld::labelIn(const QString& objectName, const QString& labelName) const {
    QWidget* holder = visible(objectName);
    auto* label = holder ? holder->findChild<QLabel*>(labelName) : nullptr;
    return label ? label->text() : QString();
}

namespace {

// Processes events until `signature` has answered the same for a few
// rounds in a row, or `alive` no longer holds, or 2 s have passed.
template <typename Signature, typename Alive>
void settleOn(const Signature& signature, const Alive& alive) {
    decltype(signature()) last{};
    // -1 means that nothing has been read yet, so the first reading is never compared with the
    // default value. For widths 800, 640, 640, 640, 640 the count goes 0, 0, 1, 2, 3 and the loop
    // ends at the fifth reading.
    int unchanged = -1;
    QElapsedTimer clock;
    clock.start();
    while (alive() && unchanged < 3 && clock.elapsed() < 2000) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Processing events may have deleted the widget that `signature` reads, so this is checked
        // again before the call.
        if (!alive())
            break;
        const auto now = signature();
        if (unchanged >= 0 && now == last) {
            ++unchanged;
        } else {
            unchanged = 0;
            last = now;
        }
    }
}

// Lets a resize reach every layout below it: events are processed until
// `widget`'s width has stayed the same for a few rounds. The shell may
// change its layout on the way (its sidebar narrows or goes), which asks
// for further layouts, so one or two rounds are not always enough.
void settleWidth(const QPointer<QWidget>& widget) {
    settleOn([&] { return widget->width(); }, [&] { return !widget.isNull(); });
}

}  // namespace

void settleLayout(QWidget* root) {
    const QPointer<QWidget> guarded = root;
    settleOn(
        [&] {
            // Compares the root's geometry and the place and size of all visible widgets in it,
            // relative to the root. A child that moves without changing size therefore still
            // counts as unsettled.
            QList<QRect> geometries{guarded->geometry()};
            for (const QWidget* w : guarded->findChildren<QWidget*>()) {
                if (w->isVisible())
                    geometries.append(QRect(w->mapTo(guarded, QPoint(0, 0)), w->size()));
            }
            return geometries;
        },
        [&] { return !guarded.isNull(); });
}

// Resizes the window until `target` is `width` wide, and returns false if that fails or the target
// is deleted on the way. With a 1000 px window, a 700 px target and 500 wanted, the window goes to
// 800. If the sidebar shrinks from 300 to 200 meanwhile, the target is now 600, and the next round
// sets the window to 700, which gives 500. The 12 rounds bound the search when the layout never
// allows the width.
bool AppWorld::fitWidth(QWidget* target, int width) {
    QPointer<QWidget> widget = target;
    settleWidth(widget);
    for (int i = 0; i < 12 && widget && widget->width() != width; ++i) {
        m_app->resize(m_app->width() + width - widget->width(), m_app->height());
        settleWidth(widget);
    }
    return widget && widget->width() == width;
}

void AppWorld::narrowWindow(int width) {
    QPointer<QWidget> app = m_app.get();
    // A minimum size may hold the window wider until the layout has adapted, so the resize is
    // tried up to three times.
    for (int i = 0; i < 3 && m_app->width() != width; ++i) {
        m_app->resize(width, m_app->height());
        settleWidth(app);
    }
    EXPECT_EQ(m_app->width(), width) << "the window did not get narrower";
}

// Stores the choice as a preference and waits until the app shows it. For System only the mode is
// compared, since the brightness then depends on the desktop.
void AppWorld::setTheme(ThemeMode mode) {
    await(container().notifier(preferencesProvider).setThemeMode(mode));
    const bool dark = mode == ThemeMode::Dark;
    EXPECT_TRUE(waitUntil([&] {
        return m_app->themeMode() == mode &&
               (mode == ThemeMode::System || (m_app->brightness() == Brightness::Dark) == dark);
    })) << "the theme was not applied";
    QCoreApplication::processEvents();
}

void AppWorld::setLanguage(const QString& languageCode) {
    await(container().notifier(preferencesProvider).setLocale(QLocale(languageCode)));
    EXPECT_TRUE(waitUntil([&] { return currentLanguageCode(m_app->appLocale()) == languageCode; }))
        << "the language was not applied";
    QCoreApplication::processEvents();
}

QImage saveScreenshot(QWidget* widget, const QString& name) {
    QCoreApplication::processEvents();
    // Without a widget the image is null and cannot be saved, so the check below reports it.
    const QImage image = widget ? widget->grab().toImage() : QImage();
    const QString file = screenshotsDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    // The name may contain folders, as in "quotes/list", which are created here.
    QDir().mkpath(QFileInfo(file).path());
    EXPECT_TRUE(image.save(file)) << "the screenshot was not written: " << file.toStdString();
    return image;
}

QImage AppWorld::screenshot(const QString& name) {
    return saveScreenshot(m_app.get(), name);
}

// Takes a light and a dark picture per language: "home" with tr and en gives home-light-tr,
// home-dark-tr, home-light-en and home-dark-en. `show` runs again before each picture, after
// language and theme are set. Afterwards the app stays in the dark theme and the last language.
void AppWorld::screenshots(const QString& name, const std::function<void()>& show,
                           const QStringList& languages) {
    // An empty list becomes one round with an empty code, which keeps the current language and
    // adds no suffix to the name.
    const QStringList codes = languages.isEmpty() ? QStringList{QString()} : languages;
    for (const QString& code : codes) {
        if (!code.isEmpty())
            setLanguage(code);
        for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
            setTheme(mode);
            if (show)
                show();
            QString file = name + (mode == ThemeMode::Dark ? QStringLiteral("-dark")
                                                           : QStringLiteral("-light"));
            if (!code.isEmpty())
                file += QLatin1Char('-') + code;
            screenshot(file);
        }
    }
}

}  // namespace dorvane::test
