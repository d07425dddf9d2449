// What the store does when the disk under it misbehaves while the program
// runs: a disk that was full when the store was opened (also so full that no
// file can be made), a file in the way of the store's log, and the store
// file deleted, moved or replaced under the running program.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/mount.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/firestore/firestore.h"
#include "tests/support/cloud_error.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/privileged_store.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

QString nameOf(cloud::FirebaseFirestore& db, const QString& path) {
    return test::await(db.doc(path).get()).get("name").toString();
}

// A closed store file holding customers/c1.
void writeStore(const QString& path) {
    test::PrivilegedStore store(path);
    test::await(store.db().doc("customers/c1").set(QCborMap{{"name", "Önce"}}));
}

void setUserVersion(const QString& path, int version) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &handle), SQLITE_OK);
    const QByteArray sql = "PRAGMA user_version = " + QByteArray::number(version);
    EXPECT_EQ(sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

TEST(StoreOnATroubledDisk, ADiskFullAtOpenPassesButAFileOfAnotherVersionStaysRefused) {
    struct Case {
        const char* name;
        std::function<void(const QString& path)> prepare;  // on the closed store file
        bool diskFullAtFirstRequest;
        QString firstAnswer;  // the first request's failure
        QString laterAnswer;  // once the disk has room again
    };
    const Case cases[] = {
        // The program started while the disk was full; the user freed space.
        {"disk full at open", [](const QString&) {}, true, "unavailable", "(no error)"},
        {"a file of another version", [](const QString& path) { setUserVersion(path, 7); }, false,
         "failed-precondition", "failed-precondition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/cloud_firestore.sqlite");
        writeStore(path);
        c.prepare(path);

        test::PrivilegedStore store(path);
        {
            std::optional<test::FileSizeLimit> full;
            if (c.diskFullAtFirstRequest) {
                full.emplace(0);
                ASSERT_TRUE(full->isSet());
            }
            EXPECT_EQ(test::cloudErrorCode(store.db().doc("customers/c1").get()), c.firstAnswer);
            EXPECT_EQ(
                test::cloudErrorCode(store.db().doc("customers/c2").set(QCborMap{{"name", "x"}})),
                c.firstAnswer);
        }
        EXPECT_EQ(test::cloudErrorCode(store.db().doc("customers/c1").get()), c.laterAnswer);
        EXPECT_EQ(
            test::cloudErrorCode(store.db().doc("customers/c3").set(QCborMap{{"name", "Sonra"}})),
            c.laterAnswer);
        if (c.laterAnswer == "(no error)") {
            EXPECT_EQ(nameOf(store.db(), "customers/c1"), "Önce");
            EXPECT_EQ(nameOf(store.db(), "customers/c3"), "Sonra");
        }
    }
}

// A disk of its own for the test, with room for only a few files: a small
// file system mounted over a temporary folder (which takes the privilege to
// mount; isMounted() says whether it could be had). fill() takes every file
// entry left, as a full disk does; empty() frees them again.
class SmallDisk {
public:
    SmallDisk() {
        const QByteArray at = QFile::encodeName(m_mountPoint.path());
        m_mounted = m_mountPoint.isValid() &&
                    ::mount("dorvane-test", at.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            "size=4m,nr_inodes=64,mode=0700") == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_mountPoint.path(); }

    void fill() {
        QDir(path()).mkdir(QStringLiteral("filler"));
        for (int i = 0;; ++i) {
            QFile file(path() + QStringLiteral("/filler/%1").arg(i));
            if (!file.open(QIODevice::WriteOnly))
                break;
        }
    }
    void empty() { QDir(path() + QStringLiteral("/filler")).removeRecursively(); }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
};

// The store answers `expected` to a read and a save while it cannot be
// opened, asked twice; once the trouble is cleared, it opens on the next
// request, keeps what it held and saves again.
void expectOpensOnceItCan(test::PrivilegedStore& store, const QString& expected,
                          const std::function<void()>& clear, bool heldC1) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(test::cloudErrorCode(store.db().doc("customers/c1").get()), expected);
        EXPECT_EQ(test::cloudErrorCode(store.db().doc("customers/c2").set(QCborMap{{"name", "x"}})),
                  expected);
    }
    clear();
    EXPECT_EQ(test::cloudErrorCode(store.db().doc("customers/c3").set(QCborMap{{"name", "Sonra"}})),
              "(no error)");
    EXPECT_EQ(nameOf(store.db(), "customers/c3"), "Sonra");
    if (heldC1)
        EXPECT_EQ(nameOf(store.db(), "customers/c1"), "Önce");
}

// Without any privilege: a folder where SQLite makes the store's log, which
// cannot be opened as a file, is not a full disk, but it too may be put right
// while the program runs.
TEST(StoreOnATroubledDisk, AStoreWhoseLogCannotBeMadeOpensOnceItCan) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/cloud_firestore.sqlite");
    writeStore(path);
    const QString log = path + QStringLiteral("-wal");
    ASSERT_TRUE(QDir().mkdir(log));
    test::PrivilegedStore store(path);
    expectOpensOnceItCan(
        store, "failed-precondition", [&] { ASSERT_TRUE(QDir().rmdir(log)); }, true);
}

// A disk so full that not even an empty file can be made: the store's
// shared-memory file, a new store file or its folder cannot be made. Such a
// disk answers as any full disk, and saving works again once space is freed.
TEST(StoreOnATroubledDisk, AStoreOnADiskWithNoRoomForAFileOpensOnceSpaceIsFreed) {
    struct Case {
        const char* name;
        bool storeExists;
        QString folder;  // under the disk
    };
    const Case cases[] = {
        {"the store made before the disk filled up", true, QString()},
        {"a new store", false, QString()},
        {"a new store in a folder yet to be made", false, QStringLiteral("/Dorvane/data")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallDisk disk;
        if (!disk.isMounted())
            GTEST_SKIP() << "a file system of the test's own could not be mounted";
        const QString path = disk.path() + c.folder + QStringLiteral("/cloud_firestore.sqlite");
        if (c.storeExists)
            writeStore(path);
        disk.fill();
        test::PrivilegedStore store(path);
        expectOpensOnceItCan(
            store, "unavailable", [&] { disk.empty(); }, c.storeExists);
    }
}

TEST(StoreOnATroubledDisk, AWriteToAStoreFileTakenAwayIsRefusedAndReadsGoOn) {
    struct Case {
        const char* name;
        std::function<void(const QString& path, const QString& aside)> takeAway;
        bool putBack;  // the file comes back to its place afterwards
    };
    const Case cases[] = {
        {"deleted", [](const QString& path, const QString&) { ASSERT_TRUE(QFile::remove(path)); },
         false},
        {"moved away and back",
         [](const QString& path, const QString& aside) { ASSERT_TRUE(QFile::rename(path, aside)); },
         true},
        {"replaced by a copy",
         [](const QString& path, const QString& aside) {
             ASSERT_TRUE(QFile::copy(path, aside));
             ASSERT_EQ(::rename(QFile::encodeName(aside).constData(),
                                QFile::encodeName(path).constData()),
                       0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/cloud_firestore.sqlite");
        const QString aside = dir.path() + QStringLiteral("/moved.sqlite");
        {
            test::PrivilegedStore running(path);
            test::await(running.db().doc("customers/c1").set(QCborMap{{"name", "Önce"}}));
            c.takeAway(path, aside);

            // Not answered as saved: the file it would go to is gone.
            EXPECT_EQ(test::cloudErrorCode(
                          running.db().doc("customers/c2").set(QCborMap{{"name", "Kayıp"}})),
                      "unavailable");
            EXPECT_EQ(test::cloudErrorCode(
                          running.db().doc("customers/c2").set(QCborMap{{"name", "Kayıp"}})),
                      "unavailable")
                << "asked again";
            EXPECT_EQ(nameOf(running.db(), "customers/c1"), "Önce");

            if (c.putBack) {
                ASSERT_TRUE(QFile::rename(aside, path));
                test::await(running.db().doc("customers/c3").set(QCborMap{{"name", "Sonra"}}));
            }
        }
        if (c.putBack) {
            test::PrivilegedStore next(path);
            EXPECT_EQ(nameOf(next.db(), "customers/c1"), "Önce");
            EXPECT_EQ(nameOf(next.db(), "customers/c3"), "Sonra");
            EXPECT_FALSE(test::await(next.db().doc("customers/c2").get()).exists());
        }
    }
}

}  // namespace
