/*
 * Checks how the organisation repository reads and writes three linked documents: the user, the
 * membership and the organisation. The store and the repository are shared by a test's steps, so
 * each write made through the store is what the repository sees next. The watch tests change
 * documents one at a time and read the resulting events in order, which makes the order of writes
 * part of the check. The remaining tests call a write method and then read the raw documents back,
 * looking at trimmed values, fallbacks, kept fields and what is left after a failure.
 */
#include <gtest/gtest.h>

#include "app/core/data/organization_repository.h"
#include "tests/support/cloud_error.h"
#include "tests/support/document_store.h"

using namespace dorvane;
using namespace dorvane::app;
using cloud::CloudException;
using cloud::Timestamp;

namespace {

using test::keysOf;

class OrganizationRepositoryTest : public ::testing::Test {
protected:
    // Signed in as u1, a member of nothing yet: the memberships are the
    // tests' own.
    test::DocumentStore store{{.uid = "u1", .organizations = {}}};
    // Has to stay below store: members are initialised in the order of declaration, and this one
    // is built from store.db().
    OrganizationRepository repo{store.db()};

    // The padded address and the padded, mixed-case email are there on purpose, so that a test can
    // see trimming and lower-casing in what is stored. userId should be the account signed in to
    // the store.
    static OrganizationRepository::NewOrganization newOrganization(const QString& userId) {
        return {.address = "  Alsancak, İzmir  ",
                .contactName = "Ayşe Acar",
                .countryCode = "TR",
                .currency = "TRY",
                .email = "  Ayse.ACAR@Example.com ",
                .name = "Acar Tesisat",
                .phone = "+90 555 000",
                .userId = userId};
    }
};

using Recorder = test::StreamRecorder<std::optional<Organization>>;

// The value of the next event, which must be a value.
std::optional<Organization> nextValue(Recorder& recorder) {
    const auto& event = recorder.next();
    // This check does not stop the test. An error event is reported here and then also returned as
    // nullopt, so a caller that expects nullopt passes its own comparison while the test still
    // fails.
    EXPECT_FALSE(event.isError()) << event.error.toStdString();
    // The value is an optional inside an optional: the outer one is empty for an event without a
    // value, the inner one for no organisation. Both come out as nullopt.
    return event.value.value_or(std::nullopt);
}

TEST_F(OrganizationRepositoryTest, WatchForUserFollowsUserThenMembershipThenOrganisation) {
    Recorder recorder(repo.watchForUser("u1"));
    EXPECT_EQ(nextValue(recorder), std::nullopt);  // no user document

    store.put("users/u1", QCborMap{{"email", "a@b.c"}});
    // Each step brings a new event even though the answer is again no organisation, so the events
    // have to be read one by one to stay in step with the writes.
    EXPECT_EQ(nextValue(recorder), std::nullopt);  // no active organisation
    store.put("users/u1", QCborMap{{"activeOrganizationId", "   "}});
    EXPECT_EQ(nextValue(recorder), std::nullopt);  // blank counts as none

    // From here the watch looks up the membership under the organisation id and the user id joined
    // by an underscore, here org1_u1.
    store.merge("users/u1", QCborMap{{"activeOrganizationId", "org1"}});
    EXPECT_EQ(nextValue(recorder), std::nullopt);  // no membership yet
    store.put("memberships/org1_u1", QCborMap{{"organizationId", "org1"}, {"userId", "u1"}});
    EXPECT_EQ(nextValue(recorder), std::nullopt);  // membership without a status
    store.put("memberships/org1_u1", QCborMap{{"status", "invited"}});
    EXPECT_EQ(nextValue(recorder), std::nullopt);  // not active

    store.put("memberships/org1_u1", QCborMap{{"status", "active"}});
    EXPECT_EQ(nextValue(recorder), std::nullopt);  // organisation document missing
    store.put("organizations/org1", QCborMap{{"name", "Acar"}, {"currency", "TRY"}});
    std::optional<Organization> org = nextValue(recorder);
    ASSERT_TRUE(org);
    EXPECT_EQ(org->id, "org1");
    EXPECT_EQ(org->name, "Acar");
    // The document has no quotePrefix, so this is the default used on reading. It differs from the
    // QT that create writes into a new organisation.
    EXPECT_EQ(org->quotePrefix, "DNV");

    store.merge("organizations/org1", QCborMap{{"name", "Acar Tesisat"}});
    org = nextValue(recorder);
    ASSERT_TRUE(org);
    EXPECT_EQ(org->name, "Acar Tesisat");

    // Once the organisation is reached it is followed alone: changes to the
    // user's choice or the membership need a new subscription.
    // (The membership stays active: one that ends ends the organisation's
    // listener too, which the access rules refuse from then on.)
    recorder.skipSeen();
    // Counted after the events already seen are skipped, so that the three writes below can be
    // shown to add exactly one event.
    const std::size_t seen = recorder.events.size();
    store.merge("users/u1", QCborMap{{"activeOrganizationId", "org2"}});
    store.put("memberships/org1_u1", QCborMap{{"status", "active"}, {"role", "member"}});
    // Written last on purpose: an event caused by the two writes before it would arrive first, and
    // the phone check would then fail.
    store.merge("organizations/org1", QCborMap{{"phone", "1"}});
    org = nextValue(recorder);
    ASSERT_TRUE(org);
    EXPECT_EQ(org->phone, "1");
    EXPECT_EQ(recorder.events.size(), seen + 1);

    // A new subscription starts again at the user document and so picks up the changed choice.
    Recorder fresh(repo.watchForUser("u1"));
    EXPECT_EQ(nextValue(fresh), std::nullopt);  // org2 has no membership
}

TEST_F(OrganizationRepositoryTest, WatchForUserReportsUnreadableDocumentsAsErrors) {
    store.put("users/u1", QCborMap{{"activeOrganizationId", "org1"}});
    // A status alone is enough here; the membership is found by its document id, not by
    // organizationId or userId fields inside it.
    store.put("memberships/org1_u1", QCborMap{{"status", "active"}});
    // The number is stored as text, which reading the organisation does not convert but reports as
    // an error.
    store.put("organizations/org1", QCborMap{{"defaultValidityDays", "14"}});
    Recorder recorder(repo.watchForUser("u1"));
    EXPECT_TRUE(recorder.next().isError());
    // The error does not end the stream: once the field holds a number, the same subscription
    // delivers the organisation.
    store.merge("organizations/org1", QCborMap{{"defaultValidityDays", 30}});
    const auto org = nextValue(recorder);
    ASSERT_TRUE(org);
    EXPECT_EQ(org->defaultValidityDays, 30);

    store.put("users/u2", QCborMap{{"activeOrganizationId", 12}});
    // The watch has to run as the owner of the document. Otherwise it could fail on access, and
    // the test would pass without the wrong kind of value ever being read.
    store.signInAs("u2");
    Recorder wrongKind(repo.watchForUser("u2"));
    const auto& failed = wrongKind.next();
    EXPECT_TRUE(failed.isError());
    // Tells the expected failure, a number where an id should be, from a refused read.
    EXPECT_FALSE(failed.error.startsWith("permission-denied")) << failed.error.toStdString();
}

TEST_F(OrganizationRepositoryTest, CreateWritesOrganisationMembershipAndUserInOneBatch) {
    // The user document exists beforehand with a creation time and a status, so the end of the
    // test can tell what create keeps from what it replaces.
    store.merge("users/u1", QCborMap{{"createdAt", Timestamp(5).toCbor()},
                                     {"accountStatus", "pending_verification"}});
    const QString id = test::await(repo.create(newOrganization("u1")));
    // An assertion that stops the test, because the id is part of the paths read below.
    ASSERT_EQ(id.size(), 20);

    const QCborMap org = store.read("organizations/" + id);
    // The list is exact, in its order too: a key added to or dropped from what create writes has
    // to be changed here as well.
    EXPECT_EQ(keysOf(org), (QStringList{"name",
                                        "ownerId",
                                        "contactName",
                                        "phone",
                                        "address",
                                        "countryCode",
                                        "currency",
                                        "quotePrefix",
                                        "defaultValidityDays",
                                        "defaultTaxBasisPoints",
                                        "defaultNotes",
                                        "defaultPaymentTerms",
                                        "pdfTemplate",
                                        "logoUrl",
                                        "signatureUrl",
                                        "emailNotifications",
                                        "reminderNotifications",
                                        "nextQuoteNumber",
                                        "nextServiceFormNumber",
                                        "createdAt",
                                        "updatedAt",
                                        "createdBy"}));
    EXPECT_EQ(org.value(QStringLiteral("address")),
              QCborValue(QString::fromUtf8("Alsancak, İzmir")));
    // Written out by create and not left to the reading default, which is DNV for a document
    // without the key.
    EXPECT_EQ(org.value(QStringLiteral("quotePrefix")), QCborValue("QT"));
    EXPECT_EQ(org.value(QStringLiteral("nextQuoteNumber")), QCborValue(1));
    EXPECT_EQ(org.value(QStringLiteral("ownerId")), QCborValue("u1"));
    EXPECT_EQ(org.value(QStringLiteral("createdBy")), QCborValue("u1"));
    // Reading the document back through fromMap shows that the kinds of value create writes are
    // ones the reader accepts.
    const Organization record = Organization::fromMap(id, org);
    EXPECT_EQ(record.currency, "TRY");
    EXPECT_EQ(record.countryCode, "TR");
    // In basis points, where 10000 is the whole: 2000 stands for 20 percent.
    EXPECT_EQ(record.defaultTaxBasisPoints, 2000);
    EXPECT_EQ(record.pdfTemplate, "signature");
    EXPECT_TRUE(record.emailNotifications);

    // The id joins organisation and user in the form watchForUser looks up; with another form the
    // new organisation would not be found.
    const QCborMap membership = store.read("memberships/" + id + "_u1");
    EXPECT_EQ(keysOf(membership), (QStringList{"organizationId", "userId", "role", "status",
                                               "createdAt", "updatedAt", "createdBy"}));
    EXPECT_EQ(membership.value(QStringLiteral("role")), QCborValue("owner"));
    EXPECT_EQ(membership.value(QStringLiteral("status")), QCborValue("active"));

    const QCborMap user = store.read("users/u1");
    EXPECT_EQ(user.value(QStringLiteral("activeOrganizationId")), QCborValue(id));
    // Trimmed and put in lower case, unlike the contact name, whose capitals are kept.
    EXPECT_EQ(user.value(QStringLiteral("email")), QCborValue("ayse.acar@example.com"));
    EXPECT_EQ(user.value(QStringLiteral("displayName")),
              QCborValue(QString::fromUtf8("Ayşe Acar")));
    EXPECT_EQ(user.value(QStringLiteral("companyName")), QCborValue("Acar Tesisat"));
    // Creating the organisation replaces the pending status stored at the top of the test.
    EXPECT_EQ(user.value(QStringLiteral("accountStatus")), QCborValue("active"));
    EXPECT_EQ(user.value(QStringLiteral("createdAt")), Timestamp(5).toCbor());  // merged, kept

    // The new organisation is what the user's live value finds.
    Recorder recorder(repo.watchForUser("u1"));
    // Waits for a matching value and does not insist on the first event, since only the
    // organisation finally reached matters here.
    ASSERT_TRUE(recorder.waitForValue(
        [&](const std::optional<Organization>& o) { return o && o->id == id; }));

    // A second call answers the same organisation and writes nothing.
    const QCborMap userBefore = store.read("users/u1");
    EXPECT_EQ(test::await(repo.create(newOrganization("u1"))), id);
    EXPECT_EQ(store.count("organizations"), 1);
    // The whole document is compared, so even a renewed updatedAt would show that something was
    // written.
    EXPECT_EQ(store.read("users/u1"), userBefore);
}

// A stale active organisation id must not be answered: the user would have
// no organisation afterwards and land on the company setup again.
TEST_F(OrganizationRepositoryTest, CreateAnswersAnExistingOrganisationOnlyWhereTheUserWorksInIt) {
    // Each of the first three cases breaks one link in the chain from user to organisation, and
    // any single break must lead to a new organisation. Only the last case has the chain complete.
    const struct {
        const char* name;
        bool organizationExists;
        std::optional<QString> membershipStatus;  // none: no membership document
        bool answersExisting;
    } cases[] = {
        {"no membership", true, std::nullopt, false},
        {"membership not active", true, QStringLiteral("suspended"), false},
        {"organisation gone", false, QStringLiteral("active"), false},
        {"active member of an existing organisation", true, QStringLiteral("active"), true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A user and an old organisation of their own per case.
        const QString user = QStringLiteral("u%1").arg(++n);
        // n was already raised in the line for the user, so both names carry the same number, such
        // as u1 with legacy1.
        const QString legacy = QStringLiteral("legacy%1").arg(n);
        store.put("users/" + user, QCborMap{{"activeOrganizationId", legacy}});
        if (c.organizationExists)
            store.put("organizations/" + legacy, QCborMap{{"name", "Eski"}});
        if (c.membershipStatus)
            store.put("memberships/" + legacy + "_" + user,
                      QCborMap{{"status", *c.membershipStatus}});
        // Organisations pile up over the cases, so only the difference counts. The totals go from
        // 1 to 2, 3 to 4 and 4 to 5, the third case adding no old one, and stay at 6 in the last.
        const int organizationsBefore = store.count("organizations");

        // The documents are put in place first; create and the watch below then run as this case's
        // own user.
        store.signInAs(user);
        const QString id = test::await(repo.create(newOrganization(user)));
        if (c.answersExisting) {
            EXPECT_EQ(id, legacy);
            EXPECT_EQ(store.count("organizations"), organizationsBefore);
            // The checks below are about a newly made organisation and would not hold for the old
            // one.
            continue;
        }
        EXPECT_NE(id, legacy);
        EXPECT_EQ(store.count("organizations"), organizationsBefore + 1);
        // The name comes from the request and not from the old organisation, so nothing was
        // carried over.
        EXPECT_EQ(store.read("organizations/" + id).value(QStringLiteral("name")),
                  QCborValue("Acar Tesisat"));
        EXPECT_EQ(store.read("memberships/" + id + "_" + user).value(QStringLiteral("status")),
                  QCborValue("active"));
        // The stale id is replaced; left in place, it would again lead the watch to no
        // organisation.
        EXPECT_EQ(store.read("users/" + user).value(QStringLiteral("activeOrganizationId")),
                  QCborValue(id));
        // The user's live organisation is the new one, so the setup does not
        // come back.
        Recorder recorder(repo.watchForUser(user));
        EXPECT_TRUE(recorder.waitForValue(
            [&](const std::optional<Organization>& o) { return o && o->id == id; }));
    }
}

TEST_F(OrganizationRepositoryTest, RegistrationProfileFallsBackForMissingNames) {
    // Read for the signed-in account, whose document may not exist yet.
    store.signInAs("nobody");
    // With no document the given name and email are used, trimmed. Company, phone and address stay
    // empty, while country and currency take the defaults TR and TRY.
    const RegistrationProfile none =
        test::await(repo.registrationProfile("nobody", "  Ayşe  ", " a@b.c "));
    EXPECT_EQ(none,
              (RegistrationProfile{QString::fromUtf8("Ayşe"), "", "a@b.c", "", "", "TR", "TRY"}));

    // The email is present but empty, and that counts as missing: the trimmed fallback is used.
    // The stored name and the stored currency win over the fallback and the default.
    store.put("users/u1", QCborMap{{"displayName", "Stored"}, {"email", ""}, {"currency", "EUR"}});
    store.signInAs("u1");
    const RegistrationProfile stored =
        test::await(repo.registrationProfile("u1", "Fallback", " f@b.c"));
    EXPECT_EQ(stored.displayName, "Stored");
    EXPECT_EQ(stored.email, "f@b.c");
    EXPECT_EQ(stored.currency, "EUR");
}

TEST_F(OrganizationRepositoryTest, SaveRegistrationProfileMergesTheSignUpKeys) {
    // Stands for what an account may already hold; it has to survive the save, which is why it
    // leads the key list below.
    store.merge("users/u1", QCborMap{{"activeOrganizationId", "keep"}});
    const OrganizationRepository::RegistrationDetails details{.address = " Adres ",
                                                              .companyName = " Acar ",
                                                              .displayName = " Ayşe ",
                                                              .email = " AYSE@X.COM ",
                                                              .phone = " 1 ",
                                                              .userId = "u1"};
    test::await(repo.saveRegistrationProfile(details));
    const QCborMap first = store.read("users/u1");
    EXPECT_EQ(keysOf(first), (QStringList{"activeOrganizationId", "email", "displayName",
                                          "companyName", "phone", "address", "countryCode",
                                          "currency", "accountStatus", "createdAt", "updatedAt"}));
    // Country and currency are not among the details passed in, so TR and TRY come from the save
    // itself. The email is put in lower case as create does it.
    EXPECT_EQ(RegistrationProfile::fromMap(first),
              (RegistrationProfile{QString::fromUtf8("Ayşe"), "Acar", "ayse@x.com", "1", "Adres",
                                   "TR", "TRY"}));
    EXPECT_EQ(first.value(QStringLiteral("accountStatus")), QCborValue("pending_verification"));

    // Saving again overwrites the creation time with the new server time.
    test::await(repo.saveRegistrationProfile(details));
    const QCborMap second = store.read("users/u1");
    // The reverse of create, which keeps an existing creation time. The comparison is strict, so
    // an unchanged value fails.
    EXPECT_GT(*Timestamp::fromCbor(second.value(QStringLiteral("createdAt"))),
              *Timestamp::fromCbor(first.value(QStringLiteral("createdAt"))));
}

TEST_F(OrganizationRepositoryTest, CompanyProfileAndSettingsUpdates) {
    // Seeded without updatedAt, so the time found after the update must come from the update.
    store.put("organizations/o1", QCborMap{{"name", "Old"}, {"quotePrefix", "QT"}});
    store.join("o1");
    store.put("users/u1", QCborMap{{"email", "a@b.c"}});
    test::await(repo.updateCompanyProfile({.address = " Yeni adres ",
                                           .contactName = " Ali ",
                                           .name = " Yeni ",
                                           .orgId = "o1",
                                           .phone = " 2 ",
                                           .userId = "u1"}));
    const QCborMap org = store.read("organizations/o1");
    EXPECT_EQ(org.value(QStringLiteral("name")), QCborValue("Yeni"));
    EXPECT_EQ(org.value(QStringLiteral("contactName")), QCborValue("Ali"));
    EXPECT_EQ(org.value(QStringLiteral("address")), QCborValue("Yeni adres"));
    EXPECT_EQ(org.value(QStringLiteral("phone")), QCborValue("2"));
    EXPECT_TRUE(Timestamp::fromCbor(org.value(QStringLiteral("updatedAt"))));
    // The same call copies the names to the user document: the organisation's name becomes
    // companyName and the contact becomes displayName. The email is not part of the call and must
    // stay.
    const QCborMap user = store.read("users/u1");
    EXPECT_EQ(user.value(QStringLiteral("companyName")), QCborValue("Yeni"));
    EXPECT_EQ(user.value(QStringLiteral("displayName")), QCborValue("Ali"));
    EXPECT_EQ(user.value(QStringLiteral("email")), QCborValue("a@b.c"));

    // A missing organisation fails the batch: the user document stays as it was.
    EXPECT_THROW(test::await(repo.updateCompanyProfile({.address = "",
                                                        .contactName = "",
                                                        .name = "X",
                                                        .orgId = "missing",
                                                        .phone = "",
                                                        .userId = "u1"})),
                 CloudException);
    // Compares the whole document, so a user write that went through before the organisation
    // failed would be seen in any field, updatedAt included.
    EXPECT_EQ(store.read("users/u1"), user);

    // A partial update: only the keys given here change, and the name set by the profile update
    // above is checked again to show it.
    test::await(repo.updateOrganization("o1", QCborMap{{"quotePrefix", "ACR"},
                                                       {"defaultValidityDays", 30},
                                                       {"emailNotifications", false}}));
    const Organization updated = Organization::fromMap("o1", store.read("organizations/o1"));
    EXPECT_EQ(updated.quotePrefix, "ACR");
    EXPECT_EQ(updated.defaultValidityDays, 30);
    EXPECT_FALSE(updated.emailNotifications);
    EXPECT_EQ(updated.name, "Yeni");
    EXPECT_EQ(test::cloudErrorCode(
                  repo.updateOrganization("missing", QCborMap{{"pdfTemplate", "plumber"}})),
              "not-found")
        << "update of a missing organisation";
    // An update must not bring a document into being; a merge in its place could leave one with
    // nothing but the template.
    EXPECT_FALSE(store.exists("organizations/missing"));
}

}  // namespace
