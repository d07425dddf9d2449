// The store's query indexes, on a real SQLite file: sort keys order values as
// the database does, queries of the system's shapes read their index instead
// of scanning the collection, and every writer keeps every index current,
// also one made by another connection after the writer opened the file.

#include <gtest/gtest.h>

#include <QCborArray>
#include <QCborMap>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/cloud/timestamp.h"
#include "plugins/cloud_firestore/firestore_error.h"
#include "plugins/cloud_firestore/firestore_request.h"
#include "plugins/cloud_firestore/sort_key.h"
#include "plugins/cloud_firestore/sqlite_store.h"

using namespace dorvane;
using namespace dorvane::plugins::firestore;

namespace {

// Values in ascending order; values in one inner list are equal.
const QList<QList<QCborValue>> kAscending = {
    {QCborValue(nullptr)},
    {false},
    {true},
    {std::nan("")},
    {-std::numeric_limits<double>::infinity()},
    {-1e300},
    {std::numeric_limits<qint64>::min()},
    {-9007199254740993LL},
    {-9007199254740992.0, -9007199254740992LL},
    {-2.5},
    {-2, -2.0},
    {-std::numeric_limits<double>::denorm_min()},
    {0, 0.0, -0.0},
    {std::numeric_limits<double>::denorm_min()},
    {1e-300},
    {0.5},
    {1, 1.0},
    {9007199254740992.0, 9007199254740992LL},
    {9007199254740993LL},
    {std::numeric_limits<qint64>::max()},
    {9223372036854775808.0},
    {std::numeric_limits<double>::max()},
    {std::numeric_limits<double>::infinity()},
    {cloud::Timestamp(std::numeric_limits<qint64>::min()).toCbor()},
    {cloud::Timestamp(-1).toCbor()},
    {cloud::Timestamp(0).toCbor()},
    {cloud::Timestamp(1).toCbor()},
    {QString()},
    {QString(QChar(0))},
    {QStringLiteral("A")},
    {QStringLiteral("a")},
    {QStringLiteral("a") + QChar(0)},
    {QStringLiteral("ab")},
    {QStringLiteral("é")},
    {QStringLiteral("😀")},
    {QByteArray()},
    {QByteArray(1, '\0')},
    {QByteArray("\xff", 1)},
    {QCborArray{}},
    {QCborArray{QCborValue(nullptr)}},
    {QCborArray{1, 2}, QCborArray{1.0, 2}},
    {QCborArray{1, 2, 0}},
    {QCborArray{"a"}},
    {QCborMap{}},
    {QCborMap{{"a", 1}}},
    {QCborMap{{"a", 1}, {"b", 1}}, QCborMap{{"b", 1}, {"a", 1}}},
    {QCborMap{{"a", 2}}},
    {QCborMap{{"b", 0}}},
};

// Checks each group for equal keys and each pair of neighbouring groups for strict order; as byte
// order is transitive, that settles the whole list. The hard spots are in the data:
// 9007199254740993 has no exact double, so a key made by converting integers to double would merge
// it with 9007199254740992, and yet 1 and 1.0 must give the same bytes.
TEST(SortKey, OrdersValuesAsTheDatabaseDoes) {
    for (qsizetype i = 0; i < kAscending.size(); ++i) {
        const QByteArray first = sortKey(kAscending[i].at(0));
        for (const QCborValue& same : kAscending[i]) {
            EXPECT_EQ(sortKey(same), first) << "group " << i;
        }
        if (i + 1 < kAscending.size()) {
            // A key must also hold up as the front of a longer key, which is why the last check
            // gives the smaller value a large second field and the larger value a null. "a" and
            // "a" plus a zero byte are neighbours in the list: the end of the shorter text must
            // sort below that zero byte, whatever follows it.
            const QByteArray next = sortKey(kAscending[i + 1].at(0));
            EXPECT_LT(first, next) << "group " << i << " vs " << i + 1;
            // Inverted keys sort the other way round.
            QByteArray a, b;
            appendInvertedSortKey(a, kAscending[i].at(0));
            appendInvertedSortKey(b, kAscending[i + 1].at(0));
            EXPECT_GT(a, b) << "group " << i;
            // Concatenation compares field by field: the first field decides.
            EXPECT_LT(first + sortKey(QStringLiteral("zzz")), next + sortKey(QCborValue(nullptr)))
                << "group " << i;
        }
    }
}

// ---------------------------------------------------------------------------

QCborMap quoteData(int org, qint64 issued, bool deleted) {
    // `issued` is both the number and the issue date, so the number alone tells which version of a
    // quote is stored. deletedAt is written for live quotes too, as null, because recentQuotes
    // filters for null.
    QCborMap map{{"organizationId", QStringLiteral("org%1").arg(org)}, {"number", issued}};
    map.insert(QStringLiteral("deletedAt"),
               deleted ? cloud::Timestamp(1).toCbor() : QCborValue(nullptr));
    map.insert(QStringLiteral("issueDate"), cloud::Timestamp(issued).toCbor());
    return map;
}

Write setWrite(const QString& collection, const QString& id, const QCborMap& data) {
    Write write;
    write.kind = Write::Kind::Set;
    write.path = {collection, id};
    write.data = data;
    return write;
}

// Written as a request map and parsed by parseQuery. The `true` in the order means newest first,
// which is how expected() sorts.
QueryRequest recentQuotes(int org, int limit) {
    return parseQuery(QCborMap{
        {"path", "quotes"},
        {"filters", QCborArray{QCborArray{"organizationId", QStringLiteral("org%1").arg(org)},
                               QCborArray{"deletedAt", QCborValue(nullptr)}}},
        {"orders", QCborArray{QCborArray{"issueDate", true}}},
        {"limit", limit}});
}

QStringList ids(const std::vector<SqliteStore::Row>& rows) {
    QStringList out;
    for (const auto& row : rows)
        out.append(row.id);
    return out;
}

// Holds the same quotes twice: in a SQLite store and in m_model, a plain map. A test that writes
// to the store and then calls expected() must make the same change in m_model, or the answer is
// worked out from old data.
class QueryIndex : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_store = std::make_unique<SqliteStore>(file());
        // 2000 quotes over 20 organisations; every seventh one deleted.
        CommitRequest request;
        // Quote i belongs to organisation i % 20 and is issued at 1000 + i. Organisation 3 gets
        // q0003, q0023 and so on up to q1983, 100 in all; 14 of them, from q0063 in steps of 140,
        // are deleted, so 86 live ones are left and a limit of 50 really cuts the list.
        for (int i = 0; i < 2000; ++i) {
            const QCborMap data = quoteData(i % 20, 1000 + i, i % 7 == 0);
            request.writes.push_back(
                setWrite("quotes", QStringLiteral("q%1").arg(i, 4, 10, QLatin1Char('0')), data));
            m_model.insert(request.writes.back().path.id, data);
        }
        m_store->commit(request, 1);
    }

    QString file() const { return m_dir.path() + QStringLiteral("/store.sqlite"); }

    // The expected result, worked out the slow way from the test's own copy.
    QStringList expected(int org, int limit) const {
        QList<std::pair<qint64, QString>> hits;
        for (auto it = m_model.begin(); it != m_model.end(); ++it) {
            const QCborMap& d = it.value();
            if (d.value("organizationId").toString() != QStringLiteral("org%1").arg(org))
                continue;
            if (!d.value("deletedAt").isNull())
                continue;
            hits.append({cloud::Timestamp::fromCbor(d.value("issueDate"))->microsecondsSinceEpoch(),
                         it.key()});
        }
        // Newest first, and for equal dates the smaller id first, so the order is fully determined
        // and can be compared row by row.
        std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        QStringList out;
        for (int i = 0; i < std::min<qsizetype>(limit, hits.size()); ++i)
            out.append(hits[i].second);
        return out;
    }

    // Declared before m_store, so the store is destroyed before the directory is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<SqliteStore> m_store;
    QMap<QString, QCborMap> m_model;
};

TEST_F(QueryIndex, QueriesOfTheSystemsShapesReadAnIndexNotTheCollection) {
    struct ShapeCase {
        const char* name;
        QCborMap query;
    };
    const ShapeCase cases[] = {
        {"equality, equality, order, limit",
         QCborMap{{"path", "quotes"},
                  {"filters", QCborArray{QCborArray{"organizationId", "org3"},
                                         QCborArray{"deletedAt", QCborValue(nullptr)}}},
                  {"orders", QCborArray{QCborArray{"issueDate", true}}},
                  {"limit", 50}}},
        {"equality without order",
         QCborMap{{"path", "quotes"},
                  {"filters", QCborArray{QCborArray{"organizationId", "org3"},
                                         QCborArray{"deletedAt", QCborValue(nullptr)}}}}},
        {"order and limit only", QCborMap{{"path", "quotes"},
                                          {"orders", QCborArray{QCborArray{"issueDate", true}}},
                                          {"limit", 10}}},
        {"no filter, limit", QCborMap{{"path", "quotes"}, {"limit", 1000}}},
    };
    for (const ShapeCase& c : cases) {
        const QueryRequest queryRequest = parseQuery(c.query);
        const auto first = m_store->query(queryRequest);  // may make the index
        // The second run is the one that counts, because the first may have to build the index.
        // The statistics are those of the latest query, so nothing may be queried between this
        // line and the checks on them.
        const auto again = m_store->query(queryRequest);
        EXPECT_EQ(ids(again), ids(first)) << c.name;
        EXPECT_FALSE(again.empty()) << c.name;
        EXPECT_EQ(m_store->lastQueryStats().fullScanSteps, 0) << c.name;
        EXPECT_EQ(m_store->lastQueryStats().sorts, 0) << c.name;
    }
    // The loop only compares a query with its own repeat; this compares the rows with the model.
    EXPECT_EQ(ids(m_store->query(recentQuotes(3, 50))), expected(3, 50));
}

TEST_F(QueryIndex, WritesKeepTheIndexCurrent) {
    // Run before the writes, so that the index is already in place and has to be kept up by them.
    ASSERT_EQ(ids(m_store->query(recentQuotes(5, 20))), expected(5, 20));

    // Move quotes between organisations, change dates, soft-delete, restore,
    // delete outright and add new ones, in one batch and then one by one.
    CommitRequest batch;
    // Every thirteenth quote moves to organisation 5 with a date of 5000 - i, later than any
    // untouched one; those with an even i are deleted. q0013 goes from organisation 13 and date
    // 1013 to 5 and 4987 and becomes the newest live quote, followed by q0039 and q0065.
    for (int i = 0; i < 2000; i += 13) {
        const QString id = QStringLiteral("q%1").arg(i, 4, 10, QLatin1Char('0'));
        const QCborMap data = quoteData(5, 5000 - i, i % 2 == 0);
        batch.writes.push_back(setWrite("quotes", id, data));
        m_model.insert(id, data);
    }
    Write removal;
    removal.kind = Write::Kind::Delete;
    removal.path = {"quotes", "q0005"};
    batch.writes.push_back(removal);
    m_model.remove("q0005");
    m_store->commit(batch, 2);
    EXPECT_EQ(ids(m_store->query(recentQuotes(5, 20))), expected(5, 20));

    // The list is worked out once, before the loop changes the model: q0013, q0039 and q0065. Each
    // update touches deletedAt alone, so the quote must leave the result although its organisation
    // and date stay as they were.
    for (const QString& id : expected(5, 3)) {
        Write update;
        update.kind = Write::Kind::Update;
        update.path = {"quotes", id};
        update.fields.push_back({{"deletedAt"}, cloud::Timestamp(9).toCbor()});
        m_store->commit(CommitRequest{{update}, {}}, 3);
        m_model[id].insert(QStringLiteral("deletedAt"), cloud::Timestamp(9).toCbor());
    }
    EXPECT_EQ(ids(m_store->query(recentQuotes(5, 20))), expected(5, 20));
    // Organisation 6 lost quotes in the batch, q0026 among them. The limit is above the 100 it
    // started with, so an entry left behind anywhere in its list would show.
    EXPECT_EQ(ids(m_store->query(recentQuotes(6, 500))), expected(6, 500));
}

TEST_F(QueryIndex, AnIndexMadeByAnotherConnectionIsKeptByThisOne) {
    // `other` opened the file before the index existed, like a second
    // process of the program that is already running.
    SqliteStore other(file());
    ASSERT_EQ(ids(m_store->query(recentQuotes(7, 10))), expected(7, 10));

    CommitRequest request;
    // Dated far later than the fixture's quotes, so these five must head both results below, and
    // one missing from the index would be noticed.
    for (int i = 0; i < 5; ++i) {
        const QString id = QStringLiteral("late%1").arg(i);
        const QCborMap data = quoteData(7, 900000 + i, false);
        request.writes.push_back(setWrite("quotes", id, data));
        m_model.insert(id, data);
    }
    other.commit(request, 4);
    EXPECT_EQ(ids(m_store->query(recentQuotes(7, 10))), expected(7, 10));
    EXPECT_EQ(ids(other.query(recentQuotes(7, 10))), expected(7, 10));
    // Asking takes note of the change: the first call reports the commit by `other`, and the
    // second finds nothing new.
    EXPECT_TRUE(m_store->changedElsewhere());
    EXPECT_FALSE(m_store->changedElsewhere());
}

TEST_F(QueryIndex, AStaleReadAbortsTheCommitAndWritesNothing) {
    const SqliteStore::Document before = m_store->get({"quotes", "q0001"});
    ASSERT_TRUE(before.exists);
    m_store->commit(CommitRequest{{setWrite("quotes", "q0001", quoteData(1, 1, false))}, {}}, 5);

    // Writes q0002 on the strength of a read of q0001. The second list pairs each document read
    // with the version seen, and one mismatch must stop the whole commit.
    CommitRequest stale{{setWrite("quotes", "q0002", quoteData(1, 2, false))},
                        {{{"quotes", "q0001"}, before.version}}};
    try {
        m_store->commit(stale, 6);
        FAIL() << "a commit after a changed read went through";
    } catch (const FirestoreError& e) {
        EXPECT_EQ(e.code(), "aborted");
    }
    // q0002 keeps what the fixture stored, not the stale commit's number 2.
    EXPECT_EQ(QCborValue::fromCbor(m_store->get({"quotes", "q0002"}).data)
                  .toMap()
                  .value("number")
                  .toInteger(),
              1002);
    // A read of a document that is still missing holds while it stays missing.
    CommitRequest absent{{setWrite("quotes", "fresh", quoteData(1, 3, false))},
                         {{{"quotes", "never"}, 0}}};
    // Version 0 stands for a document that was not there when it was read.
    EXPECT_NO_THROW(m_store->commit(absent, 7));
    EXPECT_TRUE(m_store->get({"quotes", "fresh"}).exists);
}

}  // namespace
