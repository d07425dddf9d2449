/*
 * Checks the program's start-up at three distances. The fixtures call runMain() or appMain()
 * inside the test process and look at the root widget and the debug log; one test lists the
 * symbols that the built app library exports; the last ones run the real program on a virtual X
 * server and judge it by its report, its exit code and the pixels on the screen. The default
 * messenger, the environment, the theme and the file picker are shared by the whole process, so
 * tests that change them put them back or set them anew. Much of the start-up goes on from the
 * event loop, which is why many checks wait for a state instead of reading it at once.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QAbstractButton>
#include <QDir>
#include <QEasingCurve>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/app.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/routing/app_gate.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "app/main.h"
#include "build_settings.h"
#include "open_file_dialog/file_picker_linux.h"
#include "open_file_dialog/file_picker_platform.h"
#include "platform/channels/channel_client.h"
#include "platform/preferences/preferences_store.h"
#include "platform/router/router.h"
#include "platform/state/provider_container.h"
#include "tests/support/debug_log.h"
#include "tests/support/first_frame_watch.h"
#include "tests/support/process_run.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/test_support.h"
#include "tests/support/xvfb.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// The engine view the start-up builds into, on a real engine with the
// plugins, in a data folder of its own.
class StartupTest : public ::testing::Test {
protected:
    // The assets path is one setting for the process, so once for the suite is enough.
    static void SetUpTestSuite() { setAssetsPath(test::binDir() + QStringLiteral("/data/assets")); }

    // The engine has to exist before its messenger can become the default. The log capture comes
    // last, so the lines it holds are from the test's own start and not from building the world.
    void SetUp() override {
        world = std::make_unique<test::SignInWorld>();
        platform::setDefaultMessenger(world->engine().messenger());
        view = std::make_unique<QWidget>();
        view->resize(1280, 720);
        view->show();
        debugLog = std::make_unique<test::DebugLogCapture>();
    }

    // Undoes SetUp() from the end: the widgets go while the engine and its messenger still exist,
    // and the default messenger is cleared before the engine behind it is destroyed. In a test
    // that released the view, its reset does nothing.
    void TearDown() override {
        debugLog.reset();
        view.reset();
        platform::setDefaultMessenger(nullptr);
        world.reset();
        // A static setting that would otherwise carry over into the next test.
        AppPageTransitionsBuilder::setAnimationsEnabled(true);
    }

    // Waits until the start-up has produced its root widget, which is the error screen or the app.
    // What the app loads after that may still be under way when this returns.
    QWidget* start(cloud::FirebaseOptions options = cloud::FirebaseOptions::fromBuild()) {
        return test::await(runMain(world->engine().messenger(), view.get(), std::move(options)));
    }

    // Compares the beginning of a line, so a caller can leave out the part of a message that may
    // vary.
    bool logged(const QString& start) const {
        return !debugLog->linesStartingWith(start).isEmpty();
    }

    std::unique_ptr<test::SignInWorld> world;
    std::unique_ptr<QWidget> view;
    std::unique_ptr<test::DebugLogCapture> debugLog;
};

}  // namespace

// The variable makes the cloud set-up fail with the given text, and the same text has to turn up
// in the log. That the app and the gate are absent from the view shows that the start stopped at
// the error screen.
TEST_F(StartupTest, WithoutACloudAppTheErrorScreenIsShownAndNothingElseStarts) {
    qputenv("DORVANE_TEST_CORE_FAILURE", "Bağlantı yok");
    QWidget* root = start();
    // Removed before the first ASSERT: a failed one leaves the function at once, and the variable
    // would then make later starts in this process fail as well.
    qunsetenv("DORVANE_TEST_CORE_FAILURE");
    ASSERT_NE(qobject_cast<FirebaseStartupErrorApp*>(root), nullptr);
    EXPECT_EQ(view->findChild<DorvaneApp*>(), nullptr);
    EXPECT_EQ(view->findChild<AppGate*>(), nullptr);
    // The newline is part of the prefix, so nothing may follow the message on its line.
    EXPECT_TRUE(logged(QStringLiteral("Firebase.initializeApp failed: Bağlantı yok\n")));

    EXPECT_EQ(root->findChild<QLabel*>(QStringLiteral("startup-error-title"))->text(),
              "Dorvane başlatılamadı");
    // The address is taken from the build settings, so the test holds for a build with another
    // one.
    EXPECT_EQ(
        root->findChild<QLabel*>(QStringLiteral("startup-error-hint"))->text(),
        QStringLiteral(
            "Uygulama hizmetlerine bağlanılamadı. İnternet bağlantınızı kontrol edip uygulamayı "
            "yeniden açın. Sorun sürerse ") +
            QString::fromUtf8(build::kSupportEmail) + QStringLiteral(" adresine ulaşın."));
    EXPECT_EQ(root->findChild<QLabel*>(QStringLiteral("startup-error-title"))->font().pixelSize(),
              22);
    EXPECT_NE(root->findChild<QWidget*>(QStringLiteral("startup-error-icon")), nullptr);
    // The error screen keeps the US English locale although its texts are Turkish.
    EXPECT_EQ(root->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    // No button: the person closes the program and opens it again.
    EXPECT_TRUE(root->findChildren<QAbstractButton*>().isEmpty());
    // The pictures go to a folder beside the one with the binaries. mkpath() also succeeds when
    // the folder is already there.
    const QString folder = test::binDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(root->grab().save(folder + QStringLiteral("/startup-error.png")));
}

// The options differ from the build's in the key alone, which is enough for the set-up to report
// an error. The counterpart of the test above: here the error is logged, but the root is the app
// and not the error screen.
TEST_F(StartupTest, ASetUpErrorWithACloudAppStillReachesTheAppRoot) {
    cloud::FirebaseOptions other = cloud::FirebaseOptions::fromBuild();
    other.apiKey = QStringLiteral("another-key");
    QWidget* root = start(other);
    // The prefix stops before the reason, so the wording of the error is left open.
    EXPECT_TRUE(logged(QStringLiteral("Firebase.initializeApp failed: ")));
    auto* app = qobject_cast<DorvaneApp*>(root);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->router().location(), "/");
}

TEST_F(StartupTest, TheEntryInstallsTheDesktopFileDialogBeforeAnyScreen) {
    using open_file_dialog::FilePickerPlatform;
    // The picker is shared by the process and appMain() replaces it, so the one found here is put
    // back at the end.
    const auto previous = FilePickerPlatform::instance();
    // Makes sure that the default picker is in place beforehand; otherwise the check after
    // appMain() could pass without the entry having done anything.
    ASSERT_TRUE(FilePickerPlatform::hasDefaultInstance());
    // appMain() returns 0 before the screens exist.
    ASSERT_EQ(appMain(AppStartContext{world->engine().engine(), view.get(), {}, assetsPath()}), 0);
    EXPECT_NE(
        dynamic_cast<open_file_dialog::FilePickerLinux*>(FilePickerPlatform::instance().get()),
        nullptr);
    // The order is the point of the test: the dialog is already installed while there is no app
    // widget in the view yet.
    EXPECT_EQ(view->findChild<DorvaneApp*>(), nullptr);
    // The start-up goes on from the event loop; it ends before the next test.
    EXPECT_TRUE(test::waitUntil([&] { return view->findChild<DorvaneApp*>() != nullptr; }));
    FilePickerPlatform::setInstance(previous);
}

TEST_F(StartupTest, TheEntryTellsThePdfFontsWhereTheAssetsAre) {
    using open_file_dialog::FilePickerPlatform;
    // This test is about fonts, but appMain() replaces the picker here too.
    const auto previous = FilePickerPlatform::instance();
    // Nothing known before the entry, as in the program.
    PdfAssetFonts::setAssetsFolder(QString());
    // With the empty folder set above, the fonts start from nothing, so those loaded below have to
    // come from the folder given to appMain().
    PdfAssetFonts::resetForTesting();
    const QString assets = test::binDir() + QStringLiteral("/data/assets");
    ASSERT_EQ(appMain(AppStartContext{world->engine().engine(), view.get(), {}, assets}), 0);
    const PdfFonts fonts = test::await(PdfAssetFonts::load());
    EXPECT_FALSE(fonts.regular.isNull());
    EXPECT_FALSE(fonts.bold.isNull());
    // Both faces are there after a single counted read, so the count doesn't go up once per font.
    EXPECT_EQ(PdfAssetFonts::assetReadsForTesting(), 1);
    // Lets the start-up that appMain() began finish inside this test, while its view and engine
    // still exist.
    EXPECT_TRUE(test::waitUntil([&] { return view->findChild<DorvaneApp*>() != nullptr; }));
    FilePickerPlatform::setInstance(previous);
}

// The title is set on the window around the view, so the view is put into a window of its own
// here. That window is local and is destroyed with the view and the app at the end of the body,
// before TearDown() takes the engine away.
TEST_F(StartupTest, AFirstStartOpensTheGateAtTheRootTitledDorvane) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(view.release());  // the window owns it now
    window.show();
    // The fixture's pointer is empty after release(), so the view is looked up as the window's
    // child widget.
    auto* app = qobject_cast<DorvaneApp*>(
        test::await(runMain(world->engine().messenger(), window.findChild<QWidget*>(),
                            cloud::FirebaseOptions::fromBuild())));
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(logged(QStringLiteral("Firebase.initializeApp failed: ")));
    EXPECT_EQ(window.windowTitle(), "Dorvane");
    auto* gate = app->findChild<AppGate*>();
    ASSERT_NE(gate, nullptr);
    // The gate decides after the root has been returned, so its outcome is waited for.
    EXPECT_TRUE(test::waitUntil([&] { return gate->outcome() == GateOutcome::Onboarding; }));
}

// Covers both ways a preference takes effect: read from the store at the start, and changed while
// the app is running.
TEST_F(StartupTest, TheRootFollowsTheStoredThemeAndLanguage) {
    // Both values are written before the start, so the root finds them as if an earlier run had
    // left them.
    platform::PreferencesStore* store = test::await(platform::PreferencesStore::instance());
    test::await(store->setString(QStringLiteral("themeMode"), QStringLiteral("dark")));
    test::await(store->setString(QStringLiteral("locale"), QStringLiteral("de")));
    // Starts from the opposite look, so that the dark theme seen below can't be left over from an
    // earlier test.
    AppTheme::apply(AppTheme::light());
    auto* app = qobject_cast<DorvaneApp*>(start());
    ASSERT_NE(app, nullptr);
    // The stored values may arrive after the root is shown, hence the wait; the checks that follow
    // rely on it.
    EXPECT_TRUE(test::waitUntil([&] { return app->brightness() == Brightness::Dark; }));
    EXPECT_EQ(AppTheme::current().brightness, Brightness::Dark);
    EXPECT_EQ(app->themeMode(), ThemeMode::Dark);
    EXPECT_EQ(app->appLocale().language(), QLocale::German);

    // Screens below the root speak its language, at once when it changes.
    auto* badge = new QuoteStatusBadge(QuoteStatus::accepted);
    // Below the current page the badge takes on the root's language, and the page now owns it. The
    // German label shows that the stored "de" reaches widgets, not just appLocale().
    badge->setParent(app->router().view()->currentPage());
    EXPECT_EQ(badge->label(), "Angenommen");
    auto& preferences = app->container().notifier(preferencesProvider);
    // The label is read straight after the change, without a further wait, so it has to be renewed
    // by the time setLocale() is done.
    test::await(preferences.setLocale(QLocale(QLocale::Turkish)));
    EXPECT_EQ(badge->label(), "Kabul edilen");

    // A change of theme fades the old look out over 200 ms.
    AppPageTransitionsBuilder::setAnimationsEnabled(true);
    // The app is dark at this point, so light is a real change and there is an old look to fade
    // out.
    test::await(preferences.setThemeMode(ThemeMode::Light));
    // The new theme is in force at once; the fade is a widget on top that lasts a little longer.
    EXPECT_EQ(AppTheme::current().brightness, Brightness::Light);
    auto* fade = app->findChild<QWidget*>(QStringLiteral("theme-fade"));
    ASSERT_NE(fade, nullptr);
    auto* animation = fade->findChild<QVariantAnimation*>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), DorvaneApp::kThemeAnimationMs);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::Linear);
    // A QPointer turns null when its widget is destroyed, so the wait ends when the fade has been
    // removed and not merely hidden. Two seconds leave plenty of room over the 200 ms.
    QPointer<QWidget> fading = fade;
    EXPECT_TRUE(test::waitUntil([&] { return fading.isNull(); }, std::chrono::seconds(2)));
    EXPECT_EQ(app->windowTitle(), "Dorvane");
}

TEST_F(StartupTest, TwoStartsAtOnceEachReachTheAppRoot) {
    // Each start awaits its own cloud set-up; neither may pull the other's away.
    QWidget second;
    // Both starts are begun before either is awaited, so they overlap. They share one messenger
    // but build into different widgets.
    auto first =
        runMain(world->engine().messenger(), view.get(), cloud::FirebaseOptions::fromBuild());
    auto other = runMain(world->engine().messenger(), &second, cloud::FirebaseOptions::fromBuild());
    // await() is given the pending start itself, hence the move. The first is awaited while the
    // second is still pending, so each has to finish in the other's presence.
    EXPECT_NE(qobject_cast<DorvaneApp*>(test::await(std::move(first))), nullptr);
    EXPECT_NE(qobject_cast<DorvaneApp*>(test::await(std::move(other))), nullptr);
    // Reaching the app root is not enough: neither start may have failed to open the local stores
    // while the other was using them.
    EXPECT_FALSE(logged(QStringLiteral("Local stores could not be opened: ")));
}

namespace {

// A start on a data folder that the stores cannot use.
class UnusableStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setAssetsPath(test::binDir() + QStringLiteral("/data/assets")); }

    // The engine is destroyed later, with the fixture's members, so the default messenger is
    // cleared here before it would point to nothing.
    void TearDown() override {
        platform::setDefaultMessenger(nullptr);
        qunsetenv("DORVANE_DATA_DIR");
    }

    // The variable is set before the engine is made, so the engine and the start both see this
    // folder. The view is reused from one call to the next; a test that calls this twice has to
    // delete the earlier root and drop the engine itself.
    QWidget* startOn(const QString& dataDir) {
        qputenv("DORVANE_DATA_DIR", dataDir.toUtf8());
        engine = std::make_unique<test::TestEngine>();
        platform::setDefaultMessenger(engine->messenger());
        view.resize(1280, 720);
        return test::await(
            runMain(engine->messenger(), &view, cloud::FirebaseOptions::fromBuild()));
    }

    // Declared first and so destroyed last: the folder is deleted from disk after the engine and
    // the view are gone.
    QTemporaryDir folder;
    QWidget view;
    std::unique_ptr<test::TestEngine> engine;
};

}  // namespace

// Damages one store of the two. The error screen has to come up, and the log has to name the
// damaged store without blaming the other.
TEST_F(UnusableStoreTest, ADamagedDocumentStoreShowsTheErrorScreen) {
    QFile damaged(folder.filePath(QStringLiteral("cloud_firestore.sqlite")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    QByteArray garbage;
    // A fixed pattern, so each run sees the same bytes: it begins 13, 151, 38 and repeats after
    // 251. An SQLite file begins with the letter S, which is 83, so this can't pass for a
    // database.
    for (int i = 0; i < 8192; ++i)
        garbage.append(char((i * 7919 + 13) % 251));
    damaged.write(garbage);
    // Closed before the start, so that the bytes are on disk when the store opens the file.
    damaged.close();

    // This fixture has no log capture of its own, so the test makes one before it starts the app.
    test::DebugLogCapture debug;
    QWidget* root = startOn(folder.path());
    ASSERT_NE(qobject_cast<FirebaseStartupErrorApp*>(root), nullptr);
    EXPECT_EQ(view.findChild<AppGate*>(), nullptr) << "no onboarding over a broken store";
    EXPECT_TRUE(root->findChild<QLabel*>(QStringLiteral("startup-error-hint"))
                    ->text()
                    .contains(QString::fromUtf8(build::kSupportEmail)));
    const QStringList lines = debug.linesStartingWith("Local stores could not be opened: ");
    // The lines are indexed next, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains("the document database: ")) << lines[0].toStdString();
    EXPECT_FALSE(lines[0].contains("the account store")) << lines[0].toStdString();
}

// Here the folder itself is the trouble, so both stores fail, in contrast to the damaged file
// above. Each case asks for a "data" folder in a place where it can't be made.
TEST_F(UnusableStoreTest, ADataFolderThatCannotBeUsedShowsTheErrorScreen) {
    struct Case {
        const char* name;
        QString dataDir;
        bool needsPermissions;
    };
    // A file where the folder should be: nothing can be made inside it.
    const QString file = folder.filePath(QStringLiteral("occupied"));
    QFile occupied(file);
    ASSERT_TRUE(occupied.open(QIODevice::WriteOnly));
    occupied.close();
    // A folder that cannot be created in a parent without write permission.
    const QString locked = folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // Read and execute without write: the folder can be entered and listed, but nothing can be
    // created in it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const Case cases[] = {
        {"a file in its place", file + QStringLiteral("/data"), false},
        {"a parent without write permission", locked + QStringLiteral("/data"), true},
    };
    for (const Case& c : cases) {
        // Adds the case's name to the failures reported inside the loop.
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && ::geteuid() == 0)
            continue;  // permissions do not bind the superuser
        test::DebugLogCapture debug;
        QWidget* root = startOn(c.dataDir);
        ASSERT_NE(qobject_cast<FirebaseStartupErrorApp*>(root), nullptr);
        const QStringList lines = debug.linesStartingWith("Local stores could not be opened: ");
        // One line has to carry both reasons; a line per store would fail here.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains("the document database: ")) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains("the account store: ")) << lines[0].toStdString();
        // Both cases build into the same view, so the old root is removed before the next start.
        // It goes before the messenger and the engine it was started with.
        delete root;
        platform::setDefaultMessenger(nullptr);
        engine.reset();
    }
    // Gives the owner write access again, so the temporary folder is left as an ordinary one for
    // its removal.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Reads the library's dynamic symbol table with nm. The whole list is compared, so an additional
// export fails the test just as a missing entry routine does.
TEST(AppLibrary, ExportsItsEntryRoutineAndNothingElse) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    test::binDir() + QStringLiteral("/data/app.so")});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList exported;
    // A line such as "0000000000001139 T dorvane_main" splits into three fields and adds its last
    // one. The empty piece after the final newline has one field and is passed over.
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // "address type name"; version nodes are absolute ("A") entries.
        if (fields.size() == 3 && fields[1] != "A")
            exported.append(QString::fromLatin1(fields[2]));
    }
    EXPECT_EQ(exported, QStringList{QStringLiteral("dorvane_main")});
}

namespace {

// The initial values stand for a run that gave nothing: -1 when the program didn't finish, an
// empty report, a null image and no first frame. A failed run therefore doesn't look like a good
// one to the tests.
struct ProgramRun {
    int exitCode = -1;
    QJsonObject report;
    QImage screen;
    std::optional<test::FirstFrame> firstFrame;  // at kInsideTheWindow
};

// A point of the screen inside the program's window (placed at 10, 10).
constexpr QPoint kInsideTheWindow(60, 60);

// Runs the program as `make run` does, on the X server `display`, with its
// data in `dataDir`; the app reports its first screen and closes. The
// display is watched from outside for the first thing drawn in the window.
ProgramRun runProgram(const QString& display, const QString& dataDir) {
    // A common stem: the report is read from it with ".json" added and the picture with ".png". A
    // second run on the same data folder uses the same names.
    const QString shot = dataDir + QStringLiteral("/first-screen");
    QProcess process;
    // Starts from the tests' own environment and overrides what matters. The xcb platform is
    // forced because the tests themselves may be running on another one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("DORVANE_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("DORVANE_TEST_SCREEN"), shot);
    // A simulated failure set for the test process would be inherited and lead the program to its
    // error screen.
    env.remove(QStringLiteral("DORVANE_TEST_CORE_FAILURE"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(test::binDir());
    ProgramRun run;
    // Starting and watching are one step, because a watch begun after the start could miss the
    // first frame.
    run.firstFrame = test::startAndWatchFirstFrame(
        process, test::binDir() + QStringLiteral("/dorvane"), {}, display, kInsideTheWindow);
    const std::optional<int> exitCode = test::finishProcess(process);
    if (!exitCode) {
        // ASSERT macros need a function that returns void; ADD_FAILURE records the failure and
        // still lets this one return its result.
        ADD_FAILURE() << "the program did not finish";
        return run;
    }
    run.exitCode = *exitCode;
    // A missing report leaves an empty object, whose values read as empty strings, so the callers'
    // comparisons fail.
    QFile report(shot + QStringLiteral(".json"));
    if (report.open(QIODevice::ReadOnly))
        run.report = QJsonDocument::fromJson(report.readAll()).object();
    run.screen.load(shot + QStringLiteral(".png"));
    return run;
}

}  // namespace

// Runs the program twice on one data folder, with a single stored flag changed in between, so the
// different second screen is due to that flag.
TEST(ProgramUnderX11, ShowsOnboardingOnAFirstStartAndSignInAfterwardsInARealWindow) {
    test::Xvfb xvfb(141);
    ASSERT_FALSE(xvfb.display().isEmpty()) << "Xvfb could not be started";
    QTemporaryDir dataDir;
    const ProgramRun first = runProgram(xvfb.display(), dataDir.path());
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.report.value(QStringLiteral("shown")).toString(), "OnboardingScreen");
    EXPECT_EQ(first.report.value(QStringLiteral("windowTitle")).toString(), "Dorvane");
    // What the display server shows: the window's page background inside
    // it, the bare screen outside.
    ASSERT_EQ(first.screen.size(), QSize(1600, 1000));
    // The window is placed at (10, 10), so (60, 60) is 50 pixels inside it each way, while (1500,
    // 950) is near the far corner of the 1600 by 1000 screen.
    EXPECT_EQ(QColor(first.screen.pixel(60, 60)), QColor(0xF3F8F6));
    EXPECT_EQ(QColor(first.screen.pixel(1500, 950)), QColor(Qt::black));

    // Onboarding done: the next start shows sign-in.
    {
        // The block ends the store's life before the program opens the same file in its second
        // run.
        auto store = test::await(platform::PreferencesStore::open(
            dataDir.path() + QStringLiteral("/") + platform::PreferencesStore::fileName()));
        test::await(store->setBool(QStringLiteral("onboardingComplete"), true));
    }
    const ProgramRun second = runProgram(xvfb.display(), dataDir.path());
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.report.value(QStringLiteral("shown")).toString(), "AuthScreen");
    const QString folder = test::binDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    // The first picture has been in memory since its run ended, so the second run writing to the
    // same name doesn't change it.
    first.screen.save(folder + QStringLiteral("/program-first-start.png"));
    second.screen.save(folder + QStringLiteral("/program-second-start.png"));
}

// Looks at the very first thing drawn, which the final screenshot can't show: a flash of a wrong
// colour would be gone by then.
TEST(ProgramUnderX11, TheFirstFrameShownIsTheGatesScreenInTheStoredTheme) {
    test::Xvfb xvfb(161);
    ASSERT_FALSE(xvfb.display().isEmpty()) << "Xvfb could not be started";
    // Both themes are tried, since a fixed starting colour could match one of them by chance but
    // not both.
    for (const char* mode : {"dark", "light"}) {
        SCOPED_TRACE(mode);
        // A new folder for each theme, so both runs are first starts and lead to onboarding.
        QTemporaryDir dataDir;
        {
            auto store = test::await(platform::PreferencesStore::open(
                dataDir.path() + QStringLiteral("/") + platform::PreferencesStore::fileName()));
            test::await(store->setString(QStringLiteral("themeMode"), QString::fromLatin1(mode)));
        }
        const ProgramRun run = runProgram(xvfb.display(), dataDir.path());
        EXPECT_EQ(run.exitCode, 0);
        // Not the toolkit's grey, not the other theme, not the splash: the
        // page background of the stored theme, with onboarding on it.
        const AppThemeData theme =
            AppTheme::build(QByteArray(mode) == "dark" ? Brightness::Dark : Brightness::Light);
        // An ASSERT, because the value is dereferenced on the next line.
        ASSERT_TRUE(run.firstFrame.has_value()) << "nothing was drawn in the window";
        EXPECT_EQ(run.firstFrame->color, theme.palette.background)
            << run.firstFrame->color.name().toStdString();
        EXPECT_EQ(run.report.value(QStringLiteral("shownAtFirstFrame")).toString(),
                  "OnboardingScreen");
        // The same point in the final picture has to show the same colour, so the look doesn't
        // change after the first frame.
        EXPECT_EQ(QColor(run.screen.pixel(kInsideTheWindow)), theme.palette.background);
    }
}
