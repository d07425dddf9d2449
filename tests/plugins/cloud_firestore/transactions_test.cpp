// Transactions: reads inside, writes at commit, optimistic: a document read
// that changes before the commit makes the body run again, at most 5 times
// within the time limit, which ends it wherever it is; an exception from the
// body ends it with nothing written.

#include <sqlite3.h>
#include <QTimer>
#include <stdexcept>

#include "platform/cloud/field_value.h"
#include "tests/plugins/cloud_firestore/firestore_fixture.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/manual_time_limits.h"

using namespace dorvane;
using cloud::Transaction;

namespace {

using Transactions = test::FirestoreTest;
using namespace std::chrono_literals;

// Another connection to the store file holding its write lock, as a busy
// second copy of the program would.
class WriteLockHeld {
public:
    explicit WriteLockHeld(const QString& file) {
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &m_db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLockHeld() { release(); }
    void release() {
        if (!m_db)
            return;
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
        m_db = nullptr;
    }

private:
    sqlite3* m_db = nullptr;
};

// Lets a request that was just sent reach the store's thread and start
// waiting for the lock. (The outcome checked is the same if it has not.)
void letTheRequestReachTheStore() {
    test::waitUntil([] { return false; }, 100ms);
}

TEST_F(Transactions, ReadsAndWritesCommitTogether) {
    set("organizations/o1", QCborMap{{"nextQuoteNumber", 41}, {"quotePrefix", "QT"}});
    cloud::FirebaseFirestore& firestore = db();
    const QString number = test::await(
        firestore.runTransaction<QString>([&firestore](Transaction& t) -> QCoro::Task<QString> {
            const cloud::DocumentSnapshot org = co_await t.get(firestore.doc("organizations/o1"));
            const qint64 n = org.get("nextQuoteNumber").toInteger();
            t.update(firestore.doc("organizations/o1"),
                     QCborMap{{"nextQuoteNumber", n + 1},
                              {"updatedAt", cloud::FieldValue::serverTimestamp()}});
            t.set(firestore.doc("quotes/q1"), QCborMap{{"number", n}});
            co_return org.get("quotePrefix").toString() + QString::number(n);
        }));
    EXPECT_EQ(number, "QT41");
    EXPECT_EQ(read("organizations/o1").get("nextQuoteNumber").toInteger(), 42);
    EXPECT_TRUE(read("organizations/o1").get("updatedAt").isTag());
    EXPECT_EQ(read("quotes/q1").get("number").toInteger(), 41);
}

TEST_F(Transactions, AHandlerHoldingValuesRunsAgainAndAgain) {
    // The handler owns copies of its values (not references), as a
    // repository's handler holds the organisation id.
    cloud::FirebaseFirestore& firestore = db();
    for (int i = 1; i <= 30; ++i) {
        const QString path = QStringLiteral("counters/c");
        const QString label = QStringLiteral("run %1").arg(i);
        const QString result = test::await(firestore.runTransaction<QString>(
            [&firestore, path, label](Transaction& t) -> QCoro::Task<QString> {
                const qint64 n = (co_await t.get(firestore.doc(path))).get("n").toInteger(0);
                QCborMap next;
                next.insert(QStringLiteral("n"), n + 1);
                t.set(firestore.doc(path), next);
                co_return label + QLatin1Char(':') + QString::number(n + 1);
            }));
        ASSERT_EQ(result, QStringLiteral("run %1:%1").arg(i));
    }
}

TEST_F(Transactions, AReadThatChangedBeforeTheCommitRunsTheBodyAgain) {
    set("counters/c", QCborMap{{"n", 1}});
    cloud::FirebaseFirestore& firestore = db();
    int attempts = 0;
    const qint64 taken =
        test::await(firestore.runTransaction<qint64>([&](Transaction& t) -> QCoro::Task<qint64> {
            ++attempts;
            const qint64 n = (co_await t.get(firestore.doc("counters/c"))).get("n").toInteger();
            if (attempts == 1) {
                // Another writer gets in between the read and the commit.
                const QCborMap other{{"n", 10}};  // (a braced map inside co_await trips GCC 12)
                co_await firestore.doc("counters/c").set(other);
            }
            t.set(firestore.doc("counters/c"), QCborMap{{"n", n + 1}});
            co_return n;
        }));
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(taken, 10);
    EXPECT_EQ(read("counters/c").get("n").toInteger(), 11);
}

TEST_F(Transactions, AReadOfAMissingDocumentCollidesWithItsCreation) {
    cloud::FirebaseFirestore& firestore = db();
    int attempts = 0;
    test::await(firestore.runTransactionBody([&](Transaction& t) -> QCoro::Task<void> {
        ++attempts;
        const bool exists = (co_await t.get(firestore.doc("memberships/m"))).exists();
        const QCborMap membership{{"status", "active"}};
        if (attempts == 1)
            co_await firestore.doc("memberships/m").set(membership);
        t.set(firestore.doc("log/l"), QCborMap{{"sawMembership", exists}});
    }));
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(read("log/l").get("sawMembership").toBool());
}

TEST_F(Transactions, GivesUpAfterTheAttemptLimitWithNothingWritten) {
    set("counters/c", QCborMap{{"n", 0}});
    cloud::FirebaseFirestore& firestore = db();
    struct LimitCase {
        int maxAttempts;
    };
    for (const LimitCase c : {LimitCase{5}, LimitCase{2}}) {
        int attempts = 0;
        auto task = firestore.runTransactionBody(
            [&](Transaction& t) -> QCoro::Task<void> {
                ++attempts;
                co_await t.get(firestore.doc("counters/c"));
                // Always changed under the transaction.
                const QCborMap bump{{"n", cloud::FieldValue::increment(qint64(1))}};
                co_await firestore.doc("counters/c").update(bump);
                t.set(firestore.doc("written/w"), QCborMap{{"x", 1}});
            },
            {.maxAttempts = c.maxAttempts});
        EXPECT_EQ(failureCode(std::move(task)), "aborted");
        EXPECT_EQ(attempts, c.maxAttempts);
        EXPECT_FALSE(read("written/w").exists());
    }
    EXPECT_EQ(read("counters/c").get("n").toInteger(), 7);
}

TEST_F(Transactions, NoAttemptStartsAfterTheTimeLimit) {
    set("counters/c", QCborMap{{"n", 0}});
    cloud::FirebaseFirestore& firestore = db();
    int attempts = 0;
    auto task = firestore.runTransactionBody(
        [&](Transaction& t) -> QCoro::Task<void> {
            ++attempts;
            co_await t.get(firestore.doc("counters/c"));
            const QCborMap other{{"n", attempts}};
            co_await firestore.doc("counters/c").set(other);
            t.set(firestore.doc("written/w"), QCborMap{{"x", 1}});
        },
        {.maxAttempts = 5, .timeout = std::chrono::milliseconds(0)});
    EXPECT_EQ(failureCode(std::move(task)), "deadline-exceeded");
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(read("written/w").exists());
}

TEST_F(Transactions, TheTimeLimitIsThirtySecondsForTheWholeTransaction) {
    test::ManualTimeLimits limits;
    cloud::FirebaseFirestore& firestore = db();
    test::await(firestore.runTransactionBody(
        [&firestore](Transaction& t) -> QCoro::Task<void> {
            co_await t.get(firestore.doc("counters/c"));
            t.set(firestore.doc("counters/c"), QCborMap{{"n", 1}});
        },
        {.startTimeLimit = limits.starter()}));
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>({30s}));
    EXPECT_EQ(limits.running(), 0) << "the limit outlived its transaction";
    EXPECT_EQ(read("counters/c").get("n").toInteger(), 1);
}

TEST_F(Transactions, AReadWaitingOnABusyDatabaseEndsAtTheLimitWithNothingWritten) {
    set("counters/c", QCborMap{{"n", 0}});
    test::ManualTimeLimits limits;
    WriteLockHeld lock(storeFile());
    // What became of the read, seen from the body, which runs on after the
    // caller has its answer.
    auto readOutcome = std::make_shared<QString>();
    const cloud::DocumentReference counter = db().doc("counters/c");
    const cloud::DocumentReference written = db().doc("written/w");
    auto task = db().runTransactionBody(
        [counter, written, readOutcome](Transaction& t) -> QCoro::Task<void> {
            try {
                co_await t.get(counter);
                *readOutcome = QStringLiteral("read");
            } catch (const cloud::CloudException& e) {
                *readOutcome = e.code();
                throw;
            }
            t.set(written, QCborMap{{"x", 1}});
        },
        {.startTimeLimit = limits.starter()});
    letTheRequestReachTheStore();
    ASSERT_TRUE(limits.expireLatest());
    EXPECT_EQ(failureCode(std::move(task)), "deadline-exceeded");

    // The store let go of the read at once, with the lock still held
    // elsewhere: otherwise it waits out its busy time-out (10 s) and fails
    // "unavailable", and every request behind it waits too.
    ASSERT_TRUE(test::waitUntil([&] { return !readOutcome->isEmpty(); }, 20s));
    EXPECT_EQ(*readOutcome, "aborted");
    lock.release();
    EXPECT_FALSE(read("written/w").exists());
    EXPECT_EQ(read("counters/c").get("n").toInteger(), 0);
}

TEST_F(Transactions, ACommitWaitingOnABusyDatabaseEndsAtTheLimitWithNothingWritten) {
    set("counters/c", QCborMap{{"n", 0}});
    test::ManualTimeLimits limits;
    std::optional<WriteLockHeld> lock;
    cloud::FirebaseFirestore& firestore = db();
    auto task = firestore.runTransactionBody(
        [&](Transaction& t) -> QCoro::Task<void> {
            const qint64 n = (co_await t.get(firestore.doc("counters/c"))).get("n").toInteger();
            // Another process takes the lock between the read and the commit.
            lock.emplace(storeFile());
            t.set(firestore.doc("counters/c"), QCborMap{{"n", n + 1}});
        },
        {.startTimeLimit = limits.starter()});
    // The limit passes while the commit waits, and the lock goes a little
    // later: a commit that was not called off would then go through.
    QTimer::singleShot(100ms, [&] { limits.expireLatest(); });
    QTimer::singleShot(400ms, [&] { lock.reset(); });
    EXPECT_EQ(failureCode(std::move(task)), "deadline-exceeded");
    test::waitUntil([&] { return !lock.has_value(); });
    EXPECT_EQ(read("counters/c").get("n").toInteger(), 0);
}

TEST_F(Transactions, AnExceptionFromTheBodyEndsItAtOnceWithNothingWritten) {
    set("organizations/o1", QCborMap{{"nextQuoteNumber", "not a number"}});
    cloud::FirebaseFirestore& firestore = db();
    int attempts = 0;
    auto task = firestore.runTransaction<qint64>([&](Transaction& t) -> QCoro::Task<qint64> {
        ++attempts;
        const cloud::DocumentSnapshot org = co_await t.get(firestore.doc("organizations/o1"));
        t.update(firestore.doc("organizations/o1"), QCborMap{{"touched", true}});
        if (!org.get("nextQuoteNumber").isInteger())
            throw std::runtime_error("type error");
        co_return 0;
    });
    EXPECT_THROW(test::await(std::move(task)), std::runtime_error);
    EXPECT_EQ(attempts, 1);
    EXPECT_FALSE(read("organizations/o1").data().contains(QStringLiteral("touched")));
}

TEST_F(Transactions, AFailureOtherThanACollisionIsNotRetried) {
    set("counters/c", QCborMap{{"n", 0}});
    test::injectFirestoreFault(
        messenger(), {.operation = "commit", .path = "counters/c", .code = "unavailable"});
    cloud::FirebaseFirestore& firestore = db();
    int attempts = 0;
    auto task = firestore.runTransactionBody([&](Transaction& t) -> QCoro::Task<void> {
        ++attempts;
        const qint64 n = (co_await t.get(firestore.doc("counters/c"))).get("n").toInteger();
        t.set(firestore.doc("counters/c"), QCborMap{{"n", n + 1}});
    });
    EXPECT_EQ(failureCode(std::move(task)), "unavailable");
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(read("counters/c").get("n").toInteger(), 0);
}

}  // namespace
