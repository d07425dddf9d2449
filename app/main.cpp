#include "app/main.h"

#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "app/app.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/routing/app_gate.h"
#include "app/core/theme/app_typography.h"
#include "engine/engine.h"
#include "open_file_dialog/register_file_picker.h"
#include "platform/async/background.h"
#include "platform/channels/channel_client.h"
#include "platform/firestore/firestore.h"
#include "platform/state/provider_container.h"

namespace dorvane::app {

namespace {

QString g_assetsPath;

QString errorCode(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::PlatformException& e) {
        return e.code();
    } catch (...) {
        return QStringLiteral("unknown");
    }
}

#ifdef DORVANE_TEST_HOOKS
// Lets a test that starts the program see what it shows: once the gate at
// "/" has decided, the screen (as the display server has it) is written to
// DORVANE_TEST_SCREEN.png with a report beside it, and the window closes.
void reportFirstScreen(QWidget* root) {
    const QString path = qEnvironmentVariable("DORVANE_TEST_SCREEN");
    if (path.isEmpty() || !root)
        return;
    auto* poll = new QTimer(root);
    QObject::connect(poll, &QTimer::timeout, root, [root, poll, path] {
        const auto* gate = root->findChild<AppGate*>();
        const QString error = root->objectName() == QLatin1String("FirebaseStartupErrorApp")
                                  ? QStringLiteral("FirebaseStartupErrorApp")
                                  : QString();
        if (error.isEmpty() &&
            (!gate || gate->outcome() == GateOutcome::None ||
             gate->outcome() == GateOutcome::Splash || !root->window()->isVisible())) {
            return;
        }
        poll->stop();
        QString shown = error;
        if (gate && gate->currentView())
            shown = gate->currentView()->objectName();
        QScreen* screen = root->window()->screen();
        const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
        picture.save(path + QStringLiteral(".png"));
        QJsonObject report{{QStringLiteral("shown"), shown},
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
        root->window()->close();
    });
    poll->start(50);
}
#endif

}  // namespace

QString assetsPath() {
    return g_assetsPath;
}

void setAssetsPath(const QString& path) {
    g_assetsPath = path;
    PdfAssetFonts::setAssetsFolder(path);
}

int appMain(const AppStartContext& context) {
    if (!context.engine || !context.view)
        return 1;
    setAssetsPath(context.assetsPath);
    platform::setDefaultMessenger(context.engine->messenger());
    // The platform implementations the app calls directly, before any screen.
    open_file_dialog::registerFilePicker();
    runDetached(
        [](engine::BinaryMessenger* messenger, QWidget* view) -> QCoro::Task<void> {
            co_await runMain(messenger, view);
        }(context.engine->messenger(), context.view),
        QStringLiteral("Start-up failed: "));
    return 0;
}

QCoro::Task<QWidget*> runMain(engine::BinaryMessenger* messenger, QWidget* view,
                              cloud::FirebaseOptions options) {
    QPointer<QWidget> target = view;
    // The app's fonts before anything is drawn, their files read on a worker
    // so that the UI thread does not wait on the disk.
    auto readFonts = [assets = assetsPath()] { return AppTypography::readFontFiles(assets); };
    AppTypography::installFonts(co_await platform::runInBackground(std::move(readFonts)));
    // No screen orientation is locked: a desktop window has none to ask for.
    // The cloud app. Its failure is logged; whether an app exists decides
    // what starts.
    static cloud::FirebaseCore* core = nullptr;
    delete core;
    core = new cloud::FirebaseCore(messenger);
    try {
        co_await core->initializeApp(std::move(options));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qDebug().noquote() << QStringLiteral("Firebase.initializeApp failed: ") + errorText(error) +
                                  QLatin1Char('\n') +
                                  QStringLiteral("    at FirebaseCore.initializeApp (code: %1)")
                                      .arg(errorCode(error));
    }
    if (!target)
        co_return nullptr;
    QWidget* root = nullptr;
    if (!core->apps().isEmpty()) {
        // The database keeps its documents locally; a failure here only
        // leaves its defaults.
        try {
            cloud::Settings settings;
            settings.persistenceEnabled = true;
            cloud::FirebaseFirestore::instance().setSettings(settings);
        } catch (...) {
        }
        // The app root in the root container; nothing overridden.
        root = new DorvaneApp(std::make_unique<platform::ProviderContainer>());
    } else {
        // Without a cloud app nothing else starts: no provider, no route, no
        // preference.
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
