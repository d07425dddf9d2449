// Several processes on one store file: concurrent transactions, a writer
// killed mid-stream, and a live query that sees another process's write.
// The other processes are tests/fixtures/firestore_worker.

#include <sqlite3.h>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "engine/binary_messenger.h"
#include "plugins/cloud_firestore/privileged_store_handle.h"
#include "tests/plugins/cloud_firestore/firestore_fixture.h"

using namespace dorvane;

namespace {

class StoreProcesses : public test::FirestoreTest {
protected:
    std::unique_ptr<QProcess> startWorker(const QStringList& arguments) {
        return startWorkerOn(storeFile(), arguments);
    }

    std::unique_ptr<QProcess> startWorkerOn(const QString& file, const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setProgram(test::buildFixturesDir() + QStringLiteral("/firestore_worker"));
        process->setArguments(QStringList{file} + arguments);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start();
        EXPECT_TRUE(process->waitForStarted()) << process->errorString().toStdString();
        return process;
    }

    // The whole lines in what a worker printed (a last, unfinished line is left out).
    static QStringList completeLines(const QString& output) {
        QStringList lines = output.split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }

    static QStringList valuesAfter(const QStringList& lines, const QString& word) {
        QStringList values;
        for (const QString& line : lines) {
            if (line.startsWith(word + QLatin1Char(' ')))
                values.append(line.mid(word.size() + 1));
        }
        return values;
    }
};

TEST_F(StoreProcesses, TwoProcessesOfFiveHundredTransactionsCountToOneThousand) {
    auto first = startWorker({"count", "counters/shared", "500"});
    auto second = startWorker({"count", "counters/shared", "500"});
    for (QProcess* p : {first.get(), second.get()}) {
        ASSERT_TRUE(p->waitForFinished(180000)) << "worker did not finish";
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    QStringList lines;
    for (QProcess* p : {first.get(), second.get()}) {
        lines.append(QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n')));
    }

    // Every value from 1 to 1000 was taken exactly once.
    QList<qint64> taken;
    for (const QString& value : valuesAfter(lines, "TOOK"))
        taken.append(value.toLongLong());
    std::sort(taken.begin(), taken.end());
    ASSERT_EQ(taken.size(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(taken[i], i + 1) << "value taken twice or skipped";
    EXPECT_EQ(read("counters/shared").get("n").toInteger(), 1000);

    // Under this much contention a transaction may collide five times and
    // give up with "aborted", having written nothing; the worker then starts
    // a new one. Recorded, with the bodies run, to watch the rate.
    const QStringList failed = valuesAfter(lines, "FAILED");
    for (const QString& code : failed)
        EXPECT_EQ(code, "aborted");
    RecordProperty("transactions_given_up", int(failed.size()));
    RecordProperty("bodies_run",
                   valuesAfter(lines, "ATTEMPTS").join(QLatin1Char('+')).toStdString());
}

TEST_F(StoreProcesses, ProcessesOpeningANewStoreTogetherAllGetToUseIt) {
    // While one process makes a new file a WAL file or creates its tables,
    // another opening it can be told "busy" without being asked to wait;
    // that must be waited out, never taken for a store that cannot be used.
    constexpr int kRounds = 8;
    constexpr int kProcesses = 6;
    for (int round = 0; round < kRounds; ++round) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.path() + QStringLiteral("/cloud_firestore.sqlite");
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int i = 0; i < kProcesses; ++i) {
            workers.push_back(startWorkerOn(
                file, {"set", QStringLiteral("quotes/q%1").arg(i), "organizationId", "org1"}));
        }
        for (auto& worker : workers) {
            ASSERT_TRUE(worker->waitForFinished(60000)) << "worker did not finish";
            EXPECT_EQ(worker->exitCode(), 0)
                << "round " << round << ": " << worker->readAllStandardError().toStdString();
        }
    }
}

TEST_F(StoreProcesses, AWriterKilledMidStreamLeavesOnlyWholeBatches) {
    constexpr int kBatchSize = 10;
    QSet<QString> acknowledged;
    const struct {
        const char* prefix;
        int killAfter;
    } rounds[] = {{"r0b", 3}, {"r1b", 17}, {"r2b", 40}};
    for (const auto& round : rounds) {
        auto worker = startWorker({"batches", "crash", round.prefix, QString::number(kBatchSize)});
        QString output;
        ASSERT_TRUE(test::waitUntil(
            [&] {
                output += QString::fromUtf8(worker->readAllStandardOutput());
                return valuesAfter(completeLines(output), "ACK").size() >= round.killAfter;
            },
            std::chrono::seconds(60)));
        worker->kill();  // SIGKILL: no clean-up of any kind
        ASSERT_TRUE(worker->waitForFinished(10000));
        EXPECT_EQ(worker->exitStatus(), QProcess::CrashExit);
        output += QString::fromUtf8(worker->readAllStandardOutput());
        for (const QString& batch : valuesAfter(completeLines(output), "ACK"))
            acknowledged.insert(batch);
    }

    // The store opens again and holds every acknowledged batch whole, and no
    // batch in part (one that was in flight may be there, whole).
    QHash<QString, QSet<qint64>> parts;
    const cloud::QuerySnapshot stored = test::await(db().collection("crash").get());
    for (const auto& doc : stored.docs()) {
        parts[doc.get("batch").toString()].insert(doc.get("part").toInteger());
    }
    for (const QString& batch : acknowledged)
        EXPECT_TRUE(parts.contains(batch)) << batch.toStdString();
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        EXPECT_EQ(it.value().size(), kBatchSize) << it.key().toStdString();
    }
    EXPECT_LE(parts.size(), acknowledged.size() + 3);

    // SQLite itself finds the file sound.
    sqlite3* handle = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(storeFile().toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(handle);
}

TEST_F(StoreProcesses, LiveListenersSeeAnotherProcesssWriteWithinASecond) {
    std::optional<cloud::QuerySnapshot> query;
    std::optional<cloud::DocumentSnapshot> document;
    int queryEvents = 0;
    platform::Subscription a = db().collection("quotes")
                                   .where("organizationId", "org1")
                                   .snapshots()
                                   .listen([&](const cloud::QuerySnapshot& s) {
                                       query = s;
                                       ++queryEvents;
                                   });
    platform::Subscription b =
        db().doc("quotes/fromOther").snapshots().listen([&](const cloud::DocumentSnapshot& s) {
            document = s;
        });
    ASSERT_TRUE(test::waitUntil([&] { return query && document; }));
    ASSERT_TRUE(query->empty());
    ASSERT_FALSE(document->exists());

    auto worker = startWorker({"set", "quotes/fromOther", "organizationId", "org1"});
    ASSERT_TRUE(worker->waitForFinished(30000));
    ASSERT_EQ(worker->exitCode(), 0) << worker->readAllStandardError().toStdString();

    EXPECT_TRUE(test::waitUntil([&] { return !query->empty() && document->exists(); },
                                std::chrono::seconds(1)))
        << "not seen within a second";
    EXPECT_EQ(ids(*query), QStringList({"fromOther"}));
    EXPECT_EQ(document->get("organizationId").toString(), "org1");
    EXPECT_EQ(queryEvents, 2);
}

TEST_F(StoreProcesses, AnotherProcesssCommitIsNoticedThroughTheStoresFiles) {
    // A plugin of its own on the store file whose poll would take an hour:
    // only the change of the files can bring the other process's writes.
    plugins::firestore::PrivilegedStoreHandle handle(storeFile(), std::chrono::hours(1));
    cloud::FirebaseFirestore listening(handle.messenger());
    QList<QStringList> seen;
    platform::Subscription subscription =
        listening.collection("quotes")
            .where("organizationId", "org1")
            .snapshots()
            .listen([&](const cloud::QuerySnapshot& s) { seen.append(ids(s)); });
    ASSERT_TRUE(test::waitUntil([&] { return !seen.isEmpty(); }));

    // Two writes in a row, each by a process of its own: the second one
    // lands after the first was noticed, so the watch outlives a notice.
    for (const char* id : {"first", "second"}) {
        auto worker =
            startWorker({"set", QStringLiteral("quotes/%1").arg(id), "organizationId", "org1"});
        ASSERT_TRUE(worker->waitForFinished(30000));
        ASSERT_EQ(worker->exitCode(), 0) << worker->readAllStandardError().toStdString();
        EXPECT_TRUE(test::waitUntil([&] { return seen.last().contains(id); }))
            << "not seen: " << id;
    }
    EXPECT_EQ(seen.last(), QStringList({"first", "second"}));
}

}  // namespace
