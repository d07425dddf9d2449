/*
 * Runs the customer repository against a test document store and compares both sides: what a save
 * or soft delete leaves in the document, and what a live listing then delivers. Most data goes in
 * through the repository, but some tests write documents directly to set up states that its own
 * calls would not produce conveniently. Stream tests read snapshots in order, so each change is
 * awaited before its effect is looked for.
 */
#include <gtest/gtest.h>

#include "app/features/customers/data/customer_repository.h"
#include "tests/support/document_store.h"

using namespace dorvane;
using namespace dorvane::app;
using cloud::Timestamp;

namespace {

using test::keysOf;

// The repository is initialised from store.db(), so the store has to be declared first: members
// are built in declaration order and destroyed in reverse.
class CustomerRepositoryTest : public ::testing::Test {
protected:
    test::DocumentStore store;
    CustomerRepository repo{store.db()};

    // The empty id is what makes save create a new document; a test that wants to rewrite it must
    // copy the returned id back.
    static Customer customer(const QString& name, const QString& org = QStringLiteral("org1")) {
        return Customer{"", org, name, "Ayşe", "a@b.c", "1", "Adres", "TR", "Not"};
    }
};

TEST_F(CustomerRepositoryTest, SaveCreatesThenRewritesKeepingTheCreation) {
    Customer created = customer(QString::fromUtf8("İSTANBUL Işık"));
    const QString id = test::await(repo.save(created, "u1"));
    ASSERT_EQ(id.size(), 20);
    const QCborMap first = store.read("customers/" + id);
    EXPECT_EQ(keysOf(first), (QStringList{"organizationId", "name", "nameSearch", "contactName",
                                          "email", "phone", "address", "countryCode", "notes",
                                          "deletedAt", "updatedAt", "createdAt", "createdBy"}));
    // Locale-independent lower case: İ becomes i + combining dot, I a dotted i.
    EXPECT_EQ(first.value(QStringLiteral("nameSearch")).toString(),
              QString::fromUtf8("i\u0307stanbul işık"));
    // The id is the document's key and not one of its fields, so it has to be set here for the
    // round trip through fromMap to compare equal.
    created.id = id;
    EXPECT_EQ(Customer::fromMap(id, first), created);

    Customer edited = created;
    edited.name = QStringLiteral("Acar");
    edited.countryCode = QStringLiteral("DE");
    // Saved by another user, "u2", so that a rewrite which replaced createdBy would show up below.
    EXPECT_EQ(test::await(repo.save(edited, "u2")), id);
    const QCborMap second = store.read("customers/" + id);
    EXPECT_EQ(Customer::fromMap(id, second), edited);
    EXPECT_EQ(second.value(QStringLiteral("createdAt")), first.value(QStringLiteral("createdAt")));
    EXPECT_EQ(second.value(QStringLiteral("createdBy")), QCborValue("u1"));
    EXPECT_EQ(second.value(QStringLiteral("nameSearch")), QCborValue("acar"));
}

TEST_F(CustomerRepositoryTest, WatchAllListsByStoredNameUpToAHundred) {
    // Byte order of the names: capitals before small letters.
    const QStringList names{"beta", "Zeta", "alpha", "Alpha", QString::fromUtf8("Çelik")};
    // "Çelik" comes last because its first UTF-8 byte, 0xC3, is above every ASCII letter.
    for (const QString& name : names)
        test::await(repo.save(customer(name), "u1"));
    // Shares the store but belongs to org2, so it must stay out of the org1 listing.
    test::await(repo.save(customer("Other org", "org2"), "u1"));

    test::StreamRecorder<QList<Customer>> recorder(repo.watchAll("org1"));
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    QStringList listed;
    for (const Customer& c : *first.value)
        listed << c.name;
    EXPECT_EQ(listed, (QStringList{"Alpha", "Zeta", "alpha", "beta", QString::fromUtf8("Çelik")}));
}

TEST_F(CustomerRepositoryTest, TheHundredAndFirstIsNotListed) {
    // Written directly with three fields, in one commit instead of 101 separate saves.
    cloud::WriteBatch batch = store.db().batch();
    for (int i = 1; i <= 101; ++i) {
        // The number in the name is padded to three digits so that text order equals numeric
        // order; unpadded, "Customer 100" would sort before "Customer 11" and the last entry would
        // differ.
        batch.set(store.db().doc(QStringLiteral("customers/c%1").arg(i)),
                  QCborMap{{"organizationId", "org1"},
                           {"name", QStringLiteral("Customer %1").arg(i, 3, 10, QLatin1Char('0'))},
                           {"deletedAt", QCborValue(nullptr)}});
    }
    test::await(batch.commit());
    test::StreamRecorder<QList<Customer>> recorder(repo.watchAll("org1"));
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    ASSERT_EQ(first.value->size(), 100);
    // Checking the last name shows that the limit cuts the end of the name order: 101 is dropped,
    // not 1.
    EXPECT_EQ(first.value->back().name, "Customer 100");
}

TEST_F(CustomerRepositoryTest, SoftDeleteDropsOutAndSavingBringsItBack) {
    Customer saved = customer("Acar");
    saved.id = test::await(repo.save(saved, "u1"));
    // Opened before the delete, so this one stream has to report the removal and later the return.
    test::StreamRecorder<QList<Customer>> recorder(repo.watchAll("org1"));
    ASSERT_TRUE(
        recorder.waitForValue([](const QList<Customer>& list) { return list.size() == 1; }));

    test::await(repo.softDelete(saved.id, "u9"));
    // The document is still there after the delete; only its deletion fields mark it as gone.
    const QCborMap deleted = store.read("customers/" + saved.id);
    EXPECT_TRUE(Timestamp::fromCbor(deleted.value(QStringLiteral("deletedAt"))));
    EXPECT_EQ(deleted.value(QStringLiteral("deletedBy")), QCborValue("u9"));
    ASSERT_TRUE(recorder.waitForValue([](const QList<Customer>& list) { return list.isEmpty(); }));

    // Saving under the same id clears the deletion as far as the listing goes, so the customer is
    // listed again.
    test::await(repo.save(saved, "u1"));
    ASSERT_TRUE(
        recorder.waitForValue([](const QList<Customer>& list) { return list.size() == 1; }));

    EXPECT_EQ(test::cloudErrorCode(repo.softDelete("missing", "u1")), "not-found")
        << "deleting a missing customer";
}

TEST_F(CustomerRepositoryTest, AnUnreadableCustomerFailsOnlyItsSnapshot) {
    const QString id = test::await(repo.save(customer("Acar"), "u1"));
    test::StreamRecorder<QList<Customer>> recorder(repo.watchAll("org1"));
    // Takes the first good snapshot off the stream, so the next one read is caused by the update
    // below.
    ASSERT_TRUE(recorder.next().value);
    // A number where text is expected makes the document unreadable as a customer. The update
    // bypasses the repository, whose Customer type holds the email as text.
    test::await(store.db().doc("customers/" + id).update(QCborMap{{"email", 5}}));
    EXPECT_TRUE(recorder.next().isError());
    test::await(store.db().doc("customers/" + id).update(QCborMap{{"email", "x@y.z"}}));
    // The stream has to survive the error: once the field is text again, the same recorder
    // receives a normal list.
    const auto& again = recorder.next();
    ASSERT_TRUE(again.value) << again.error.toStdString();
    EXPECT_EQ(again.value->front().email, "x@y.z");
}

}  // namespace
