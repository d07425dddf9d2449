#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include "engine/deferred_library.h"
#include "plugins/loopback_http/loopback_http_runtime.h"
#include "tests/support/test_support.h"

using namespace dorvane;

// The libraries that only some work needs are found beside the engine's
// own, whatever folder the program started from; what is missing answers
// null instead of ending the program.
TEST(DeferredLibrary, ResolvesALibraryBesideTheEngineAndAnswersNullForWhatIsMissing) {
    void* const first =
        engine::resolveDeferred(plugins::kLoopbackHttpLibrary, plugins::kLoopbackHttpRuntimeSymbol);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(engine::resolveDeferred(plugins::kLoopbackHttpLibrary, "no_such_function"), nullptr);
    EXPECT_EQ(engine::resolveDeferred("libdorvane_no_such_library.so", "dorvane_anything"),
              nullptr);
    // Asked again: the same answers (the library is loaded once).
    EXPECT_EQ(
        engine::resolveDeferred(plugins::kLoopbackHttpLibrary, plugins::kLoopbackHttpRuntimeSymbol),
        first);
}

// What a start loads: neither the program nor the app library brings in the
// HTTP library, the TLS libraries or Qt Network (and Kerberos with it);
// those load when a listener or a web call first needs them.
TEST(DeferredLibrary, TheProgramAndTheAppLibraryStartWithoutTheHttpAndNetworkLibraries) {
    for (const QString& file : {test::binDir() + QStringLiteral("/dorvane"),
                                test::binDir() + QStringLiteral("/data/app.so")}) {
        SCOPED_TRACE(file.toStdString());
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {file});
        ASSERT_TRUE(ldd.waitForFinished(30000));
        ASSERT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
        const QString loaded = QString::fromLocal8Bit(ldd.readAllStandardOutput());
        ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Core"))) << loaded.toStdString();
        for (const char* unwanted :
             {"libcpp-httplib", "libssl", "libcrypto", "libQt6Network", "libgssapi_krb5"}) {
            EXPECT_FALSE(loaded.contains(QString::fromLatin1(unwanted)))
                << unwanted << " is loaded at start";
        }
    }
}
