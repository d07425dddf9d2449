#include "app/main.h"

#include <QDebug>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QFuture>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include "app/app.h"
#include "app/core/config/app_assets.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/routing/app_gate.h"
#include "app/core/routing/splash.h"
#include "app/core/theme/app_typography.h"
#include "engine/engine.h"
#include "open_file_dialog/register_file_picker.h"
#include "platform/async/background.h"
#include "platform/async/completer.h"
#include "platform/auth/firebase_auth.h"
#include "platform/channels/channel_client.h"
#include "platform/firestore/firestore.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider_container.h"
#include "platform/system/platform_brightness.h"

namespace dorvane::app {

namespace {

QString errorCode(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::PlatformException& e) {
        return e.code();
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

// Opens the local document database with one read. A refusal by access
// rules is an answer too; anything else means the store cannot be used.
// Answers why, or nothing when it answered.
QCoro::Task<std::optional<QString>> probeDocumentStore(engine::BinaryMessenger* messenger) {
    const cloud::FirebaseFirestore db(messenger);
    const cloud::DocumentReference probe = db.doc(QStringLiteral("startup/probe"));
    try {
        co_await probe.get();
    } catch (const platform::PlatformException& e) {
        if (e.code() == QLatin1String("permission-denied"))
            co_return std::nullopt;
        co_return QStringLiteral("the document database: ") + errorText(std::current_exception());
    } catch (...) {
        co_return QStringLiteral("the document database: ") + errorText(std::current_exception());
    }
    co_return std::nullopt;
}

// Loads the signed-in account, which opens the account store. The app's
// own client is used when it speaks on this messenger, so the gate finds
// the account already known.
QCoro::Task<std::optional<QString>> probeAccountStore(engine::BinaryMessenger* messenger) {
    std::unique_ptr<cloud::FirebaseAuth> own;
    cloud::FirebaseAuth* auth = nullptr;
    if (platform::defaultMessenger() == messenger) {
        auth = &cloud::FirebaseAuth::instance();
    } else {
        own = std::make_unique<cloud::FirebaseAuth>(messenger);
        auth = own.get();
    }
    try {
        co_await auth->initialize();
    } catch (...) {
        co_return QStringLiteral("the account store: ") + errorText(std::current_exception());
    }
    co_return std::nullopt;
}

// Reads the preferences file beside the probes, so that the app root gets
// its theme and language at once instead of after a turn in the system's.
// A failure is the preferences provider's to report; it is noted here.
QCoro::Task<void> preloadPreferences() {
    try {
        co_await platform::PreferencesStore::instance();
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Preferences could not be loaded: ") +
                                  errorText(std::current_exception());
    }
}

// Completes once `app` has settled (or is gone).
QCoro::Task<void> whenSettled(DorvaneApp* app) {
    if (app->isSettled())
        co_return;
    platform::Completer<void> settled;
    QObject::connect(app, &DorvaneApp::settled, app, [settled] { settled.complete(); });
    QObject::connect(app, &QObject::destroyed, [settled] { settled.complete(); });
    co_await settled.future();
}

// How long the first frame waits for the gate to leave its splash. The
// account and, when signed in, the organisation come in milliseconds; a
// store that is slow to answer shows the splash meanwhile instead of no
// window at all.
constexpr std::chrono::milliseconds kSplashWait(1000);

// Completes once the gate under `root` shows a screen of its decision
// rather than its splash, or after kSplashWait.
QCoro::Task<void> whenGateDecided(QWidget* root) {
    auto* gate = root->findChild<GateView*>();
    const auto undecided = [](GateOutcome outcome) {
        return outcome == GateOutcome::None || outcome == GateOutcome::Splash;
    };
    if (gate)
        gate->decideNow();
    if (!gate || !undecided(gate->outcome()))
        co_return;
    platform::Completer<void> decided;
    QObject::connect(gate, &GateView::outcomeChanged, gate,
                     [decided, undecided](GateOutcome outcome) {
                         if (!undecided(outcome))
                             decided.complete();
                     });
    QObject::connect(gate, &QObject::destroyed, [decided] { decided.complete(); });
    QTimer::singleShot(kSplashWait, gate, [decided] { decided.complete(); });
    co_await decided.future();
}

// The start inside the engine. The engine's first frame waits until the
// root is in place and, for the app root, in its stored theme and
// language with the gate's first screen decided; whatever happens, the
// hold is lifted when this ends.
QCoro::Task<void> start(engine::Engine* engine, QWidget* view) {
    class AllowFirstFrame {
    public:
        explicit AllowFirstFrame(engine::Engine* engine) : m_engine(engine) {
            engine->deferFirstFrame();
        }
        ~AllowFirstFrame() {
            if (m_engine)
                m_engine->allowFirstFrame();
        }

    private:
        QPointer<engine::Engine> m_engine;
    };
    const AllowFirstFrame allow(engine);
    QWidget* root = co_await runMain(engine->messenger(), view);
    if (auto* app = qobject_cast<DorvaneApp*>(root)) {
        QPointer<DorvaneApp> alive(app);
        co_await whenSettled(app);
        if (alive)
            co_await whenGateDecided(app);
    }
}

#ifdef DORVANE_TEST_HOOKS
// Notes what the gate shows when the window first appears, and when its
// first frame is painted (the screen holds that frame from then on).
class FirstShowNote : public QObject {
public:
    // Every object's events: of the window's widgets, whichever is painted
    // first counts (one that is covered by an opaque one is not painted).
    explicit FirstShowNote(QWidget* root) : QObject(root), m_root(root) {
        qApp->installEventFilter(this);
    }
    QString shown;
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_root)
            return false;
        if (event->type() == QEvent::Show && watched == m_root->window() && shown.isEmpty()) {
            const auto* gate = m_root->findChild<AppGate*>();
            shown = gate && gate->currentView() ? gate->currentView()->objectName()
                                                : m_root->objectName();
        } else if (event->type() == QEvent::Paint && watched->isWidgetType() &&
                   static_cast<QWidget*>(watched)->window() == m_root->window()) {
            painted = true;
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    QPointer<QWidget> m_root;
};

// Lets a test that starts the program see what it shows: once the gate at
// "/" has decided, the screen (as the display server has it) is written to
// DORVANE_TEST_SCREEN.png with a report beside it, and the window closes.
void reportFirstScreen(QWidget* root) {
    const QString path = qEnvironmentVariable("DORVANE_TEST_SCREEN");
    if (path.isEmpty() || !root)
        return;
    auto* firstShow = new FirstShowNote(root);
    auto* poll = new QTimer(root);
    QObject::connect(poll, &QTimer::timeout, root, [root, poll, path, firstShow] {
        const auto* gate = root->findChild<AppGate*>();
        const QString error = root->objectName() == QLatin1String("FirebaseStartupErrorApp")
                                  ? QStringLiteral("FirebaseStartupErrorApp")
                                  : QString();
        // Not before the first frame is painted: the grab and the closing
        // below run before the event loop could paint it.
        if (!firstShow->painted)
            return;
        if (error.isEmpty() &&
            (!gate || gate->outcome() == GateOutcome::None ||
             gate->outcome() == GateOutcome::Splash || !root->window()->isVisible())) {
            return;
        }
        // A gate inside the decided one (the app lock's) may still be
        // reading what to show on a busy machine: its splash is not the
        // first screen either.
        for (const Splash* splash : root->findChildren<Splash*>()) {
            if (error.isEmpty() && splash->isVisible())
                return;
        }
        poll->stop();
        QString shown = error;
        if (gate && gate->currentView())
            shown = gate->currentView()->objectName();
        QScreen* screen = root->window()->screen();
        const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
        picture.save(path + QStringLiteral(".png"));
        // What the person sees inside the gate's view: the innermost
        // visible screen (a lock over the shell, a page over a branch).
        QString screenShown;
        for (const QWidget* w : root->findChildren<QWidget*>()) {
            if (w->isVisible() && w->objectName().endsWith(QLatin1String("Screen")))
                screenShown = w->objectName();
        }
        QJsonObject report{{QStringLiteral("shown"), shown},
                           {QStringLiteral("screenShown"), screenShown},
                           {QStringLiteral("shownAtFirstFrame"), firstShow->shown},
                           {QStringLiteral("windowTitle"), root->window()->windowTitle()},
                           {QStringLiteral("windowGeometry"), QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(root->window()->x())
                                                                  .arg(root->window()->y())
                                                                  .arg(root->window()->width())
                                                                  .arg(root->window()->height())}};
        QFile file(path + QStringLiteral(".json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(report).toJson());
        file.close();
        // The window stays up a moment after the report, so that a watcher
        // reading the display from outside sees its first frame even on a
        // busy machine.
        QTimer::singleShot(250, root->window(), [window = root->window()] { window->close(); });
    });
    poll->start(50);
}
#endif

}  // namespace

QString assetsPath() {
    return appAssetsFolder();
}

void setAssetsPath(const QString& path) {
    // The screens below the root read their images from here, and every
    // PDF its fonts.
    setAppAssetsFolder(path);
    PdfAssetFonts::setAssetsFolder(path);
}

int appMain(const AppStartContext& context) {
    if (!context.engine || !context.view)
        return 1;
    setAssetsPath(context.assetsPath);
    platform::setDefaultMessenger(context.engine->messenger());
    // The platform implementations the app calls directly, before any screen.
    open_file_dialog::registerFilePicker();
    runDetached(start(context.engine, context.view), QStringLiteral("Start-up failed: "));
    return 0;
}

QCoro::Task<QWidget*> runMain(engine::BinaryMessenger* messenger, QWidget* view,
                              cloud::FirebaseOptions options,
                              std::vector<platform::Override> overrides) {
    QPointer<QWidget> target = view;
    // The app's fonts, installed before anything is built. A worker reads
    // their files and registers them, after the system's fonts, while the
    // steps below go on; the UI thread then only makes Roboto its font.
    auto readFonts = [assets = assetsPath()] {
        AppTypography::registerFonts(AppTypography::readFontFiles(assets));
        // The first text measured in each family has the font database look
        // up its fallback families, which it keeps for every thread: done on
        // another worker beside the stores' opening, the first screen's
        // layout finds them ready. The icon font only has the characters
        // icon names are written in (small letters, digits, the underscore):
        // measured with a capital it would also load a fallback font for
        // that letter, which took this worker over a millisecond and no
        // screen ever draws.
        return QtConcurrent::run([] {
            const std::pair<const char*, const char*> samples[] = {
                {AppTypography::kFontFamily, "Aa"}, {AppTypography::kIconFontFamily, "home"}};
            for (const auto& [family, sample] : samples) {
                QFont font(QString::fromLatin1(family));
                font.setPixelSize(14);
                (void)QFontMetrics(font).horizontalAdvance(QString::fromLatin1(sample));
            }
        });
    };
    auto fonts = platform::runInBackground(std::move(readFonts));
    // The desktop's light or dark is asked now too: the app root's theme
    // may follow it, and the question takes a while to be answered.
    platform::PlatformBrightness::instance();
    // No screen orientation is locked: a desktop window has none to ask for.
    // The cloud app. Its failure is logged; whether an app exists decides
    // what starts.
    // The client belongs to this start: another start (tests run several)
    // must not take it away while this one awaits it.
    cloud::FirebaseCore core(messenger);
    try {
        co_await core.initializeApp(std::move(options));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << QStringLiteral("Firebase.initializeApp failed: ") + errorText(error) +
                                  QLatin1Char('\n') +
                                  QStringLiteral("    at FirebaseCore.initializeApp (code: %1)")
                                      .arg(errorCode(error));
    }
    const bool cloudApp = !core.apps().isEmpty();
    std::optional<QCoro::Task<void>> preferences;
    std::optional<QCoro::Task<std::optional<QString>>> documents;
    std::optional<QCoro::Task<std::optional<QString>>> accounts;
    if (cloudApp) {
        // The database keeps its documents locally; a failure here only
        // leaves its defaults.
        try {
            cloud::Settings settings;
            settings.persistenceEnabled = true;
            cloud::FirebaseFirestore::instance().setSettings(settings);
        } catch (...) {
            qDebug().noquote() << QStringLiteral("Firestore settings not applied: ") +
                                      errorText(std::current_exception());
        }
        // The local stores open now, on their own threads and beside the
        // reading of the preferences: one that cannot be used (a data folder
        // that cannot be written, a damaged file) stops the start on the
        // error screen rather than in an app whose every request fails.
        preferences.emplace(preloadPreferences());
        documents.emplace(probeDocumentStore(messenger));
        accounts.emplace(probeAccountStore(messenger));
    }
    QFuture<void> fallbacks = co_await std::move(fonts);
    AppTypography::useAppFont();
    QStringList storeFailures;
    if (cloudApp) {
        co_await std::move(*preferences);
        const std::optional<QString> documentFailure = co_await std::move(*documents);
        const std::optional<QString> accountFailure = co_await std::move(*accounts);
        if (documentFailure)
            storeFailures.append(*documentFailure);
        if (accountFailure)
            storeFailures.append(*accountFailure);
    }
    // Never left running past this start: the font database it reads goes
    // with the application.
    co_await qCoro(fallbacks).waitForFinished();
    if (!target)
        co_return nullptr;
    QWidget* root = nullptr;
    if (cloudApp && storeFailures.isEmpty()) {
        // The app root in the root container.
        root = new DorvaneApp(std::make_unique<platform::ProviderContainer>(std::move(overrides)));
    } else {
        // Without a cloud app or its stores nothing else starts: no
        // provider, no route, no preference.
        if (cloudApp) {
            qDebug().noquote() << QStringLiteral("Local stores could not be opened: ") +
                                      storeFailures.join(QStringLiteral("; "));
        }
        root = new FirebaseStartupErrorApp();
    }
    if (!target->layout())
        new QVBoxLayout(target);
    target->layout()->setContentsMargins(0, 0, 0, 0);
    target->layout()->addWidget(root);
    root->show();
#ifdef DORVANE_TEST_HOOKS
    reportFirstScreen(root);
#endif
    co_return root;
}

}  // namespace dorvane::app
