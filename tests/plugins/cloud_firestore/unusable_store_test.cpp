// A store the program cannot use is reported by its first request, with a
// code the app can tell from a busy database ("data-loss" for a damaged file,
// "failed-precondition" for one that cannot be made or opened), every later
// request gets the same answer, and the file is never written on.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "engine/binary_messenger.h"
#include "platform/firestore/firestore.h"
#include "plugins/cloud_firestore/privileged_store_handle.h"
#include "plugins/cloud_firestore/sqlite_store.h"
#include "tests/support/document_store.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

// A plugin of its own on `storePath`, reached through the app's client on the
// privileged handle: what is checked here comes before any access rule.
struct StoreOnFile {
    explicit StoreOnFile(const QString& storePath) : handle(storePath), db(handle.messenger()) {}

    plugins::firestore::PrivilegedStoreHandle handle;
    cloud::FirebaseFirestore db;
};

template <typename T>
QString failureCode(QCoro::Task<T>&& task) {
    try {
        test::await(std::move(task));
    } catch (const cloud::CloudException& e) {
        return e.code();
    }
    return QString();
}

// What each kind of request answers, and what a listener hears first.
QStringList answers(cloud::FirebaseFirestore& db) {
    QStringList codes;
    codes.append(failureCode(db.doc("quotes/q1").get()));
    codes.append(failureCode(db.collection("quotes").where("n", 1).get()));
    codes.append(failureCode(db.doc("quotes/q2").set(QCborMap{{"n", 2}})));
    test::StreamRecorder<cloud::DocumentSnapshot> listener(db.doc("quotes/q1").snapshots());
    codes.append(listener.next().error.isEmpty() ? QString() : QStringLiteral("(error)"));
    return codes;
}

QByteArray fileDigest(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A store file with a few hundred documents, closed, so that all of it is in
// the main file.
void writeStore(const QString& path) {
    plugins::firestore::SqliteStore store(path);
    plugins::firestore::CommitRequest request;
    for (int i = 0; i < 300; ++i) {
        plugins::firestore::Write write;
        write.path = {QStringLiteral("quotes"), QStringLiteral("q%1").arg(i)};
        write.data = QCborMap{{"n", i}, {"text", QString(200, QLatin1Char('x'))}};
        request.writes.push_back(write);
    }
    store.commit(request, 1);
}

void overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(UnusableStore, ADamagedFileIsReportedAndNeverWrittenOn) {
    struct DamageCase {
        const char* name;
        std::function<void(const QString& path)> damage;
    };
    const DamageCase cases[] = {
        {"not a database at all",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(64 * 1024, 'z'));
         }},
        {"a page of documents overwritten",
         [](const QString& path) {
             writeStore(path);
             // Page 1 holds the header and the schema; the documents follow.
             overwrite(path, 4 * 4096, QByteArray(4096, '\x5a'));
         }},
        {"cut short",
         [](const QString& path) {
             writeStore(path);
             QFile file(path);
             ASSERT_TRUE(file.resize(file.size() / 2));
         }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/store.sqlite");
        c.damage(path);
        const QByteArray before = fileDigest(path);
        {
            StoreOnFile store(path);
            EXPECT_EQ(answers(store.db),
                      QStringList({"data-loss", "data-loss", "data-loss", "(error)"}));
            // Asked again, it answers the same.
            EXPECT_EQ(failureCode(store.db.doc("quotes/q1").get()), "data-loss");
        }
        EXPECT_EQ(fileDigest(path), before) << "the damaged file was written on";
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    }
}

TEST(UnusableStore, AFileOrFolderThatCannotBeOpenedIsReported) {
    QTemporaryDir dir;
    // A file where the store's folder should be, and a folder where the
    // store file should be (both hold whoever runs the test, root included).
    QFile blocker(dir.path() + QStringLiteral("/not_a_folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a_folder")));
    const QString paths[] = {dir.path() + QStringLiteral("/not_a_folder/store.sqlite"),
                             dir.path() + QStringLiteral("/a_folder")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        StoreOnFile store(path);
        EXPECT_EQ(answers(store.db), QStringList({"failed-precondition", "failed-precondition",
                                                  "failed-precondition", "(error)"}));
    }
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("/a_folder")).entryList(QDir::NoDotAndDotDot),
              QStringList());
}

TEST(UnusableStore, ASoundStoreStillOpensAfterTheCheck) {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/store.sqlite");
    writeStore(path);
    StoreOnFile store(path);
    EXPECT_EQ(test::await(store.db.doc("quotes/q7").get()).get("n").toInteger(), 7);
    test::await(store.db.doc("quotes/new").set(QCborMap{{"n", 1}}));
    EXPECT_TRUE(test::await(store.db.doc("quotes/new").get()).exists());
}

}  // namespace
