/*
 * Runs FirebaseCore's app set-up against a test engine and checks what the caller gets back and
 * which apps the core then lists. Each set-up test builds its own engine and hands its messenger
 * to a new core, then waits for initializeApp with test::await, which rethrows a failure as a
 * CloudException. The last test needs no engine: it only converts options to CBOR and back.
 */
#include <gtest/gtest.h>

#include "platform/firebase_core/firebase_core.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using cloud::FirebaseCore;
using cloud::FirebaseOptions;

namespace {

// Sets a variable for one scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name) { qputenv(name, value); }
    ~ScopedEnv() { qunsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* m_name;
};

}  // namespace

TEST(FirebaseCoreTest, SetsUpTheDefaultAppFromTheBuildsOptions) {
    test::TestEngine engine;
    FirebaseCore core(engine.messenger());
    EXPECT_TRUE(core.apps().isEmpty());
    const auto app = test::await(core.initializeApp(FirebaseOptions::fromBuild()));
    EXPECT_EQ(app.name, "[DEFAULT]");
    EXPECT_EQ(app.options, FirebaseOptions::fromBuild());
    EXPECT_FALSE(app.options.projectId.isEmpty());
    ASSERT_EQ(core.apps().size(), 1);
    // Setting up again finds the same app.
    EXPECT_EQ(test::await(core.initializeApp(FirebaseOptions::fromBuild())).options, app.options);
}

TEST(FirebaseCoreTest, OtherOptionsReportADuplicateButTheAppStays) {
    test::TestEngine engine;
    FirebaseCore core(engine.messenger());
    FirebaseOptions other = FirebaseOptions::fromBuild();
    // One differing field is enough to make the options count as others.
    other.projectId = QStringLiteral("another-project");
    try {
        test::await(core.initializeApp(other));
        FAIL() << "expected duplicate-app";
    } catch (const cloud::CloudException& e) {
        EXPECT_EQ(e.plugin(), "firebase_core");
        EXPECT_EQ(e.code(), "duplicate-app");
    }
    // Stops the test on an empty list, where first() below would be invalid.
    ASSERT_EQ(core.apps().size(), 1);
    EXPECT_EQ(core.apps().first().options, FirebaseOptions::fromBuild());
}

TEST(FirebaseCoreTest, AFailingSetUpLeavesNoApp) {
    test::TestEngine engine;
    // Declared before the core, so the variable stays set until the core is gone.
    ScopedEnv failure("DORVANE_TEST_CORE_FAILURE", "Kein Netz");
    FirebaseCore core(engine.messenger());
    try {
        test::await(core.initializeApp(FirebaseOptions::fromBuild()));
        FAIL() << "expected a failure";
    } catch (const cloud::CloudException& e) {
        EXPECT_EQ(e.code(), "core/not-initialized");
        EXPECT_EQ(e.message(), "Kein Netz");
    }
    EXPECT_TRUE(core.apps().isEmpty());
}

TEST(FirebaseCoreTest, OptionsTravelAsTheirNamedFields) {
    // Filled by position with six distinct letters, so swapped fields show: the third, "s", must
    // come out as messagingSenderId.
    const FirebaseOptions options{QStringLiteral("k"), QStringLiteral("a"), QStringLiteral("s"),
                                  QStringLiteral("p"), QStringLiteral("d"), QStringLiteral("b")};
    const QCborMap map = options.toCbor();
    EXPECT_EQ(map.value(QStringLiteral("messagingSenderId")).toString(), "s");
    EXPECT_EQ(map.value(QStringLiteral("storageBucket")).toString(), "b");
    // The round trip alone would miss a key misspelt the same way in both directions, hence the
    // named checks above.
    EXPECT_EQ(FirebaseOptions::fromCbor(map), options);
}
