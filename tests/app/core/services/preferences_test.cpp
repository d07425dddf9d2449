/*
 * Runs the preferences code against real JSON files in temporary folders: loading, publishing
 * changed values and writing them back. The fixture points DORVANE_DATA_DIR at a fresh folder,
 * load() reads the preferences through a ProviderContainer, and the controller's setters change
 * them. Most results are checked on two sides, the value the container publishes and the content
 * on disk. A second PreferencesStore opened on the same path stands for the next start of the
 * program or for another window. The variable has to be set before the first load, because the
 * process's own store finds its file through it.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThreadPool>

#include "app/core/security/app_lock_service.h"
#include "app/core/services/preferences_controller.h"
#include "platform/preferences/preferences_store.h"
#include "platform/state/provider_container.h"
#include "tests/support/debug_log.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using app::AppPreferences;
using app::PreferencesController;
using app::preferencesProvider;
using app::ThemeMode;
using platform::PreferencesStore;
using platform::ProviderContainer;

namespace {

// Each test gets a data folder of its own, so each gets its own store.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // usable folder.
        ASSERT_TRUE(m_folder.isValid());
        qputenv("DORVANE_DATA_DIR", m_folder.path().toUtf8());
    }
    // gtest calls this after a failed test body too, so the variable never leaks into the next
    // test. It also clears the value that the two-window test puts in its place.
    void TearDown() override { qunsetenv("DORVANE_DATA_DIR"); }

    QString filePath() const { return m_folder.filePath(platform::PreferencesStore::fileName()); }

    // Replaces the whole file, since WriteOnly truncates it. The content is flushed when the QFile
    // goes out of scope, so a load that follows sees all of it. The ASSERT leaves only this
    // helper; the calling test goes on after it.
    void writeFile(const QByteArray& content) {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Parses the file directly, without going through the store under test. A missing file, broken
    // JSON or a top level that is not an object all give an empty object, so a comparison with an
    // expected value fails instead of crashing.
    QJsonObject storedJson() const {
        QFile file(filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // The preferences as a fresh start of the program loads them.
    AppPreferences load(ProviderContainer& container) {
        // A failed load comes out of the await as an exception, which the error tests rely on.
        return test::await(container.future(preferencesProvider));
    }

    QTemporaryDir m_folder;
};

// Keeps every worker of the global thread pool busy until it goes out of
// scope, so that work handed to the pool (the store reads its file there)
// cannot finish before the test has looked at the state in between.
class HeldThreadPool {
public:
    // Starts one blocking task per worker: with a maximum of 8 threads, 8 tasks are started and
    // each occupies one thread.
    HeldThreadPool() : m_workers(QThreadPool::globalInstance()->maxThreadCount()) {
        for (int i = 0; i < m_workers; ++i) {
            // The task holds its own reference to the gates. The destructor does not wait for the
            // workers, so one may still be inside acquire() when this object is gone.
            QThreadPool::globalInstance()->start([gates = m_gates] {
                gates->started.release();
                gates->release.acquire();
            });
        }
        // Returns only when every task has reported in, so from here on no worker is free. Work
        // already running in the pool delays this until it is done.
        m_gates->started.acquire(m_workers);
    }
    // Hands out one permit per task, so all workers leave acquire() and take up the work queued
    // meanwhile.
    ~HeldThreadPool() { m_gates->release.release(m_workers); }
    // A copy would share the gates and release them a second time.
    HeldThreadPool(const HeldThreadPool&) = delete;
    HeldThreadPool& operator=(const HeldThreadPool&) = delete;

private:
    struct Gates {
        QSemaphore started;
        QSemaphore release;
    };
    std::shared_ptr<Gates> m_gates = std::make_shared<Gates>();
    int m_workers;
};

// Readable in a failure message; the keys come out sorted.
std::string compact(const QJsonObject& values) {
    return QJsonDocument(values).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

TEST_F(PreferencesTest, AnEmptyStoreGivesTheDefaults) {
    ProviderContainer container;
    {
        // Until the file has been read, the preferences are loading.
        HeldThreadPool held;
        // The read starts the load, but the file work stays queued behind the held workers, so the
        // loading state is certain to be seen here and does not depend on timing.
        EXPECT_TRUE(container.read(preferencesProvider).isLoading());
    }
    // The holder has to be gone by now; with the workers still blocked, this await could not
    // finish.
    const AppPreferences preferences = load(container);
    EXPECT_FALSE(preferences.onboardingComplete);
    EXPECT_EQ(preferences.themeMode, ThemeMode::System);
    EXPECT_FALSE(preferences.locale.has_value());
    // In basis points, so 2000 is 20 percent.
    EXPECT_EQ(preferences.defaultTaxBasisPoints, 2000);
    EXPECT_FALSE(QFile::exists(filePath())) << "loading writes nothing";
}

// Sets each preference once, then checks three views of the result: the published value, the raw
// file and a newly opened store. Each setter is awaited, so its write is complete before the next
// begins.
TEST_F(PreferencesTest, EveryKeyRoundTripsWithItsTypeInAnOwnerOnlyFile) {
    {
        ProviderContainer container;
        load(container);
        auto& controller = container.notifier(preferencesProvider);
        test::await(controller.setThemeMode(ThemeMode::Dark));
        test::await(controller.setLocale(QLocale(QLocale::German, QLocale::Austria)));
        test::await(controller.setDefaultTaxBasisPoints(1850));
        test::await(controller.completeOnboarding());

        const AppPreferences published = *container.read(preferencesProvider).value();
        EXPECT_EQ(published.themeMode, ThemeMode::Dark);
        EXPECT_EQ(published.locale, QLocale(QLocale::German, QLocale::Austria))
            << "the published locale is the one passed";
        EXPECT_EQ(published.defaultTaxBasisPoints, 1850);
        EXPECT_TRUE(published.onboardingComplete);
    }

    // The container has been destroyed by this point, so what follows depends on the file alone.
    const QJsonObject stored = storedJson();
    EXPECT_EQ(stored.value("themeMode"), QJsonValue("dark"));
    // The region is therefore lost across a restart: de_AT is published during this run, but only
    // "de" can be loaded again.
    EXPECT_EQ(stored.value("locale"), QJsonValue("de")) << "the language alone is stored";
    // JSON has a single number type and isDouble() is Qt's test for it. This rules out the text
    // "1850"; the next check confirms the whole number.
    EXPECT_TRUE(stored.value("defaultTaxBasisPoints").isDouble());
    EXPECT_EQ(stored.value("defaultTaxBasisPoints").toInteger(), 1850);
    EXPECT_EQ(stored.value("onboardingComplete"), QJsonValue(true));

    // For the bits tested this amounts to mode 0600: the owner may read and write, and group and
    // others may do neither.
    const auto permissions = QFile::permissions(filePath());
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_TRUE(permissions & QFileDevice::WriteOwner);
    EXPECT_FALSE(permissions &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                  QFileDevice::WriteOther | QFileDevice::ExeOwner));

    // A new store on the same file (the next start of the program).
    auto reopened = test::await(platform::PreferencesStore::open(filePath()));
    EXPECT_EQ(reopened->getString("themeMode"), std::optional<QString>("dark"));
    EXPECT_EQ(reopened->getInt("defaultTaxBasisPoints"), std::optional<qint64>(1850));
    EXPECT_EQ(reopened->getBool("onboardingComplete"), std::optional<bool>(true));
    EXPECT_EQ(reopened->getBool("themeMode"), std::nullopt)
        << "a value of another kind reads as absent";
}

// Region and script are dropped, so German in Austria gives "de" and Serbian in Latin script gives
// "sr". The withdrawn codes iw, in and mo come out as today's he, id and ro.
TEST_F(PreferencesTest, SetLocaleStoresTheCurrentLanguageCodeAlone) {
    const struct {
        QLocale locale;
        const char* stored;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Austria), "de"},
        {QLocale(QLocale::Turkish, QLocale::Turkey), "tr"},
        {QLocale(QStringLiteral("iw")), "he"},
        {QLocale(QStringLiteral("in")), "id"},
        {QLocale(QStringLiteral("mo")), "ro"},
        {QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia), "sr"},
    };
    ProviderContainer container;
    load(container);
    for (const auto& c : cases) {
        // All cases share one container, so each write replaces the entry left by the case before
        // it.
        test::await(container.notifier(preferencesProvider).setLocale(c.locale));
        EXPECT_EQ(storedJson().value("locale"), QJsonValue(c.stored))
            << c.locale.name().toStdString();
    }
}

TEST_F(PreferencesTest, TheFileIsReadOnceAndWrongKindsReadAsTheirDefaults) {
    // Each preference has a value it cannot use: text for a boolean, a fraction for a whole
    // number, an unknown theme name and a number for the locale. One bad entry must not make the
    // load fail.
    writeFile(R"({"onboardingComplete": "yes", "defaultTaxBasisPoints": 18.5, "themeMode": "purple",
                  "locale": 5, "app_lock_enabled": true})");
    ProviderContainer container;
    const AppPreferences preferences = load(container);
    EXPECT_EQ(preferences, AppPreferences());

    // Changed behind the program's back: not read again while it runs.
    writeFile(R"({"onboardingComplete": "yes", "defaultTaxBasisPoints": 18.5, "themeMode": "light",
                  "locale": 5, "app_lock_enabled": true})");
    // A second container has provider state of its own and yet still sees the default theme, not
    // "light". The loaded store is thus shared by the whole process and not tied to a container.
    ProviderContainer second;
    EXPECT_EQ(load(second).themeMode, ThemeMode::System);

    // A write keeps every other entry as it was, even those it could not use.
    test::await(container.notifier(preferencesProvider).setThemeMode(ThemeMode::Dark));
    // The app lock keeps its entries in this same file, so a setter that wrote out only the known
    // preferences would wipe them.
    const QJsonObject stored = storedJson();
    EXPECT_EQ(stored.value("themeMode"), QJsonValue("dark"));
    EXPECT_EQ(stored.value("app_lock_enabled"), QJsonValue(true));
    EXPECT_EQ(stored.value("onboardingComplete"), QJsonValue("yes"));
    EXPECT_EQ(stored.value("locale"), QJsonValue(5));
}

TEST_F(PreferencesTest, AFileThatIsNotJsonReadsAsEmptyAndIsSetAsideOnTheFirstWrite) {
    // The theme entry is complete before the break, but nothing is salvaged from a file that does
    // not parse: the load gives plain defaults, without an error.
    writeFile("{\"themeMode\": \"dark\", trunc");
    ProviderContainer container;
    EXPECT_EQ(load(container), AppPreferences());

    test::await(container.notifier(preferencesProvider).setDefaultTaxBasisPoints(800));
    EXPECT_EQ(storedJson().value("defaultTaxBasisPoints").toInteger(), 800);
    // The write succeeds and the old bytes stay available, unchanged, under the added suffix.
    QFile aside(filePath() + ".unreadable");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "{\"themeMode\": \"dark\", trunc");
}

TEST_F(PreferencesTest, AFailedWriteFailsTheSetterAndKeepsThePublishedValue) {
    ProviderContainer container;
    load(container);
    auto& controller = container.notifier(preferencesProvider);
    // One write succeeds first, so there is a published value that differs from the default and
    // that a failure could wrongly replace.
    test::await(controller.setThemeMode(ThemeMode::Light));

    // The file's place is taken by a folder: the next rename cannot land.
    ASSERT_TRUE(QFile::remove(filePath()));
    // The folder is given a child so that it is not empty; a file cannot be renamed over it.
    ASSERT_TRUE(QDir().mkpath(filePath() + "/occupied"));

    EXPECT_THROW(test::await(controller.setThemeMode(ThemeMode::Dark)), platform::PreferencesError);
    // The second setter reports its own failure, so a failed write does not block the ones that
    // come after it.
    EXPECT_THROW(test::await(controller.setDefaultTaxBasisPoints(100)), platform::PreferencesError);
    const AppPreferences published = *container.read(preferencesProvider).value();
    EXPECT_EQ(published.themeMode, ThemeMode::Light);
    EXPECT_EQ(published.defaultTaxBasisPoints, 2000);

    // Onboarding still lets the person through for this run, and says why
    // it will show again.
    QStringList lines;
    {
        test::DebugLogCapture debug;
        // The same write fails here, but this await must not throw: the flag is published anyway
        // and the reason goes to the debug log. The lines are copied out because the capture ends
        // with the block.
        test::await(controller.completeOnboarding());
        lines = debug.lines();
    }
    EXPECT_TRUE(container.read(preferencesProvider).value()->onboardingComplete);
    // Has to be fatal, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("Onboarding completion could not be stored: "));
}

TEST_F(PreferencesTest, AnUnreadableFileLeavesThePreferencesInTheErrorState) {
    // A folder in the file's place exists but cannot be read as a file. That is an error, unlike a
    // missing file, which gives the defaults.
    ASSERT_TRUE(QDir().mkpath(filePath()));
    ProviderContainer container;
    EXPECT_THROW(load(container), platform::PreferencesError);
    EXPECT_EQ(container.read(preferencesProvider).status(),
              platform::AsyncValue<AppPreferences>::Status::Error);
}

TEST_F(PreferencesTest, AFileAboveOneMebibyteIsRefusedUnread) {
    const qint64 limit = platform::PreferencesStore::kMaxFileSize;
    // The table and the expected message below are written for exactly 1048576 bytes, so a changed
    // limit should stop the test here.
    ASSERT_EQ(limit, 1024 * 1024);
    const QByteArray json("{\"themeMode\": \"dark\"}");
    // Trailing spaces keep the JSON valid, so size is the only ground for refusal. The text is 21
    // bytes long, so a file at the limit gets 1048555 spaces.
    const auto padded = [&](qint64 size) { return json + QByteArray(size - json.size(), ' '); };
    // Writes the JSON and then extends the file with a hole. The 1 << 28 case is 256 MiB in size
    // without that much being written.
    const auto sparse = [&](qint64 size) {
        QFile file(filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        ASSERT_TRUE(file.resize(size));  // no disk taken
    };

    // The program's preferences are then in the error state: the system
    // theme and language decide.
    writeFile(padded(limit + 1));
    {
        ProviderContainer container;
        EXPECT_THROW(load(container), platform::PreferencesError);
    }

    const struct {
        const char* name;
        qint64 size;
        bool accepted;
    } cases[] = {
        {"at the limit", limit, true},
        {"one byte over", limit + 1, false},
        {"a large sparse file", qint64(1) << 28, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.size <= limit + 1) {
            writeFile(padded(c.size));
        } else {
            sparse(c.size);
        }
        // Both outcomes check the accepted flag, so a refusal at the limit fails the test just as
        // a successful read above it does.
        try {
            auto store = test::await(platform::PreferencesStore::open(filePath()));
            EXPECT_TRUE(c.accepted) << "a file of " << c.size << " bytes was read";
            EXPECT_EQ(store->getString("themeMode"), "dark");
        } catch (const platform::PreferencesError& e) {
            EXPECT_FALSE(c.accepted) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("larger than 1048576 bytes"))
                << e.message().toStdString();
        }
    }
}

TEST_F(PreferencesTest, WritesLandInTheOrderTheyWereAsked) {
    ProviderContainer container;
    load(container);
    auto& controller = container.notifier(preferencesProvider);
    // Started together; each waits for the one before it.
    auto first = controller.setDefaultTaxBasisPoints(100);
    auto second = controller.setDefaultTaxBasisPoints(200);
    auto third = controller.setThemeMode(ThemeMode::Dark);
    test::await(std::move(first));
    test::await(std::move(second));
    test::await(std::move(third));
    // The first two calls set the same key, which makes the order visible: if the first write
    // landed last, this would be 100.
    EXPECT_EQ(storedJson().value("defaultTaxBasisPoints").toInteger(), 200);
    EXPECT_EQ(storedJson().value("themeMode"), QJsonValue("dark"));
    EXPECT_EQ(container.read(preferencesProvider).value()->defaultTaxBasisPoints, 200);
}

// Two windows of the program on one data folder: this process's store, which
// the app lock and the preferences use, and the store the other window
// opened earlier on the same file. The next start reads what both left.
TEST_F(PreferencesTest, AChoiceStoredInTheOtherWindowKeepsTheLockAsThisWindowLeftIt) {
    // The lock writes through the process's own store, found by way of DORVANE_DATA_DIR, and not
    // through a store passed to it.
    const app::AppLockService lock;
    const struct {
        const char* name;
        std::optional<QString> pinBefore;  // stored before the other window opened
        std::optional<QString> pinAfter;   // stored after it; none: lock cleared
        const char* otherKey;
        QJsonValue otherValue;
    } cases[] = {
        {"lock switched on", std::nullopt, "1234", "themeMode", QJsonValue("dark")},
        {"forgotten PIN cleared", "1234", std::nullopt, "locale", QJsonValue("de")},
        {"PIN changed", "1234", "5678", "defaultTaxBasisPoints", QJsonValue(1800)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        // Each case moves the process to a new folder, so no entries carry over. The fixture's
        // filePath() does not name this file, hence the local path.
        qputenv("DORVANE_DATA_DIR", folder.path().toUtf8());
        const QString path = folder.filePath(PreferencesStore::fileName());
        if (c.pinBefore)
            test::await(lock.savePin(*c.pinBefore));
        // Opened between the two lock changes, so what this store read is out of date by the time
        // it writes. In the "forgotten PIN cleared" case it saw the hash of 1234; writing back
        // everything it read would bring the cleared PIN back.
        std::unique_ptr<PreferencesStore> other = test::await(PreferencesStore::open(path));

        // Holds the complete file expected, so a leftover or missing entry fails the comparison as
        // surely as a wrong value.
        QJsonObject expected{{c.otherKey, c.otherValue}};
        if (c.pinAfter) {
            test::await(lock.savePin(*c.pinAfter));
            // Comparing hashes works only because hashing the same PIN again gives the same
            // result.
            expected.insert("app_lock_pin_hash", lock.hashPin(*c.pinAfter));
            expected.insert("app_lock_enabled", true);
        } else {
            test::await(lock.disableAndClear());
            // Clearing removes the hash entry altogether but leaves both switches in the file as
            // false.
            expected.insert("app_lock_enabled", false);
            expected.insert("app_lock_biometrics_enabled", false);
        }
        // The kind of JSON value picks the setter: "dark" goes through setString, 1800 through
        // setInt.
        if (c.otherValue.isString()) {
            test::await(other->setString(c.otherKey, c.otherValue.toString()));
        } else {
            test::await(other->setInt(c.otherKey, c.otherValue.toInteger()));
        }

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(compact(QJsonDocument::fromJson(file.readAll()).object()), compact(expected));
    }
}

TEST_F(PreferencesTest, AWriteHereKeepsTheOtherWindowsChoiceWithoutPublishingIt) {
    ProviderContainer container;
    load(container);
    std::unique_ptr<PreferencesStore> other = test::await(PreferencesStore::open(filePath()));
    // Comes after this process has loaded the file, so its own store knows nothing of the theme
    // when it writes the tax rate next.
    test::await(other->setString(QStringLiteral("themeMode"), QStringLiteral("dark")));

    test::await(container.notifier(preferencesProvider).setDefaultTaxBasisPoints(1800));
    EXPECT_EQ(compact(storedJson()),
              compact({{"themeMode", "dark"}, {"defaultTaxBasisPoints", 1800}}));
    // This run keeps what it loaded and wrote; the other's theme is taken
    // up at the next start.
    const AppPreferences published = *container.read(preferencesProvider).value();
    EXPECT_EQ(published.themeMode, ThemeMode::System);
    EXPECT_EQ(published.defaultTaxBasisPoints, 1800);
    PreferencesStore* here = test::await(PreferencesStore::instance());
    // The write merged the theme into the file but not into this store's memory. The two differ on
    // purpose until the next start.
    EXPECT_FALSE(here->containsKey(QStringLiteral("themeMode")));
    EXPECT_EQ(test::await(PreferencesStore::open(filePath()))->getString("themeMode"), "dark");
}

TEST_F(PreferencesTest, AFailedWriteLeavesTheFileAsItWas) {
    enum class Obstacle { GrownPastTheLimit, LockHeldElsewhere, ReadOnlyFolder, FullDisk };
    const struct {
        const char* name;
        Obstacle obstacle;
        const char* reason;  // in the error's message
    } cases[] = {
        {"the file grew past the size limit", Obstacle::GrownPastTheLimit,
         "larger than 1048576 bytes"},
        // The write waits a few seconds for the other window, then gives up.
        {"the other window holds the file's lock", Obstacle::LockHeldElsewhere, "lock file"},
        {"a folder that cannot be written", Obstacle::ReadOnlyFolder, "lock file"},
        // Room for the lock, not for the preferences.
        {"a full disk", Obstacle::FullDisk, "could not be written out in full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.obstacle == Obstacle::ReadOnlyFolder && ::geteuid() == 0)
            continue;  // permissions do not bind the superuser
        // Every case has its own folder and its own store, so an obstacle cannot affect the next
        // case.
        QTemporaryDir folder;
        const QString path = folder.filePath(PreferencesStore::fileName());
        std::unique_ptr<PreferencesStore> store = test::await(PreferencesStore::open(path));
        test::await(store->setString(QStringLiteral("themeMode"), QStringLiteral("light")));

        QFile file(path);
        // Constructing the QLockFile takes no lock; only the LockHeldElsewhere case does. The name
        // has to match the lock file the store uses for this path.
        QLockFile otherWindow(path + ".lock");
        switch (c.obstacle) {
            case Obstacle::GrownPastTheLimit:
                ASSERT_TRUE(file.open(QIODevice::Append));
                // A full limit's worth of spaces on top of the existing content is over the limit
                // whatever that content's size, and the JSON stays valid.
                file.write(QByteArray(PreferencesStore::kMaxFileSize, ' '));
                file.close();
                break;
            case Obstacle::LockHeldElsewhere:
                ASSERT_TRUE(otherWindow.tryLock(0));
                break;
            case Obstacle::ReadOnlyFolder:
                // Without write permission no lock file can be created, while the preferences file
                // can still be read for the comparison.
                ASSERT_TRUE(QFile::setPermissions(folder.path(),
                                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
                break;
            case Obstacle::FullDisk:
                // The 8000 characters make the file far larger than the 1024 bytes allowed later.
                // With the theme entry alone, the rewritten file would fit and the write would
                // succeed.
                test::await(store->setString(QStringLiteral("defaultNotes"),
                                             QString(8000, QLatin1Char('n'))));
                break;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Taken after the obstacle is in place, because two of the obstacles change the file
        // themselves.
        const QByteArray before = file.readAll();
        file.close();

        try {
            // The limit is lifted when the try block is left, by an exception too, so it no longer
            // applies when the catch block and the following cases run.
            std::optional<test::FileSizeLimit> full;
            if (c.obstacle == Obstacle::FullDisk)
                full.emplace(1024);
            test::await(store->setString(QStringLiteral("themeMode"), QStringLiteral("dark")));
            ADD_FAILURE() << "the write did not fail";
        } catch (const platform::PreferencesError& e) {
            EXPECT_TRUE(e.message().startsWith("Tercihler kaydedilemedi: "))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        // Compared through EXPECT_TRUE so that a failure prints a size and 80 bytes and not more
        // than a mebibyte of content.
        EXPECT_TRUE(after == before)
            << "now " << after.size() << " bytes, beginning " << after.left(80).toStdString();
        // The store's memory must not run ahead of the file: a failed set leaves the old value
        // readable.
        EXPECT_EQ(store->getString("themeMode"), "light");
        // Gives back write permission so that QTemporaryDir can delete the folder.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
    }
}

TEST(AppPreferencesTest, CopyWithReplacesOnlyTheGivenFields) {
    const AppPreferences base{.onboardingComplete = true,
                              .themeMode = ThemeMode::Dark,
                              .locale = QLocale(QLocale::Turkish),
                              .defaultTaxBasisPoints = 1000};
    // Fields left out of the argument count as "keep". An absent locale therefore means no change
    // and cannot clear one.
    const AppPreferences copy = base.copyWith({.defaultTaxBasisPoints = 1800});
    EXPECT_EQ(copy.defaultTaxBasisPoints, 1800);
    EXPECT_EQ(copy.locale, QLocale(QLocale::Turkish)) << "a copy cannot make the locale absent";
    EXPECT_EQ(copy.themeMode, ThemeMode::Dark);
    EXPECT_TRUE(copy.onboardingComplete);
    EXPECT_EQ(app::themeModeFromName("dark"), ThemeMode::Dark);
    // Names are matched with their case, and an unknown one gives no value, which leaves the
    // default to the caller.
    EXPECT_EQ(app::themeModeFromName("Dark"), std::nullopt);
}
