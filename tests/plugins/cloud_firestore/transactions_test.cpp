// Transactions: reads inside, writes at commit, optimistic: a document read
// that changes before the commit makes the body run again, at most 5 times
// within the time limit; an exception from the body ends it with nothing
// written.

#include <stdexcept>

#include "platform/cloud/field_value.h"
#include "tests/plugins/cloud_firestore/firestore_fixture.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using cloud::Transaction;

namespace {

using Transactions = test::FirestoreTest;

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
