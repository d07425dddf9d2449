/*
 * Runs the Firestore price reminder repository against a test document store and checks both sides
 * of it: the raw map stored under priceReminders, and the lists that watchAll streams to a
 * listener. The fixture gives each test its own store and repository, and the tests call the
 * repository through its interface. Writes are awaited before the stored map is read back. The
 * stream tests open a recorder on watchAll and then follow its events as further writes change the
 * list.
 */
#include <gtest/gtest.h>

#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "tests/support/document_store.h"

using namespace dorvane;
using namespace dorvane::app;
using cloud::CloudException;
using cloud::Timestamp;

namespace {

using test::keysOf;

class PriceReminderRepositoryTest : public ::testing::Test {
protected:
    // The repository is built from store.db(), so the store has to be declared first: members are
    // constructed in declaration order and destroyed in reverse.
    test::DocumentStore store;
    FirestorePriceReminderRepository implementation{store.db()};
    // Used through the interface, as the provider graph hands it out.
    const PriceReminderRepository& repo = implementation;

    // The tests take no id from save, so they find the new document by listing the collection.
    // With zero or several documents the result is an empty string, so this fits only a test that
    // has saved a single reminder.
    QString onlyId() {
        const auto all = test::await(store.privileged().db().collection("priceReminders").get());
        return all.size() == 1 ? all.docs().front().id() : QString();
    }

    // Leaves the id unset, so saving the result creates a new document. A negative dueInDays gives
    // a date already past.
    static PriceReminder reminder(const QString& title, PriceReminderPriority priority,
                                  int dueInDays, bool completed = false) {
        PriceReminder r;
        r.organizationId = QStringLiteral("org1");
        r.title = title;
        r.dueDate = QDateTime::currentDateTime().addDays(dueInDays);
        r.priority = priority;
        r.completed = completed;
        return r;
    }
};

QStringList titles(const QList<PriceReminder>& list) {
    QStringList out;
    for (const PriceReminder& r : list)
        out << r.title;
    return out;
}

TEST_F(PriceReminderRepositoryTest, SaveWritesItsKeysAndMergesLaterSaves) {
    PriceReminder created = reminder("Fiyat", PriceReminderPriority::high, 2).copyWith("org1");
    created.customerId = QStringLiteral("c1");
    created.customerName = QStringLiteral("Acar");
    created.createdAt = QDateTime(QDate(2000, 1, 1), QTime(0, 0));  // never written
    test::await(repo.save(created, "u1"));
    const QString id = onlyId();
    ASSERT_FALSE(id.isEmpty());
    const QCborMap first = store.read("priceReminders/" + id);
    // completedAt is not among these keys: save leaves that field to setCompleted, and a merging
    // save does not disturb its stored value.
    EXPECT_EQ(keysOf(first), (QStringList{"organizationId", "title", "customerId", "customerName",
                                          "notes", "dueDate", "priority", "completed", "deletedAt",
                                          "updatedAt", "updatedBy", "createdAt", "createdBy"}));
    EXPECT_EQ(first.value(QStringLiteral("priority")), QCborValue("high"));
    EXPECT_EQ(first.value(QStringLiteral("dueDate")),
              Timestamp::fromDateTime(created.dueDate).toCbor());
    EXPECT_EQ(first.value(QStringLiteral("createdAt")), first.value(QStringLiteral("updatedAt")));
    const PriceReminder reread = PriceReminder::fromMap(id, first);
    EXPECT_EQ(reread.title, "Fiyat");
    EXPECT_EQ(reread.dueDate, created.dueDate);
    // The record went in with a creation date in 2000, so a value from the last minute shows that
    // the stamp is set during the save and not copied from the record.
    EXPECT_GT(*reread.createdAt, QDateTime::currentDateTime().addSecs(-60));

    PriceReminder edited = reread;
    edited.title = QStringLiteral("Fiyat 2");
    // The record now carries the id it was read with, so this save reaches the same document.
    // updatedBy moves to u2 while both creation fields keep what the first save wrote.
    test::await(repo.save(edited, "u2"));
    const QCborMap second = store.read("priceReminders/" + id);
    EXPECT_EQ(second.value(QStringLiteral("title")), QCborValue("Fiyat 2"));
    EXPECT_EQ(second.value(QStringLiteral("updatedBy")), QCborValue("u2"));
    EXPECT_EQ(second.value(QStringLiteral("createdBy")), QCborValue("u1"));
    EXPECT_EQ(second.value(QStringLiteral("createdAt")), first.value(QStringLiteral("createdAt")));
}

TEST_F(PriceReminderRepositoryTest, WatchAllSortsByCompletionUrgencyAndDueDate) {
    using P = PriceReminderPriority;
    // Saved in an order unlike the expected one, so neither insertion order nor the due date alone
    // can give the right result.
    for (const auto& r :
         {reminder("done urgent", P::urgent, 1, true), reminder("open normal", P::normal, -5),
          reminder("open high yesterday", P::high, -1),
          reminder("open urgent next week", P::urgent, 7),
          reminder("open urgent tomorrow", P::urgent, 1),
          reminder("done normal", P::normal, -9, true)}) {
        test::await(repo.save(r, "u1"));
    }
    // Open, urgent and due now, this reminder would head the list if watchAll did not filter by
    // organisation.
    PriceReminder foreign = reminder("other org", P::urgent, 0);
    test::await(repo.save(foreign.copyWith("org2"), "u1"));

    test::StreamRecorder<QList<PriceReminder>> recorder(repo.watchAll("org1"));
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    EXPECT_EQ(titles(*first.value),
              (QStringList{"open urgent tomorrow", "open urgent next week", "open high yesterday",
                           "open normal", "done urgent", "done normal"}));
}

TEST_F(PriceReminderRepositoryTest, CompletionAndDeletion) {
    test::await(repo.save(reminder("Fiyat", PriceReminderPriority::normal, 1), "u1"));
    const QString id = onlyId();
    // The recorder is opened before the changes below, so completion, deletion and restoring must
    // all arrive through one live stream.
    test::StreamRecorder<QList<PriceReminder>> recorder(repo.watchAll("org1"));
    ASSERT_TRUE(recorder.waitForValue([](const QList<PriceReminder>& l) { return l.size() == 1; }));

    test::await(repo.setCompleted(id, true));
    QCborMap stored = store.read("priceReminders/" + id);
    EXPECT_EQ(stored.value(QStringLiteral("completed")), QCborValue(true));
    EXPECT_TRUE(Timestamp::fromCbor(stored.value(QStringLiteral("completedAt"))));
    // The size is checked along with the flag because a completed reminder stays in the watched
    // list.
    ASSERT_TRUE(recorder.waitForValue(
        [](const QList<PriceReminder>& l) { return l.size() == 1 && l[0].completed; }));

    test::await(repo.setCompleted(id, false));
    stored = store.read("priceReminders/" + id);
    EXPECT_EQ(stored.value(QStringLiteral("completed")), QCborValue(false));
    // A missing key would read as undefined, for which isNull() is false, so reopening has to
    // store an explicit null.
    EXPECT_TRUE(stored.value(QStringLiteral("completedAt")).isNull());

    test::await(repo.remove(id));
    stored = store.read("priceReminders/" + id);
    // Removing marks the document with a time and keeps it readable. The stream is what drops it
    // from the list.
    EXPECT_TRUE(Timestamp::fromCbor(stored.value(QStringLiteral("deletedAt"))));
    ASSERT_TRUE(recorder.waitForValue([](const QList<PriceReminder>& l) { return l.isEmpty(); }));

    // Saving the deleted reminder's record brings it back.
    test::await(repo.save(PriceReminder::fromMap(id, stored), "u1"));
    ASSERT_TRUE(recorder.waitForValue([](const QList<PriceReminder>& l) { return l.size() == 1; }));

    // Both directions must fail for an unknown id, so setCompleted never creates a document as a
    // side effect.
    for (bool completed : {true, false}) {
        EXPECT_THROW(test::await(repo.setCompleted("missing", completed)), CloudException);
    }
    EXPECT_EQ(test::cloudErrorCode(repo.remove("missing")), "not-found")
        << "deleting a missing reminder";
}

TEST_F(PriceReminderRepositoryTest, AnUnreadableReminderFailsOnlyItsSnapshot) {
    test::await(repo.save(reminder("Fiyat", PriceReminderPriority::normal, 1), "u1"));
    const QString id = onlyId();
    test::StreamRecorder<QList<PriceReminder>> recorder(repo.watchAll("org1"));
    // Takes the initial list off the recorder, so that the next event is the one caused by the
    // broken due date.
    ASSERT_TRUE(recorder.next().value);
    test::await(store.db().doc("priceReminders/" + id).update(QCborMap{{"dueDate", "tomorrow"}}));
    EXPECT_TRUE(recorder.next().isError());
    // A null due date is readable again, as it falls back to the time of reading. The same
    // recorder must then deliver a value, which shows that the error did not end the stream.
    test::await(
        store.db().doc("priceReminders/" + id).update(QCborMap{{"dueDate", QCborValue(nullptr)}}));
    const auto& again = recorder.next();
    ASSERT_TRUE(again.value) << again.error.toStdString();
    EXPECT_EQ(again.value->size(), 1);
}

}  // namespace
