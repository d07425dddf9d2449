/*
 * Checks how service forms are numbered, written and watched, by running the repository against a
 * document store and reading the raw documents back. The clock handed to the repository is a field
 * of the fixture, so a test can move it across a year boundary. Writes are awaited one by one, and
 * the raw keys are compared as well as the form parsed from them. The stream test then shows how
 * the list window moves when a form is deleted and how one unreadable document ends in an error
 * event.
 */
#include <gtest/gtest.h>

#include "app/core/errors/app_errors.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "tests/support/document_store.h"

using namespace dorvane;
using namespace dorvane::app;
using cloud::Timestamp;

namespace {

using test::keysOf;

// Stored in place of a text that is blank after trimming; reading the form turns it back into an
// empty string.
const QString kDash = QString::fromUtf16(u"\u2014");

class ServiceFormRepositoryTest : public ::testing::Test {
protected:
    // A member of the organisations whose numbers and documents it writes.
    test::DocumentStore store{
        {.uid = "u1", .organizations = {"org1", "org2", "o", "bad", "missing"}}};
    // One second before the new year, so that adding a single second changes the year in the next
    // number.
    QDateTime now = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59));
    // The lambda reads the clock at each call, so changing it takes effect without a new
    // repository. The store must be declared first, because its database is used in this
    // initialiser.
    ServiceFormRepository repo{store.db(), [this] { return now; }};

    // A larger day gives a later service date: day 1 is 2 January 2025. The padded technician and
    // the blank fault description are there to show what writing does to such texts.
    static ServiceForm form(int day = 1, const QString& org = QStringLiteral("org1")) {
        ServiceForm f;
        f.organizationId = org;
        f.number = QStringLiteral("SRV-2025-00001");
        f.customerId = QStringLiteral("c1");
        f.customerName = QStringLiteral("Acar");
        f.serviceDate = QDateTime(QDate(2025, 1, 1), QTime(9, 0)).addDays(day);
        f.title = QStringLiteral("Kombi bakımı");
        f.technicianName = QStringLiteral("  Mehmet  ");
        f.equipment = QStringLiteral("Kombi");
        f.faultDescription = QStringLiteral("   ");
        f.workPerformed = QStringLiteral("Temizlik");
        // Two pieces at 50.00 give 100.00, to which 20 % tax is added, so the received 100.00 is
        // not the same as the total.
        f.items = {QuoteItem{QuoteItem::newId(), "Conta", "", 2000, "adet", 5000,
                             DiscountType::none, 0, 2000}};
        f.currency = QStringLiteral("TRY");
        f.totals = QuoteCalculator::calculate(f.items);
        f.receivedAmountMinor = 10000;
        f.customerApprovalName = QStringLiteral("Ali");
        f.status = ServiceFormStatus::completed;
        return f;
    }
};

TEST_F(ServiceFormRepositoryTest, NumbersUseTheFixedPrefixAndTheLocalYear) {
    // The organisation's quote prefix must not show up in the service number. There is no counter
    // yet, so allocation starts at 1 and stores 2 as the next number.
    store.put("organizations/o", QCborMap{{"quotePrefix", "ACR"}});
    EXPECT_EQ(test::await(repo.allocateNumber("o")), "SRV-2025-00001");
    EXPECT_EQ(store.read("organizations/o").value(QStringLiteral("nextServiceFormNumber")),
              QCborValue(2));
    // The year in the number moves to 2026 while the counter runs on to 00002; it does not restart
    // with the year.
    now = now.addSecs(1);
    EXPECT_EQ(test::await(repo.allocateNumber("o")), "SRV-2026-00002");
    // The quote counter is a different one.
    EXPECT_TRUE(
        store.read("organizations/o").value(QStringLiteral("nextQuoteNumber")).isUndefined());

    EXPECT_THROW(test::await(repo.allocateNumber("missing")), NullValueError);
    // 3.0 is a CBOR double, not an integer. Allocation refuses it instead of converting it, and
    // the stored counter stays as it was.
    store.put("organizations/bad", QCborMap{{"nextServiceFormNumber", 3.0}});
    EXPECT_THROW(test::await(repo.allocateNumber("bad")), TypeError);
    EXPECT_EQ(store.read("organizations/bad").value(QStringLiteral("nextServiceFormNumber")),
              QCborValue(3.0));
}

TEST_F(ServiceFormRepositoryTest, CreateUpdateAndDeleteWriteTheirKeys) {
    const ServiceForm original = form();
    const QString id = test::await(repo.create(original, "u1"));
    ASSERT_EQ(id.size(), 20);
    const QCborMap created = store.read("serviceForms/" + id);
    // A new document has createdBy but no updatedBy or deletedBy; those keys come with the first
    // update and the deletion.
    EXPECT_EQ(keysOf(created), (QStringList{"organizationId",
                                            "number",
                                            "customerId",
                                            "customerName",
                                            "serviceDate",
                                            "title",
                                            "technicianName",
                                            "equipment",
                                            "faultDescription",
                                            "workPerformed",
                                            "items",
                                            "currency",
                                            "subtotalMinor",
                                            "discountMinor",
                                            "taxMinor",
                                            "totalMinor",
                                            "receivedAmountMinor",
                                            "notes",
                                            "customerApprovalName",
                                            "status",
                                            "revision",
                                            "deletedAt",
                                            "createdAt",
                                            "updatedAt",
                                            "createdBy"}));
    EXPECT_EQ(created.value(QStringLiteral("technicianName")), QCborValue("Mehmet"));
    EXPECT_EQ(created.value(QStringLiteral("faultDescription")), QCborValue(kDash));
    EXPECT_EQ(created.value(QStringLiteral("status")), QCborValue("completed"));
    EXPECT_EQ(created.value(QStringLiteral("revision")), QCborValue(1));
    // Reading back must give the same lines and date, while the technician comes back trimmed.
    const ServiceForm read1 = ServiceForm::fromMap(id, created);
    EXPECT_EQ(read1.technicianName, "Mehmet");
    EXPECT_EQ(read1.faultDescription, "");  // the placeholder reads as nothing typed
    EXPECT_EQ(read1.items, original.items);
    EXPECT_EQ(read1.serviceDate, original.serviceDate);

    ServiceForm changed = read1;
    changed.technicianName = QStringLiteral(" ");
    changed.number = QStringLiteral("SRV-2025-00009");
    changed.status = ServiceFormStatus::customerApproved;
    // The same object is written twice and the revision goes from 1 to 3, so each update counts up
    // from the stored document and not from the form passed in.
    test::await(repo.update(changed, "u2"));
    test::await(repo.update(changed, "u2"));
    const QCborMap updated = store.read("serviceForms/" + id);
    EXPECT_EQ(updated.value(QStringLiteral("revision")), QCborValue(3));
    EXPECT_EQ(updated.value(QStringLiteral("updatedBy")), QCborValue("u2"));
    // An update leaves the creator alone, although another user made it.
    EXPECT_EQ(updated.value(QStringLiteral("createdBy")), QCborValue("u1"));
    EXPECT_EQ(updated.value(QStringLiteral("technicianName")), QCborValue(kDash));
    EXPECT_EQ(updated.value(QStringLiteral("number")), QCborValue("SRV-2025-00009"));
    EXPECT_EQ(ServiceForm::fromMap(id, updated).status, ServiceFormStatus::customerApproved);

    // The document stays readable after the deletion, marked with a time and the user who deleted
    // it.
    test::await(repo.softDelete(id, "u3"));
    const QCborMap deleted = store.read("serviceForms/" + id);
    EXPECT_TRUE(Timestamp::fromCbor(deleted.value(QStringLiteral("deletedAt"))));
    EXPECT_EQ(deleted.value(QStringLiteral("deletedBy")), QCborValue("u3"));

    // Neither call creates the document: a write to an unknown id fails with not-found.
    ServiceForm missing = changed;
    missing.id = QStringLiteral("missing");
    EXPECT_EQ(test::cloudErrorCode(repo.update(missing, "u")), "not-found")
        << "update of a missing form";
    EXPECT_EQ(test::cloudErrorCode(repo.softDelete(missing.id, "u")), "not-found")
        << "deleting a missing form";
}

TEST_F(ServiceFormRepositoryTest, WatchRecentListsTheNewestHundred) {
    QStringList ids;
    // ids[0] is the oldest form and ids[100] the newest. The form added for the other organisation
    // is newer still, so it would come first if the list were not limited to one organisation.
    for (int day = 1; day <= 101; ++day)
        ids << test::await(repo.create(form(day), "u1"));
    test::await(repo.create(form(200, "org2"), "u1"));

    test::StreamRecorder<QList<ServiceForm>> recorder(repo.watchRecent("org1"));
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    ASSERT_EQ(first.value->size(), 100);
    // Of 101 forms the oldest, ids[0], falls outside the hundred, so the last one listed is
    // ids[1].
    EXPECT_EQ(first.value->front().id, ids[100]);
    EXPECT_EQ(first.value->back().id, ids[1]);

    // Deleting the newest form frees a place: ids[99] moves to the front and ids[0] comes in at
    // the end.
    test::await(repo.softDelete(ids[100], "u1"));
    ASSERT_TRUE(recorder.waitForValue(
        [&](const QList<ServiceForm>& list) { return list.front().id == ids[99]; }));
    EXPECT_EQ(recorder.events.back().value->back().id, ids[0]);

    // A form without a service date cannot be read: that snapshot fails.
    recorder.skipSeen();
    test::await(
        store.db().doc("serviceForms/" + ids[50]).update(QCborMap{{"serviceDate", "yesterday"}}));
    EXPECT_TRUE(recorder.next().isError());
}

}  // namespace
