// The document database as the app sees it, on a store of 100,000 quote-like
// documents over 100 organisations: the quote list's query through the
// channel (decoded into snapshots), a live query's first snapshot, and a
// listener's update after a write, asked by a signed-in member of every
// organisation, so that the access rules judge each of them; the same
// query and first snapshot through the privileged handle, where no rule
// applies, which shows what the rules cost; and the floor they are measured against,
// the same query written by hand in SQLite on an indexed table of the same
// rows, run on the calling thread and decoded the same way. Then how soon a
// listener sees a commit of another process (tests/fixtures/firestore_worker
// writing to the same file), writes of documents with 100,000 fields, and the
// opening of the store with its check of the file.

#include <sqlite3.h>
#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "bench/bench_main.h"
#include "engine/binary_messenger.h"
#include "platform/auth/firebase_auth.h"
#include "platform/cloud/field_value.h"
#include "platform/firestore/firestore.h"
#include "plugins/cloud_firestore/privileged_store_handle.h"
#include "plugins/cloud_firestore/sqlite_store.h"
#include "tests/support/privileged_store.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_support.h"

using namespace dorvane;

namespace {

constexpr int kDocuments = 100000;
constexpr int kOrganizations = 100;
constexpr int kLimit = 50;
constexpr qint64 kDay = 86400LL * 1000000;
constexpr qint64 kStart = 1735689600LL * 1000000;  // 2025-01-01

QString orgId(int i) {
    return QStringLiteral("org%1").arg(i, 3, 10, QLatin1Char('0'));
}

// A quote as the repositories write it: its keys, three items, totals.
QCborMap quote(int i) {
    QCborArray items;
    for (int k = 0; k < 3; ++k) {
        items.append(QCborMap{
            {"id",
             QStringLiteral("6f1c2a3b-4d5e-4f60-8a7b-%1").arg(i * 3 + k, 12, 10, QLatin1Char('0'))},
            {"name", QStringLiteral("Kombi bakımı %1").arg(k)},
            {"description", "Yıllık bakım ve filtre değişimi"},
            {"quantityMilli", 1000 * (k + 1)},
            {"unit", "adet"},
            {"unitPriceMinor", 125000 + k * 1000},
            {"discountType", "none"},
            {"discountValue", 0},
            {"taxBasisPoints", 2000}});
    }
    const qint64 issued = kStart + qint64(i / kOrganizations) * kDay / 10 + (i % 7) * 1000;
    QCborMap map{{"organizationId", orgId(i % kOrganizations)},
                 {"number", QStringLiteral("QT-2025-%1").arg(i, 5, 10, QLatin1Char('0'))},
                 {"customerId", QStringLiteral("cust%1").arg(i % 997)},
                 {"customerName", "Yılmaz Tesisat Ltd."},
                 {"title", QStringLiteral("Bakım teklifi %1").arg(i)},
                 {"currency", "TRY"},
                 {"issueDate", cloud::Timestamp(issued).toCbor()},
                 {"validUntil", cloud::Timestamp(issued + 14 * kDay).toCbor()},
                 {"status", "draft"},
                 {"items", items},
                 {"subtotalMinor", 750000},
                 {"discountMinor", 0},
                 {"taxMinor", 150000},
                 {"totalMinor", 900000},
                 {"notes", "Fiyatlara KDV dahildir."},
                 {"paymentTerms", "Peşin"},
                 {"revision", 1}};
    // One in twenty of each organisation's quotes is soft-deleted.
    map.insert(QStringLiteral("deletedAt"), (i / kOrganizations) % 20 == 0
                                                ? cloud::Timestamp(issued + kDay).toCbor()
                                                : QCborValue(nullptr));
    map.insert(QStringLiteral("createdAt"), cloud::Timestamp(issued).toCbor());
    map.insert(QStringLiteral("updatedAt"), cloud::Timestamp(issued).toCbor());
    map.insert(QStringLiteral("createdBy"), "user1");
    return map;
}

cloud::Query recentQuotes(cloud::FirebaseFirestore& db, int org) {
    return db.collection("quotes")
        .where("organizationId", orgId(org))
        .where("deletedAt", QCborValue(nullptr))
        .orderBy("issueDate", true)
        .limit(kLimit);
}

// The floor: the same rows in a plain table with an index made for exactly
// this query.
class HandWritten {
public:
    explicit HandWritten(const QString& file) {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        exec("PRAGMA journal_mode = WAL");
        exec(
            "CREATE TABLE quotes (id TEXT PRIMARY KEY, organizationId TEXT, deletedAt INTEGER, "
            "issueDate INTEGER, data BLOB)");
        exec("CREATE INDEX quotes_recent ON quotes (organizationId, deletedAt, issueDate DESC)");
        exec("BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO quotes VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert,
                           nullptr);
        for (int i = 0; i < kDocuments; ++i) {
            const QCborMap data = quote(i);
            const QByteArray id = QStringLiteral("q%1").arg(i).toUtf8();
            const QByteArray org = data.value("organizationId").toString().toUtf8();
            const QByteArray blob = QCborValue(data).toCbor();
            sqlite3_bind_text(insert, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, org.constData(), int(org.size()), SQLITE_TRANSIENT);
            if (data.value("deletedAt").isNull()) {
                sqlite3_bind_null(insert, 3);
            } else {
                sqlite3_bind_int64(insert, 3, data.value("deletedAt").taggedValue().toInteger());
            }
            sqlite3_bind_int64(insert, 4, data.value("issueDate").taggedValue().toInteger());
            sqlite3_bind_blob(insert, 5, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec("COMMIT");
        sqlite3_prepare_v2(
            m_db,
            "SELECT id, data FROM quotes WHERE organizationId = ?1 AND deletedAt IS NULL"
            " ORDER BY issueDate DESC LIMIT ?2",
            -1, &m_query, nullptr);
    }
    ~HandWritten() {
        sqlite3_finalize(m_query);
        sqlite3_close(m_db);
    }

    QList<std::pair<QString, QCborMap>> recent(int org) {
        QList<std::pair<QString, QCborMap>> rows;
        const QByteArray id = orgId(org).toUtf8();
        sqlite3_bind_text(m_query, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_query, 2, kLimit);
        while (sqlite3_step(m_query) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_query, 0));
            const QByteArray blob(static_cast<const char*>(sqlite3_column_blob(m_query, 1)),
                                  sqlite3_column_bytes(m_query, 1));
            rows.append({QString::fromUtf8(text), QCborValue::fromCbor(blob).toMap()});
        }
        sqlite3_reset(m_query);
        return rows;
    }

private:
    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_query = nullptr;
};

struct World {
    QTemporaryDir dir;
    std::unique_ptr<test::TestEngine> engine;
    std::unique_ptr<cloud::FirebaseAuth> auth;
    std::unique_ptr<cloud::FirebaseFirestore> db;
    std::unique_ptr<test::PrivilegedStore> privileged;
    std::unique_ptr<HandWritten> handWritten;

    World() {
        qputenv("DORVANE_DATA_DIR", dir.path().toUtf8());
        engine = std::make_unique<test::TestEngine>();
        auth = std::make_unique<cloud::FirebaseAuth>(engine->messenger());
        test::await(auth->initialize());
        db = std::make_unique<cloud::FirebaseFirestore>(engine->messenger());
        privileged = std::make_unique<test::PrivilegedStore>();
        // A member of every organisation, whose queries the rules allow.
        const QString member = test::signInAs(*auth, QStringLiteral("member"), false);
        for (int org = 0; org < kOrganizations; ++org)
            privileged->setMembership(orgId(org), member);
        // The first query makes the index of its shape; the documents then
        // arrive through the channel in batches, as the app would write them.
        test::await(recentQuotes(*db, 0).get());
        constexpr int kBatch = 500;
        for (int first = 0; first < kDocuments; first += kBatch) {
            cloud::WriteBatch batch = db->batch();
            for (int i = first; i < first + kBatch; ++i) {
                batch.set(db->doc(QStringLiteral("quotes/q%1").arg(i)), quote(i));
            }
            test::await(batch.commit());
        }
        // The privileged handle's own connection has read the store too.
        test::await(recentQuotes(privileged->db(), 0).get());
        handWritten =
            std::make_unique<HandWritten>(dir.path() + QStringLiteral("/hand_written.sqlite"));
    }
};

// Built once, on first use, and torn down with the QApplication (the engine
// must go before it); the store's folder goes with it.
World& world() {
    static World* w = nullptr;
    if (!w) {
        w = new World;
        qAddPostRoutine([] {
            delete w;
            w = nullptr;
        });
    }
    return *w;
}

// Runs the event loop until `snapshots` has grown past `count`.
template <typename T>
void waitForSnapshot(QList<T>& snapshots, qsizetype count, QEventLoop& loop) {
    while (snapshots.size() <= count)
        loop.exec();
}

void BM_QueryThroughChannel(benchmark::State& state) {
    auto& db = state.range(0) == 1 ? world().privileged->db() : *world().db;
    int org = 0;
    for (auto _ : state) {
        const cloud::QuerySnapshot snapshot =
            test::await(recentQuotes(db, org++ % kOrganizations).get());
        if (snapshot.size() != kLimit)
            state.SkipWithError("wrong result size");
        benchmark::DoNotOptimize(snapshot);
    }
}

// `state.range(0)` 1: through the privileged handle, without the rules.
void BM_FirstSnapshot(benchmark::State& state) {
    auto& db = state.range(0) == 1 ? world().privileged->db() : *world().db;
    int org = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QList<cloud::QuerySnapshot> snapshots;
        platform::Subscription subscription = recentQuotes(db, org++ % kOrganizations)
                                                  .snapshots()
                                                  .listen([&](const cloud::QuerySnapshot& s) {
                                                      snapshots.append(s);
                                                      loop.quit();
                                                  });
        waitForSnapshot(snapshots, 0, loop);
        if (snapshots.first().size() != kLimit)
            state.SkipWithError("wrong result size");
        state.PauseTiming();
        subscription.cancel();
        state.ResumeTiming();
    }
}

// Microseconds from subscribing to the quote list of `org` to holding its
// first snapshot.
double firstSnapshotMicros(cloud::FirebaseFirestore& db, int org) {
    QEventLoop loop;
    QList<cloud::QuerySnapshot> snapshots;
    QElapsedTimer clock;
    clock.start();
    platform::Subscription subscription =
        recentQuotes(db, org).snapshots().listen([&](const cloud::QuerySnapshot& s) {
            snapshots.append(s);
            loop.quit();
        });
    waitForSnapshot(snapshots, 0, loop);
    const double micros = double(clock.nsecsElapsed()) / 1000.0;
    if (snapshots.first().size() != kLimit)
        return -1;
    return micros;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// What the access rules add to the first snapshot of the quote list: the
// member's listener and the privileged handle's (no rules) in turns, each
// first every other time, so that both meet the same load of a busy
// machine. Reports the median of each and the median of their ratios.
void BM_RuleCheckCost(benchmark::State& state) {
    std::vector<double> with;
    std::vector<double> without;
    std::vector<double> ratios;
    int org = 0;
    for (auto _ : state) {
        const int of = org++ % kOrganizations;
        double a = 0;
        double b = 0;
        if (org % 2 == 0) {
            a = firstSnapshotMicros(*world().db, of);
            b = firstSnapshotMicros(world().privileged->db(), of);
        } else {
            b = firstSnapshotMicros(world().privileged->db(), of);
            a = firstSnapshotMicros(*world().db, of);
        }
        if (a < 0 || b < 0) {
            state.SkipWithError("wrong result size");
            break;
        }
        with.push_back(a);
        without.push_back(b);
        ratios.push_back(a / b);
    }
    state.counters["with_rules_us"] = median(with);
    state.counters["without_rules_us"] = median(without);
    state.counters["ratio"] = median(ratios);
}

// A write to a listed quote, until the listener holds the new snapshot.
void BM_ListenerUpdate(benchmark::State& state) {
    auto& db = *world().db;
    QEventLoop loop;
    QList<cloud::QuerySnapshot> snapshots;
    platform::Subscription subscription =
        recentQuotes(db, 7).snapshots().listen([&](const cloud::QuerySnapshot& s) {
            snapshots.append(s);
            loop.quit();
        });
    waitForSnapshot(snapshots, 0, loop);
    const cloud::DocumentReference listed = snapshots.first().docs().first().reference();
    int revision = 1;
    for (auto _ : state) {
        const qsizetype seen = snapshots.size();
        const QCborMap change{{"revision", ++revision},
                              {"updatedAt", cloud::FieldValue::serverTimestamp()}};
        test::await(listed.update(change));
        waitForSnapshot(snapshots, seen, loop);
    }
}

void BM_HandWrittenSqlite(benchmark::State& state) {
    auto& floor = *world().handWritten;
    int org = 0;
    for (auto _ : state) {
        const auto rows = floor.recent(org++ % kOrganizations);
        if (rows.size() != kLimit)
            state.SkipWithError("wrong result size");
        benchmark::DoNotOptimize(rows);
    }
}

// Another copy of the program writing to the same store file: it sets one
// document every 40 to 60 ms, stamped with the wall clock just before the
// write, while this process listens to that document.
struct OtherProcess {
    QTemporaryDir dir;
    std::unique_ptr<plugins::firestore::PrivilegedStoreHandle> handle;
    std::unique_ptr<cloud::FirebaseFirestore> db;
    QList<cloud::DocumentSnapshot> seen;
    QList<qint64> seenAt;  // wall clock in microseconds
    platform::Subscription subscription;
    QProcess writer;

    OtherProcess() {
        const QString file = dir.path() + QStringLiteral("/cloud_firestore.sqlite");
        // Both sides on the privileged handle: what is timed is how soon a
        // commit of another process is seen.
        handle = std::make_unique<plugins::firestore::PrivilegedStoreHandle>(file);
        db = std::make_unique<cloud::FirebaseFirestore>(handle->messenger());
        test::await(db->doc("pulses/p").set(QCborMap{{"n", 0}, {"sentAt", 0}}));
        subscription =
            db->doc("pulses/p").snapshots().listen([this](const cloud::DocumentSnapshot& s) {
                seenAt.append(QDateTime::currentMSecsSinceEpoch() * 1000);
                seen.append(s);
            });
        test::waitUntil([this] { return !seen.isEmpty(); });
        writer.setProgram(test::buildFixturesDir() + QStringLiteral("/firestore_worker"));
        writer.setArguments({file, "pulse", "pulses/p", "100000", "40"});
        writer.start();
        writer.waitForStarted();
    }
    ~OtherProcess() {
        writer.kill();
        writer.waitForFinished();
        subscription.cancel();
    }
};

OtherProcess& otherProcess() {
    static OtherProcess* o = nullptr;
    if (!o) {
        o = new OtherProcess;
        qAddPostRoutine([] {
            delete o;
            o = nullptr;
        });
    }
    return *o;
}

// From the other process's write to this process's listener holding it. The
// commit's own time (to the disk) is part of it.
void BM_OtherProcessWriteToListener(benchmark::State& state) {
    OtherProcess& other = otherProcess();
    for (auto _ : state) {
        const qsizetype count = other.seen.size();
        if (!test::waitUntil([&] { return other.seen.size() > count; }, std::chrono::seconds(5))) {
            state.SkipWithError("no snapshot from the other process");
            break;
        }
        const qint64 sentAt = other.seen.last().get("sentAt").toInteger();
        state.SetIterationTime(double(other.seenAt.last() - sentAt) / 1e6);
    }
}

// {"organizationId": "org000", "f0": 0, "f1": 1, ...}, built from its
// encoding (QCborMap::insert searches its keys, which would make building the
// benchmark's own input quadratic).
QCborMap wideMap(int fields, int shift) {
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    writer.startMap(fields + 1);
    writer.append(QStringLiteral("organizationId"));
    writer.append(orgId(0));
    for (int i = 0; i < fields; ++i) {
        writer.append(QStringLiteral("f%1").arg(i));
        writer.append(qint64((i + shift) % 20));
    }
    writer.endMap();
    return QCborValue::fromCbor(bytes).toMap();
}

// A set, then an update of all its fields, of a document of 100,000 fields,
// through the channel, by a member of its organisation: the whole write as
// the caller waits for it.
void BM_WideDocumentWrite(benchmark::State& state) {
    auto& db = *world().db;
    const bool update = state.range(0) == 1;
    const cloud::DocumentReference ref = db.doc("quotes/wide");
    int shift = 0;
    test::await(ref.set(wideMap(100000, shift)));
    for (auto _ : state) {
        state.PauseTiming();
        const QCborMap data = wideMap(100000, ++shift);
        state.ResumeTiming();
        test::await(update ? ref.update(data) : ref.set(data));
    }
}

// Opening the store of 100,000 documents, SQLite's quick check
// of the whole file included: what the first request of a run waits for.
void BM_OpenStore(benchmark::State& state) {
    const QString file = world().dir.path() + QStringLiteral("/cloud_firestore.sqlite");
    for (auto _ : state) {
        plugins::firestore::SqliteStore store(file);
        benchmark::DoNotOptimize(&store);
    }
}

// Medians over many single runs: what one screen waits for, not a throughput.
#define DORVANE_MEDIAN_OF_SINGLE_RUNS \
    Unit(benchmark::kMicrosecond)     \
        ->UseRealTime()               \
        ->Iterations(1)               \
        ->Repetitions(300)            \
        ->ReportAggregatesOnly(true)

BENCHMARK(BM_HandWrittenSqlite)->DORVANE_MEDIAN_OF_SINGLE_RUNS;
BENCHMARK(BM_QueryThroughChannel)
    ->ArgName("withoutRules")
    ->Arg(0)
    ->Arg(1)
    ->DORVANE_MEDIAN_OF_SINGLE_RUNS;
BENCHMARK(BM_FirstSnapshot)->ArgName("withoutRules")->Arg(0)->Arg(1)->DORVANE_MEDIAN_OF_SINGLE_RUNS;
BENCHMARK(BM_RuleCheckCost)->Iterations(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ListenerUpdate)->DORVANE_MEDIAN_OF_SINGLE_RUNS;
BENCHMARK(BM_OtherProcessWriteToListener)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenStore)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WideDocumentWrite)
    ->ArgName("update")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
