/*
 * Checks the host from two sides: inside the test process, by driving the engine and
 * EngineViewWindow directly, and from outside, by running a copied host program and judging what
 * it leaves behind. For the outside runs, HostInstall builds a folder, starts the program in it
 * and returns the exit code, the standard error and a JSON report whose path is handed over in the
 * environment. A fixture library plays the app, and environment variables steer its behaviour.
 * Windows appear only as the event loop turns, so the window tests turn it before they judge
 * visibility.
 */
#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "engine/engine.h"
#include "engine/method_channel.h"
#include "engine/view_controller.h"
#include "host/engine_view_window.h"
#include "platform/channels/channel_client.h"
#include "tests/support/process_run.h"
#include "tests/support/test_support.h"
#include "tests/support/xvfb.h"

using namespace dorvane;

namespace {

// A copy of the host in a folder of its own, with `appLibrary` as data/app.so
// (or no app library at all), so the host's folder rules can be exercised.
class HostInstall {
public:
    // Failures are recorded with EXPECT because gtest's ASSERT macros return from the function,
    // which a constructor does not allow. An empty path skips the second copy and leaves a data
    // folder without an app.so, which is the set-up for the failing start.
    explicit HostInstall(const QString& appLibrary) {
        QDir().mkpath(m_dir.path() + QStringLiteral("/data"));
        EXPECT_TRUE(QFile::copy(test::binDir() + QStringLiteral("/dorvane"), program()));
        // Adds the owner's execute bit to the permissions the copy already has, since QProcess can
        // start only an executable file.
        QFile::setPermissions(program(), QFile::permissions(program()) | QFileDevice::ExeOwner);
        if (!appLibrary.isEmpty()) {
            EXPECT_TRUE(QFile::copy(appLibrary, m_dir.path() + QStringLiteral("/data/app.so")));
        }
    }

    QString program() const { return m_dir.path() + QStringLiteral("/dorvane"); }
    QString reportPath() const { return m_dir.path() + QStringLiteral("/report.json"); }

    struct Run {
        // Stays -1 when the process did not finish, so it cannot pass for the 0 or 1 that the
        // tests expect.
        int exitCode = -1;
        QString standardError;
        // Stays empty when there is no report file or its content is not a JSON object.
        QJsonObject report;
    };

    // Runs the host from another working folder, so that "data" can only be
    // found beside the program.
    Run run(const QStringList& arguments, const QProcessEnvironment& extra = {}) const {
        QProcess process;
        // Setting a process environment replaces the inherited one as a whole, so the system's
        // variables are taken as the base and the test's own are laid over them.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DORVANE_FAKE_APP_REPORT"), reportPath());
        env.insert(QStringLiteral("DORVANE_FAKE_APP_CLOSE"), QStringLiteral("1"));
        // Applied last, so the caller's entries win over inherited ones: the X11 test gets xcb
        // even if the test run itself uses another QT_QPA_PLATFORM.
        for (const QString& key : extra.keys())
            env.insert(key, extra.value(key));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::tempPath());
        process.start(program(), arguments);
        Run result;
        const std::optional<int> exitCode = test::finishProcess(process);
        if (!exitCode) {
            ADD_FAILURE() << "host did not finish";
            return result;
        }
        result.exitCode = *exitCode;
        result.standardError = QString::fromUtf8(process.readAllStandardError());
        // A missing report is not a failure here, because a host that cannot start is judged by
        // its exit code and standard error alone.
        QFile report(reportPath());
        if (report.open(QIODevice::ReadOnly)) {
            result.report = QJsonDocument::fromJson(report.readAll()).object();
        }
        return result;
    }

private:
    // Removes the folder with everything in it when the install goes. Run holds copies, so results
    // stay usable after that.
    QTemporaryDir m_dir;
};

QString fakeApp() {
    return test::buildFixturesDir() + QStringLiteral("/fake_app.so");
}

// A missing value or one that is no array gives an empty list, so a caller expecting an empty list
// must first check that the key exists.
QStringList toStrings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& v : value.toArray())
        list.append(v.toString());
    return list;
}

}  // namespace

TEST(HostRegistration, RegistersTheTenPluginsInAscendingNameOrderEachAnswering) {
    test::TestEngine engine;
    // The whole list is compared, so an extra, missing or swapped plugin fails. Order goes letter
    // by letter: "FileSelector" comes before "Firebase" because l sorts before r.
    const QStringList expected{"CloudFirestorePluginCApi",
                               "ConnectivityPlusWindowsPlugin",
                               "FileSelectorWindows",
                               "FirebaseAuthPluginCApi",
                               "FirebaseCorePluginCApi",
                               "FirebaseStoragePluginCApi",
                               "LocalAuthPlugin",
                               "PrintingPlugin",
                               "SharePlusWindowsPluginCApi",
                               "UrlLauncherWindows"};
    EXPECT_EQ(engine.engine()->registrationOrder(), expected);

    // The cloud app set-up answers with the default app made from the build's options.
    const QCborValue apps = test::await(
        platform::invokeMethod(engine.messenger(), QStringLiteral("dorvane/firebase_core"),
                               QStringLiteral("initializeCore")));
    // A reply that is not an array converts to an empty one and stops the test here, before at(0)
    // is read.
    ASSERT_EQ(apps.toArray().size(), 1);
    const QCborMap app = apps.toArray().at(0).toMap();
    EXPECT_EQ(app.value(QStringLiteral("name")).toString(), QStringLiteral("[DEFAULT]"));
    EXPECT_FALSE(app.value(QStringLiteral("options"))
                     .toMap()
                     .value(QStringLiteral("projectId"))
                     .toString()
                     .isEmpty());

    const QCborValue links = test::await(platform::invokeMethod(
        engine.messenger(), QStringLiteral("dorvane/connectivity"), QStringLiteral("check")));
    // Without this check an empty reply would skip the loop and pass with nothing tested.
    ASSERT_FALSE(links.toArray().isEmpty());
    for (const QCborValue& link : links.toArray()) {
        EXPECT_TRUE(QStringList({"wifi", "ethernet", "other", "none"}).contains(link.toString()));
    }
}

TEST(HostProcess, PassesTheArgumentsAfterTheProgramNameAndExitsZeroOnClose) {
    HostInstall install(fakeApp());
    // The second argument holds blanks and must arrive as one entry: the report has to list 2
    // arguments, not 5 words.
    const auto withTwo =
        install.run({QStringLiteral("word"), QStringLiteral("a phrase with blanks")});
    EXPECT_EQ(withTwo.exitCode, 0) << withTwo.standardError.toStdString();
    EXPECT_EQ(toStrings(withTwo.report.value(QStringLiteral("arguments"))),
              QStringList({QStringLiteral("word"), QStringLiteral("a phrase with blanks")}));
    EXPECT_EQ(withTwo.report.value(QStringLiteral("windowTitle")).toString(),
              QStringLiteral("Dorvane"));

    // Uses the same report path as the run before, so a report left over from that run would still
    // list two arguments and fail below.
    const auto withNone = install.run({});
    EXPECT_EQ(withNone.exitCode, 0);
    // Needed because toStrings also gives an empty list for a missing key.
    ASSERT_TRUE(withNone.report.contains(QStringLiteral("arguments")));
    EXPECT_TRUE(toStrings(withNone.report.value(QStringLiteral("arguments"))).isEmpty());
}

TEST(HostProcess, WithoutTheAppLibraryExitsOneWithTheFailureLine) {
    HostInstall install{QString()};
    const auto run = install.run({});
    EXPECT_EQ(run.exitCode, 1);
    // Looks for the line within the output, as other messages may share the standard error stream.
    EXPECT_TRUE(run.standardError.contains(QStringLiteral("Failed to create view controller.")))
        << run.standardError.toStdString();
}

TEST(HostWindowTest, AWindowWhoseEngineCannotStartIsNeverShown) {
    engine::EngineProject project(QDir::tempPath() + QStringLiteral("/no-such-folder/data"));
    host::EngineViewWindow window(project);
    EXPECT_FALSE(window.open(QStringLiteral("Dorvane"), QPoint(10, 10), QSize(1280, 720)));
    // Gives a show that was merely queued the chance to happen before visibility is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    // The controller exists even after a failed start; the failure shows in its null engine and
    // null view.
    ASSERT_NE(window.viewController(), nullptr);
    EXPECT_EQ(window.viewController()->engine(), nullptr);
    EXPECT_EQ(window.viewController()->view(), nullptr);
}

TEST(HostWindowTest, TheWindowAppearsWithTheFirstFrameHoldingTheEngineView) {
    engine::EngineProject project(QFileInfo(fakeApp()).absolutePath());
    // The fixture is called fake_app.so rather than app.so, so its path is set outright.
    project.appLibraryPath = fakeApp();
    host::EngineViewWindow window(project);
    ASSERT_TRUE(window.open(QStringLiteral("Dorvane"), QPoint(10, 10), QSize(1280, 720)));
    EXPECT_FALSE(window.isVisible());  // hidden until the engine has drawn
    ASSERT_TRUE(test::waitUntil([&] { return window.isVisible(); }));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Dorvane"));
    EXPECT_EQ(window.size(), QSize(1280, 720));
    ASSERT_NE(window.content(), nullptr);
    EXPECT_EQ(window.content()->objectName(), QStringLiteral("engine-view"));
    // The view fills the client area without margins, here 0,0 with 1280 by 720.
    EXPECT_EQ(window.content()->geometry(), window.rect());
}

TEST(HostWindowTest, TheWindowStaysHiddenWhileTheAppHoldsItsFirstFrame) {
    engine::EngineProject project(QFileInfo(fakeApp()).absolutePath());
    project.appLibraryPath = fakeApp();
    host::EngineViewWindow window(project);
    // Set only around open(), because the variable belongs to the whole test process and would
    // otherwise hold back the first frame in later tests too.
    qputenv("DORVANE_FAKE_APP_DEFER", "1");
    // The result is kept and asserted after the variable is cleared; a failing ASSERT at this
    // point would return with it still set.
    const bool opened = window.open(QStringLiteral("Dorvane"), QPoint(10, 10), QSize(1280, 720));
    qunsetenv("DORVANE_FAKE_APP_DEFER");
    ASSERT_TRUE(opened);
    engine::Engine* engine = window.viewController()->engine();
    ASSERT_TRUE(engine->isFirstFrameDeferred());
    int frames = 0;
    QObject::connect(engine, &engine::Engine::frameDrawn, [&] { ++frames; });
    // Turns of the loop go by; the frame the host asked for is not drawn.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(frames, 0);
    EXPECT_FALSE(window.isVisible());

    engine->allowFirstFrame();
    ASSERT_TRUE(test::waitUntil([&] { return window.isVisible(); }));
    // A lower bound, because more than one frame may be drawn before the wait notices the visible
    // window.
    EXPECT_GE(frames, 1);
    engine->allowFirstFrame();  // one more than was asked changes nothing
    EXPECT_FALSE(engine->isFirstFrameDeferred());
}

TEST(HostUnderX11, OpensOneDorvaneWindowOnlyAtTheFirstFrameAndExitsZeroWhenClosed) {
    test::Xvfb xvfb;
    ASSERT_FALSE(xvfb.display().isEmpty()) << "Xvfb could not be started";
    HostInstall install(fakeApp());
    // Holds just the overrides; run() merges them into the system environment.
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), xvfb.display());
    const auto run = install.run({}, env);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    // The default of -1 makes a missing key fail, where a plain toInt() would give 0 and pass. The
    // toBool(true) below guards its check in the same way.
    EXPECT_EQ(run.report.value(QStringLiteral("visibleWindowsAtEntry")).toInt(-1), 0);
    EXPECT_EQ(run.report.value(QStringLiteral("windowTitle")).toString(),
              QStringLiteral("Dorvane"));
    EXPECT_FALSE(run.report.value(QStringLiteral("windowVisibleAtFirstFrame")).toBool(true));
    EXPECT_TRUE(run.report.value(QStringLiteral("windowVisibleAfterFirstFrame")).toBool());
    EXPECT_EQ(run.report.value(QStringLiteral("visibleWindowsAfterFirstFrame")).toInt(), 1);
}
