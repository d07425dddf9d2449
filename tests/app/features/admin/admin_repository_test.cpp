/*
 * Checks how AdminRepository turns stored documents into the console's lists. Each watch method
 * gives a stream of snapshots, and a StreamRecorder hands them out one at a time, either as a
 * value or as an error. The tests write documents with missing, null or wrongly typed fields and
 * look at order, defaults and failures. A missing field usually gets a default, while a wrong type
 * in an amount or in the active flag fails the snapshot.
 */
#include <gtest/gtest.h>

#include "app/core/data/stored_value.h"
#include "app/features/admin/data/admin_repository.h"
#include "tests/support/document_store.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// The date as it is stored. localDay gives the same moment as the repository is expected to return
// it.
QCborValue at(int day) {
    return stored::timestamp(QDateTime(QDate(2025, 3, day), QTime(9, 0), Qt::UTC));
}
QDateTime localDay(int day) {
    return QDateTime(QDate(2025, 3, day), QTime(9, 0), Qt::UTC).toLocalTime();
}

// The console reads as a platform operator: a verified account with an
// active "super_admin" record.
class AdminRepositoryTest : public ::testing::Test {
protected:
    // Without this record the account could not read across all organisations.
    AdminRepositoryTest() { store.privileged().makeOperator(QStringLiteral("u1")); }

    // Declared before repo, which is built from its database. Members are created in the order of
    // their declaration, so swapping the two would use the store before it exists.
    test::DocumentStore store;
    AdminRepository repo{store.db()};
};

}  // namespace

TEST_F(AdminRepositoryTest, OrganisationsComeNewestFirstWithTheirDefaults) {
    // The documents are not written in date order, so the order of the result comes from the
    // query.
    store.put("organizations/old",
              {{"name", "Acar Yapı"}, {"currency", "EUR"}, {"createdAt", at(1)}});
    store.put("organizations/nameless", {{"ownerId", "u1"}, {"createdAt", at(3)}});
    store.put("organizations/blank",
              {{"name", ""}, {"phone", QCborValue(nullptr)}, {"createdAt", at(2)}});
    store.put("organizations/textDate", {{"name", "Metin"}, {"createdAt", "2025-03-09"}});
    // Has no createdAt at all, which is a different case from textDate, where the field exists but
    // holds text.
    store.put("organizations/undated", {{"name", "Tarihsiz"}});

    test::StreamRecorder<QList<AdminOrganization>> recorder(repo.watchOrganizations());
    const auto& first = recorder.next();
    // Asserted before the value is read; an error would leave it empty.
    ASSERT_TRUE(first.value) << first.error.toStdString();
    const QList<AdminOrganization>& list = *first.value;
    QStringList ids;
    for (const auto& o : list)
        ids << o.id;
    // Text orders after timestamps in the database's type order; a document
    // without the ordered field is not returned.
    EXPECT_EQ(ids, (QStringList{"textDate", "nameless", "blank", "old"}));
    EXPECT_EQ(list[0].createdAt, std::nullopt) << "a date stored as text gives none, and no error";
    // The default name stands in for a missing field only. The empty name of "blank" is a stored
    // value and stays.
    EXPECT_EQ(list[1].name, "İsimsiz firma");
    EXPECT_EQ(list[1].currency, "TRY");
    EXPECT_EQ(list[1].ownerId, "u1");
    EXPECT_EQ(list[1].createdAt, localDay(3));
    EXPECT_EQ(list[2].name, "") << "an empty name is kept";
    // A null phone reads as empty text, the same as a missing one.
    EXPECT_EQ(list[2].phone, "");
    EXPECT_EQ(list[3].currency, "EUR");
}

// Users are not ordered by createdAt, since that would leave out "a", which has none. They come by
// document id, so "a" is first although it was written second.
TEST_F(AdminRepositoryTest, UsersComeInTheDatabasesOrderAlsoWithoutADate) {
    store.put("users/b",
              {{"email", "b@example.com"}, {"activeOrganizationId", "org1"}, {"createdAt", at(1)}});
    store.put("users/a", {{"displayName", "Ayşe"}});

    test::StreamRecorder<QList<AdminUserProfile>> recorder(repo.watchUsers());
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    ASSERT_EQ(first.value->size(), 2);
    EXPECT_EQ(first.value->at(0), (AdminUserProfile{"a", "", "Ayşe", "", std::nullopt}));
    EXPECT_EQ(first.value->at(1),
              (AdminUserProfile{"b", "b@example.com", "", "org1", localDay(1)}));
}

// One bad document fails the whole snapshot, including the readable q2. The stream itself stays
// open and delivers the next snapshot once the document is corrected.
TEST_F(AdminRepositoryTest, AnUnreadableQuoteFailsItsSnapshotAndTheStreamGoesOn) {
    store.put("quotes/q1",
              {{"organizationId", "org1"}, {"totalMinor", 1500.0}, {"createdAt", at(1)}});
    // Has no amount, which reads as 0. A missing amount is allowed, whereas one with a fraction
    // type is an error.
    store.put("quotes/q2", {{"organizationId", "org2"},
                            {"status", "sent"},
                            {"createdBy", "u2"},
                            {"deletedAt", at(4)},
                            {"createdAt", at(2)}});

    test::StreamRecorder<QList<AdminQuoteSummary>> recorder(repo.watchQuotes());
    const auto& failed = recorder.next();
    ASSERT_TRUE(failed.isError()) << "1500.0 is not an integer amount";

    // The same number, now stored as an integer. The merge leaves the other fields of q1 alone.
    store.merge("quotes/q1", {{"totalMinor", 1500}});
    const auto& fixed = recorder.next();
    ASSERT_TRUE(fixed.value) << fixed.error.toStdString();
    ASSERT_EQ(fixed.value->size(), 2) << "a soft-deleted quote is listed like the others";
    // Newest first: q2 is from day 2 and q1 from day 1. The status missing in q1 becomes "draft".
    EXPECT_EQ(fixed.value->at(0),
              (AdminQuoteSummary{{"q2", "org2", 0, "sent", "u2", localDay(2)}}));
    EXPECT_EQ(fixed.value->at(1),
              (AdminQuoteSummary{{"q1", "org1", 1500, "draft", "", localDay(1)}}));
}

// Each document stands for one rule: a null deletedAt does not count as deleted, a null createdAt
// falls back to the service date, and a service date that is text gives no date.
TEST_F(AdminRepositoryTest, ServiceFormsLeaveOutDeletedOnesAndFallBackToTheServiceDate) {
    store.put("serviceForms/f1", {{"organizationId", "org1"},
                                  {"totalMinor", 700},
                                  {"receivedAmountMinor", 300},
                                  {"createdAt", at(3)},
                                  {"deletedAt", QCborValue(nullptr)}});
    store.put("serviceForms/deleted", {{"createdAt", at(4)}, {"deletedAt", at(5)}});
    store.put("serviceForms/nullDate",
              {{"createdAt", QCborValue(nullptr)}, {"serviceDate", at(2)}});
    store.put("serviceForms/noDates", {{"createdAt", QCborValue(nullptr)}, {"serviceDate", "dün"}});
    // Not listed, although its service date is valid. The query orders by createdAt and needs the
    // field to be present, even if only as null; the fallback comes after the query.
    store.put("serviceForms/undated", {{"serviceDate", at(1)}});

    test::StreamRecorder<QList<AdminServiceFormSummary>> recorder(repo.watchServiceForms());
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    // Keyed by id, so this comparison covers which forms are listed and their dates, but not their
    // order.
    QMap<QString, std::optional<QDateTime>> dates;
    for (const auto& f : *first.value)
        dates.insert(f.id, f.createdAt);
    EXPECT_EQ(dates,
              (QMap<QString, std::optional<QDateTime>>{
                  {"f1", localDay(3)}, {"nullDate", localDay(2)}, {"noDates", std::nullopt}}));
    // f1 comes first because a timestamp sorts above the null dates of the others in descending
    // order.
    EXPECT_EQ(first.value->at(0).totalMinor, 700);

    // The received amount is not kept, but one stored as text is not read.
    store.merge("serviceForms/f1", {{"receivedAmountMinor", "300"}});
    // A field that is read only to be checked can still fail the snapshot.
    EXPECT_TRUE(recorder.next().isError());
}

// AdminAuditLog has no field for the document id, so two entries can only be told apart by their
// contents. Fields missing in e2 become empty texts and an amount of 0.
TEST_F(AdminRepositoryTest, AuditLogsComeNewestFirstWithoutTheirIds) {
    store.put("adminAuditLogs/e1", {{"actorId", "op1"},
                                    {"organizationId", "org1"},
                                    {"action", "plan_changed"},
                                    {"status", "active"},
                                    {"monthlyPriceMinor", 49900},
                                    {"note", "Yıllık"},
                                    {"createdAt", at(2)}});
    store.put("adminAuditLogs/e2", {{"action", "organization_suspended"}, {"createdAt", at(3)}});

    test::StreamRecorder<QList<AdminAuditLog>> recorder(repo.watchAuditLogs());
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    ASSERT_EQ(first.value->size(), 2);
    EXPECT_EQ(first.value->at(0),
              (AdminAuditLog{"", "", "organization_suspended", "", 0, "", localDay(3)}));
    EXPECT_EQ(first.value->at(1), (AdminAuditLog{"op1", "org1", "plan_changed", "active", 49900,
                                                 "Yıllık", localDay(2)}));
}

// Separates three outcomes: no record, a record that does not open the console, and a record that
// cannot be read. The role must match exactly, and the active flag must be a boolean, so the text
// "true" is an error and not a yes.
TEST_F(AdminRepositoryTest, OnlyAnActiveSuperAdminRecordOpensTheConsole) {
    const struct {
        const char* uid;
        QCborMap stored;  // empty: no document
        bool readable;
        bool opens;
    } cases[] = {
        {"missing", {}, true, false},
        {"admin", {{"active", true}, {"role", "super_admin"}, {"displayName", "Op"}}, true, true},
        {"casing", {{"active", true}, {"role", "Super_Admin"}}, true, false},
        {"inactive", {{"active", false}, {"role", "super_admin"}}, true, false},
        {"textFlag", {{"active", "true"}, {"role", "super_admin"}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        // The "missing" case writes nothing, so the watch has to report an absent document as an
        // empty value and not as an error.
        if (!c.stored.isEmpty())
            store.put(QStringLiteral("platformAdmins/") + c.uid, c.stored);
        // Each account reads its own record.
        store.signInAs(QString::fromLatin1(c.uid));
        test::StreamRecorder<std::optional<PlatformAdminAccess>> recorder(repo.watchAccess(c.uid));
        const auto& first = recorder.next();
        ASSERT_EQ(first.isError(), !c.readable) << first.error.toStdString();
        // A failed read has no value, and the checks below would read through it.
        if (!c.readable)
            continue;
        EXPECT_EQ(first.value->has_value(), !c.stored.isEmpty());
        // The test for a record comes first, so canOpenConsole is not called for the missing one.
        EXPECT_EQ(first.value->has_value() && (*first.value)->canOpenConsole(), c.opens);
    }
}
