// The document store's access rules through the real channel, as the app
// reaches it: the real sign-in plugin decides who calls, the store in a
// temporary folder holds two organisations with a member each, an outsider,
// an operator and an account with an operator record but no verified
// address; the fixture's data goes in through the privileged handle.

#include <gtest/gtest.h>

#include <QCborMap>
#include <functional>
#include <memory>

#include "platform/auth/firebase_auth.h"
#include "platform/cloud/field_value.h"
#include "platform/firestore/firestore.h"
#include "tests/support/cloud_error.h"
#include "tests/support/document_store.h"
#include "tests/support/privileged_store.h"
#include "tests/support/test_accounts.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace std::chrono_literals;

namespace {

const QString kOk = QStringLiteral("ok");
const QString kDenied = QStringLiteral("permission-denied");

// Who calls: a member of orgA, a member of orgB, a signed-in outsider, an
// operator, an operator record on an unverified account, and nobody.
const QString kAlice = QStringLiteral("alice");
const QString kBob = QStringLiteral("bob");
const QString kOlga = QStringLiteral("olga");
const QString kOpal = QStringLiteral("opal");
const QString kUrsula = QStringLiteral("ursula");
// Has no id, which is how as() tells it from the accounts; run() prints it as "(signed out)".
const QString kSignedOut;

// Each of these is seeded with a1 of orgA and b1 of orgB, and one table of cases is run against
// all of them, so a collection added here is covered without further code.
const QStringList kTenantCollections{"quotes", "serviceForms", "customers", "products",
                                     "priceReminders"};

// "ok", or the code the request failed with.
template <typename T>
QString outcomeOf(QCoro::Task<T>&& task) {
    const QString code = test::cloudErrorCode(std::move(task));
    return code == QLatin1String("(no error)") ? kOk : code;
}

// "ok" when a listener's first event is a snapshot, else its error's code.
template <typename T>
QString firstEventOf(const platform::Stream<T>& stream) {
    // `first` refers into the recorder, so the result is built as a new string before the recorder
    // goes. An error reads as code, colon, text, and section() keeps the part before the first
    // colon; without a colon it keeps the whole string.
    test::StreamRecorder<T> recorder(stream);
    const auto& first = recorder.next();
    return first.isError() ? first.error.section(QLatin1Char(':'), 0, 0) : kOk;
}

using Action = std::function<QString(cloud::FirebaseFirestore&)>;
using QueryOf = std::function<cloud::Query(cloud::FirebaseFirestore&)>;

// Makes the request only when run() calls the returned function, by which time the acting account
// is signed in. The builders here capture their arguments by value, because a path such as c +
// "/a1" is a temporary that is gone by then.
Action get(const QString& path) {
    return [path](cloud::FirebaseFirestore& db) { return outcomeOf(db.doc(path).get()); };
}
Action listen(const QString& path) {
    return [path](cloud::FirebaseFirestore& db) { return firstEventOf(db.doc(path).snapshots()); };
}
Action query(const QueryOf& of) {
    return [of](cloud::FirebaseFirestore& db) { return outcomeOf(of(db).get()); };
}
Action listenTo(const QueryOf& of) {
    return [of](cloud::FirebaseFirestore& db) { return firstEventOf(of(db).snapshots()); };
}
Action set(const QString& path, const QCborMap& data, bool merge = false) {
    return [path, data, merge](cloud::FirebaseFirestore& db) {
        return outcomeOf(db.doc(path).set(data, cloud::SetOptions{.merge = merge}));
    };
}
Action update(const QString& path, const QCborMap& data) {
    return
        [path, data](cloud::FirebaseFirestore& db) { return outcomeOf(db.doc(path).update(data)); };
}
Action remove(const QString& path) {
    return [path](cloud::FirebaseFirestore& db) { return outcomeOf(db.doc(path).remove()); };
}
// The filler runs anew at each call, on a batch of that call's own. The outcome comes from
// commit(), so there is one for the whole batch and not one for each write.
Action batch(std::function<void(cloud::FirebaseFirestore&, cloud::WriteBatch&)> fill) {
    return [fill](cloud::FirebaseFirestore& db) {
        cloud::WriteBatch writes = db.batch();
        fill(db, writes);
        return outcomeOf(writes.commit());
    };
}
// Reads `readPath` and sets `writePath` from it, in one transaction.
Action transaction(const QString& readPath, const QString& writePath, const QCborMap& data) {
    return [readPath, writePath, data](cloud::FirebaseFirestore& db) {
        // The captures of a coroutine lambda live in the lambda object, not in the coroutine's
        // frame, so `body` has to stay in scope until the transaction is over. It does, because
        // outcomeOf returns only once the outcome is known.
        std::function<QCoro::Task<void>(cloud::Transaction&)> body =
            [&db, readPath, writePath, data](cloud::Transaction& t) -> QCoro::Task<void> {
            // What was read is not used: the read is there to be judged, so that reading b1 and
            // writing a1 can be refused for the read alone. Firestore's transactions want their
            // reads before their writes.
            co_await t.get(db.doc(readPath));
            t.set(db.doc(writePath), data, cloud::SetOptions{.merge = true});
        };
        return outcomeOf(db.runTransactionBody(body));
    };
}

QueryOf all(const QString& collection) {
    return [collection](cloud::FirebaseFirestore& db) { return db.collection(collection); };
}
QueryOf where(const QString& collection, const QString& field, const QString& value) {
    return [collection, field, value](cloud::FirebaseFirestore& db) {
        return db.collection(collection).where(field, value);
    };
}
// The workspaces' list query of an organisation.
QueryOf listOf(const QString& collection, const QString& organization) {
    // The organisation filter decides whether a member may run it: Alice's list for orgA is served
    // and hers for orgB refused. The null filter needs deletedAt stored as null, which
    // ofOrganization sees to.
    return [collection, organization](cloud::FirebaseFirestore& db) {
        return db.collection(collection)
            .where(QStringLiteral("organizationId"), organization)
            .where(QStringLiteral("deletedAt"), QCborValue(nullptr))
            .limit(50);
    };
}

QCborMap ofOrganization(const QString& organization) {
    return QCborMap{{"organizationId", organization}, {"deletedAt", QCborValue(nullptr)}};
}

struct Case {
    QString actor;
    QString name;
    Action action;
    QString expected;
};

// GoogleTest makes a new fixture for each test, so each starts from a freshly seeded store; the
// rows of one run() share that store and see what earlier rows wrote.
class AccessRules : public ::testing::Test {
protected:
    // The engine comes first because both clients are built on its messenger, and the sign-in
    // client has finished initialising before the store's client is made. Seeding is last, as it
    // needs the privileged handle.
    void SetUp() override {
        m_engine = std::make_unique<test::TestEngine>();
        m_auth = std::make_unique<cloud::FirebaseAuth>(m_engine->messenger());
        test::await(m_auth->initialize());
        m_db = std::make_unique<cloud::FirebaseFirestore>(m_engine->messenger());
        m_privileged = std::make_unique<test::PrivilegedStore>();
        seed();
    }
    // Undoes SetUp in reverse, so the engine outlives the clients that use its messenger. The
    // restart test has emptied m_db and m_auth by then, and resetting an empty pointer does
    // nothing.
    void TearDown() override {
        m_privileged.reset();
        m_db.reset();
        m_auth.reset();
        m_engine.reset();
    }

    // Gives Olga neither a membership nor a user document, which makes her the outsider, and makes
    // Ursula an operator by the same call as Opal, so that the verified address is what sets the
    // two apart.
    void seed() {
        test::PrivilegedStore& p = *m_privileged;
        p.put("organizations/orgA", {{"name", "Acar"}, {"ownerId", kAlice}});
        p.put("organizations/orgB", {{"name", "Bora"}, {"ownerId", kBob}});
        p.setMembership("orgA", kAlice);
        p.setMembership("orgB", kBob);
        p.put("users/alice", {{"activeOrganizationId", "orgA"}});
        p.put("users/bob", {{"activeOrganizationId", "orgB"}});
        p.makeOperator(kOpal);
        p.makeOperator(kUrsula);
        p.put("adminAuditLogs/e1", {{"action", "organization_suspended"}});
        for (const QString& c : kTenantCollections) {
            p.put(c + "/a1", ofOrganization("orgA"));
            p.put(c + "/b1", ofOrganization("orgB"));
        }
        p.put("quotes/a1/events/e1", {{"organizationId", "orgA"}, {"action", "quote_created"}});
        p.put("other/x", {{"n", 1}});
    }

    // Signs in as `actor` (none: signs out); every account but Ursula's has
    // a verified address.
    void as(const QString& actor) {
        if (actor.isEmpty()) {
            test::await(m_auth->signOut());
        } else {
            test::signInAs(*m_auth, actor, actor != kUrsula);
        }
    }

    void run(const std::vector<Case>& cases) {
        // Starts without a value, which equals no actor, so the first row sets the account even if
        // it is the signed-out one. Signing in again is skipped while the actor stays the same, so
        // rows grouped by actor cost one sign-in for each group.
        std::optional<QString> current;
        for (const Case& c : cases) {
            if (current != c.actor) {
                as(c.actor);
                current = c.actor;
            }
            EXPECT_EQ(c.action(*m_db), c.expected)
                << (c.actor.isEmpty() ? QStringLiteral("(signed out)") : c.actor).toStdString()
                << ": " << c.name.toStdString();
        }
    }

    // First: the folder outlives everything that has files open in it.
    test::ScopedDataDir m_dataDir;
    std::unique_ptr<test::TestEngine> m_engine;
    std::unique_ptr<cloud::FirebaseAuth> m_auth;
    std::unique_ptr<cloud::FirebaseFirestore> m_db;
    // Reads and writes past the access rules: it seeds, plays the other party that changes data
    // behind a listener, and shows what the store really holds after a refusal.
    std::unique_ptr<test::PrivilegedStore> m_privileged;
};

// An account may read the record under its own id even when there is none, so Alice gets ok for a
// missing record, and Ursula gets hers without a verified address. Opal is refused Ursula's record
// by id, although Opal may list the whole collection.
TEST_F(AccessRules, OperatorRecordsAreReadByTheirOwnerAndListedByOperatorsOnly) {
    const QCborMap grant{{"active", true}, {"role", "super_admin"}};
    run({
        {kAlice, "get own missing record", get("platformAdmins/alice"), kOk},
        {kAlice, "get an operator's record", get("platformAdmins/opal"), kDenied},
        {kAlice, "list the records", query(all("platformAdmins")), kDenied},
        {kAlice, "grant itself operator access", set("platformAdmins/alice", grant), kDenied},
        {kOpal, "get own record", get("platformAdmins/opal"), kOk},
        {kOpal, "listen to own record", listen("platformAdmins/opal"), kOk},
        {kOpal, "get another operator's record", get("platformAdmins/ursula"), kDenied},
        {kOpal, "list the records", listenTo(all("platformAdmins")), kOk},
        {kOpal, "write a record", set("platformAdmins/olga", grant), kDenied},
        {kUrsula, "get own record unverified", get("platformAdmins/ursula"), kOk},
        {kUrsula, "list the records unverified", query(all("platformAdmins")), kDenied},
        {kSignedOut, "get a record", get("platformAdmins/opal"), kDenied},
    });
    // The answer alone does not show that nothing was stored, so the tests look past the rules at
    // the store as well.
    EXPECT_FALSE(m_privileged->exists("platformAdmins/alice"));
    EXPECT_FALSE(m_privileged->exists("platformAdmins/olga"));
}

TEST_F(AccessRules, TheAuditLogIsReadByOperatorsAndWrittenByNobody) {
    const QCborMap entry{{"action", "organization_approved"}};
    run({
        {kAlice, "get an entry", get("adminAuditLogs/e1"), kDenied},
        {kAlice, "list the log", listenTo(all("adminAuditLogs")), kDenied},
        {kAlice, "write an entry", set("adminAuditLogs/e2", entry), kDenied},
        {kOpal, "get an entry", get("adminAuditLogs/e1"), kOk},
        {kOpal, "list the log", listenTo(all("adminAuditLogs")), kOk},
        {kOpal, "write an entry", set("adminAuditLogs/e2", entry), kDenied},
        {kUrsula, "list the log unverified", query(all("adminAuditLogs")), kDenied},
        {kSignedOut, "list the log", query(all("adminAuditLogs")), kDenied},
    });
    EXPECT_FALSE(m_privileged->exists("adminAuditLogs/e2"));
}

// Lists are for operators: Alice is refused even the query for ownerId = alice, though it could
// return nothing but her own organisation, which she may get by id. Olga, a member of nothing, may
// create an organisation with herself as ownerId but not with Alice. Opal may read what belongs to
// others, but not update it.
TEST_F(AccessRules, OrganisationsAreTheirMembersAndListedByOperatorsOnly) {
    run({
        {kAlice, "get own organisation", get("organizations/orgA"), kOk},
        {kAlice, "listen to own organisation", listen("organizations/orgA"), kOk},
        {kAlice, "get another organisation", get("organizations/orgB"), kDenied},
        {kAlice, "list all organisations", query(all("organizations")), kDenied},
        {kAlice, "list the organisations it owns", query(where("organizations", "ownerId", kAlice)),
         kDenied},
        {kAlice, "update own organisation", update("organizations/orgA", {{"phone", "1"}}), kOk},
        {kAlice, "update another organisation", update("organizations/orgB", {{"phone", "1"}}),
         kDenied},
        {kAlice, "number a quote in a transaction",
         transaction("organizations/orgA", "organizations/orgA", {{"nextQuoteNumber", 2}}), kOk},
        {kAlice, "delete own organisation", remove("organizations/orgA"), kDenied},
        {kBob, "number in another organisation",
         transaction("organizations/orgA", "organizations/orgA", {{"nextQuoteNumber", 9}}),
         kDenied},
        {kOlga, "get an organisation", get("organizations/orgA"), kDenied},
        {kOlga, "create an organisation it owns",
         set("organizations/orgO", {{"name", "Olga"}, {"ownerId", kOlga}}), kOk},
        {kOlga, "create an organisation owned by another",
         set("organizations/orgF", {{"name", "Fake"}, {"ownerId", kAlice}}), kDenied},
        {kOpal, "get any organisation", get("organizations/orgB"), kOk},
        {kOpal, "list all organisations", listenTo(all("organizations")), kOk},
        {kOpal, "update an organisation", update("organizations/orgB", {{"phone", "1"}}), kDenied},
        {kUrsula, "list all organisations unverified", query(all("organizations")), kDenied},
        {kSignedOut, "create an organisation", set("organizations/orgS", {{"ownerId", ""}}),
         kDenied},
        {kSignedOut, "get an organisation", get("organizations/orgA"), kDenied},
    });
    // Alice's transaction wrote 2 and Bob's refused one would have written 9 afterwards, so 2
    // shows both that hers was stored and that his was not.
    EXPECT_EQ(m_privileged->read("organizations/orgA").value("nextQuoteNumber"), QCborValue(2));
    EXPECT_TRUE(m_privileged->exists("organizations/orgO"));
    EXPECT_FALSE(m_privileged->exists("organizations/orgF"));
    EXPECT_TRUE(m_privileged->exists("organizations/orgA"));
}

// What the rows show: a membership goes through in the batch that creates its organisation, with
// the caller as ownerId and as userId and the role owner. Each refused batch departs from that:
// orgX has Alice as ownerId, orgY the role member, orgZ Bob as userId, and the two that try to
// join orgA either update an existing organisation or create a different one.
TEST_F(AccessRules, AMembershipIsMadeOnlyWithTheOrganisationItsOwnerCreates) {
    // Builds the whole registration as one batch: the organisation, the membership under an id
    // such as orgO_olga, and the user's active organisation. The captures are copies, since the
    // batch is filled only when the row runs.
    auto owned = [](const QString& org, const QString& owner, const QString& member,
                    const QString& role) {
        return batch([=](cloud::FirebaseFirestore& db, cloud::WriteBatch& writes) {
            writes.set(db.doc("organizations/" + org), {{"name", org}, {"ownerId", owner}});
            writes.set(db.doc("memberships/" + org + "_" + member), {{"organizationId", org},
                                                                     {"userId", member},
                                                                     {"role", role},
                                                                     {"status", "active"}});
            writes.set(db.doc("users/" + member), {{"activeOrganizationId", org}}, {.merge = true});
        });
    };
    // Stored by a tool under another id: Alice's list of her memberships
    // returns it, so she may read it (it makes her a member of nothing).
    m_privileged->put("memberships/imported", {{"organizationId", "orgB"}, {"userId", kAlice}});
    // Names Olga, not Alice, as userId, so if Alice's rewrite of orgA_alice got through, the check
    // of that field below would show it.
    const QCborMap joining{
        {"organizationId", "orgA"}, {"userId", kOlga}, {"role", "owner"}, {"status", "active"}};
    // The successful registration has to come before the two rows that read its results: the new
    // membership, and the list of orgO's quotes, which is empty but allowed.
    run({
        {kAlice, "get own membership", get("memberships/orgA_alice"), kOk},
        {kAlice, "listen to own missing membership", listen("memberships/orgB_alice"), kOk},
        {kAlice, "get another's membership", get("memberships/orgB_bob"), kDenied},
        {kAlice, "list own memberships", query(where("memberships", "userId", kAlice)), kOk},
        {kAlice, "get one the list of its own gives", get("memberships/imported"), kOk},
        {kBob, "get another's the list of its own would not give", get("memberships/imported"),
         kDenied},
        {kAlice, "list another's memberships", query(where("memberships", "userId", kBob)),
         kDenied},
        {kAlice, "list all memberships", query(all("memberships")), kDenied},
        {kAlice, "rewrite own membership", set("memberships/orgA_alice", joining), kDenied},
        {kOlga, "join an organisation", set("memberships/orgA_olga", joining), kDenied},
        {kOlga, "join beside an update of it", batch([&](auto& db, auto& writes) {
             writes.update(db.doc("organizations/orgA"), {{"phone", "2"}});
             writes.set(db.doc("memberships/orgA_olga"), joining);
         }),
         kDenied},
        {kOlga, "join beside creating an organisation of its own", batch([&](auto& db, auto& w) {
             // Allowed when sent alone, as the organisations test shows, but the membership beside
             // it is for orgA, not for the organisation being created.
             w.set(db.doc("organizations/orgO2"), {{"name", "O2"}, {"ownerId", kOlga}});
             w.set(db.doc("memberships/orgA_olga"), joining);
         }),
         kDenied},
        {kOlga, "register an organisation owned by another", owned("orgX", kAlice, kOlga, "owner"),
         kDenied},
        {kOlga, "register as a plain member", owned("orgY", kOlga, kOlga, "member"), kDenied},
        {kOlga, "register another account's membership", owned("orgZ", kOlga, kBob, "owner"),
         kDenied},
        {kOlga, "register its organisation", owned("orgO", kOlga, kOlga, "owner"), kOk},
        {kOlga, "get the new membership", get("memberships/orgO_olga"), kOk},
        {kOlga, "list the new organisation's quotes", query(listOf("quotes", "orgO")), kOk},
        {kOpal, "list all memberships", query(all("memberships")), kOk},
        {kSignedOut, "get a membership", get("memberships/orgA_alice"), kDenied},
    });
    EXPECT_FALSE(m_privileged->exists("memberships/orgA_olga"));
    EXPECT_EQ(m_privileged->read("memberships/orgA_alice").value("userId"), QCborValue(kAlice));
    // Olga could have created orgY, orgZ and orgO2 on their own, having named herself as owner;
    // that they are missing shows that a refused batch stores none of its writes.
    for (const char* org : {"orgX", "orgY", "orgZ", "orgO2"})
        EXPECT_FALSE(m_privileged->exists(QStringLiteral("organizations/") + org)) << org;
    EXPECT_TRUE(m_privileged->exists("memberships/orgO_olga"));
}

TEST_F(AccessRules, UserDocumentsAreTheirOwnersAndReadByOperators) {
    run({
        {kAlice, "get own", get("users/alice"), kOk},
        {kAlice, "merge into own", set("users/alice", {{"phone", "1"}}, true), kOk},
        {kAlice, "get another's", get("users/bob"), kDenied},
        {kAlice, "write another's", set("users/bob", {{"activeOrganizationId", "orgA"}}, true),
         kDenied},
        {kAlice, "list users", query(all("users")), kDenied},
        {kOpal, "get any", get("users/bob"), kOk},
        {kOpal, "list users", listenTo(all("users")), kOk},
        {kOpal, "write another's", set("users/bob", {{"phone", "9"}}, true), kDenied},
        {kSignedOut, "get one", get("users/alice"), kDenied},
    });
    // Alice's refused merge would have put orgA here, and Opal's would have left a phone, so the
    // two checks tell whose write got through if one fails.
    EXPECT_EQ(m_privileged->read("users/bob").value("activeOrganizationId"), QCborValue("orgB"));
    EXPECT_TRUE(m_privileged->read("users/bob").value("phone").isUndefined());
}

// The rows of a collection depend on their order: a2 is created and later deleted, and a1 is still
// Alice's to change after the refused attempts on it. Getting a missing document is refused here,
// unlike getting a missing membership or operator record under the caller's own id.
TEST_F(AccessRules, BusinessDocumentsBelongToTheMembersOfTheirOrganisation) {
    std::vector<Case> cases;
    for (const QString& c : kTenantCollections) {
        const std::vector<Case> rows{
            {kAlice, c + ": get own", get(c + "/a1"), kOk},
            {kAlice, c + ": listen to own", listen(c + "/a1"), kOk},
            {kAlice, c + ": get another organisation's", get(c + "/b1"), kDenied},
            {kAlice, c + ": get a missing one", get(c + "/none"), kDenied},
            {kAlice, c + ": list own", listenTo(listOf(c, "orgA")), kOk},
            {kAlice, c + ": list another organisation's", query(listOf(c, "orgB")), kDenied},
            {kAlice, c + ": list all", query(all(c)), kDenied},
            {kAlice, c + ": create own", set(c + "/a2", ofOrganization("orgA")), kOk},
            {kAlice, c + ": create in another organisation", set(c + "/b2", ofOrganization("orgB")),
             kDenied},
            {kAlice, c + ": update own", update(c + "/a1", {{"notes", "x"}}), kOk},
            {kAlice, c + ": update another organisation's", update(c + "/b1", {{"notes", "x"}}),
             kDenied},
            {kAlice, c + ": move to another organisation",
             update(c + "/a1", {{"organizationId", "orgB"}}), kDenied},
            {kAlice, c + ": batch of own and another's", batch([c](auto& db, auto& writes) {
                 writes.set(db.doc(c + "/a3"), ofOrganization("orgA"));
                 writes.set(db.doc(c + "/b3"), ofOrganization("orgB"));
             }),
             kDenied},
            {kAlice, c + ": transaction reading another's",
             transaction(c + "/b1", c + "/a1", {{"notes", "y"}}), kDenied},
            {kAlice, c + ": transaction writing another's",
             transaction(c + "/a1", c + "/b1", {{"notes", "y"}}), kDenied},
            {kAlice, c + ": transaction of own", transaction(c + "/a1", c + "/a1", {{"n", 1}}),
             kOk},
            {kAlice, c + ": delete own", remove(c + "/a2"), kOk},
            {kOlga, c + ": list of an organisation", query(listOf(c, "orgA")), kDenied},
            {kOpal, c + ": get any", get(c + "/b1"), kOk},
            {kOpal, c + ": list all", listenTo(all(c)), kOk},
            {kOpal, c + ": write any", update(c + "/b1", {{"notes", "op"}}), kDenied},
            {kUrsula, c + ": list all unverified", query(all(c)), kDenied},
            {kSignedOut, c + ": get one", get(c + "/a1"), kDenied},
            {kSignedOut, c + ": list of an organisation", query(listOf(c, "orgA")), kDenied},
        };
        cases.insert(cases.end(), rows.begin(), rows.end());
    }
    run(cases);
    for (const QString& c : kTenantCollections) {
        SCOPED_TRACE(c.toStdString());
        // Alice may update a1, as the notes row shows, but the update that would have handed it to
        // orgB left the organisation unchanged.
        EXPECT_EQ(m_privileged->read(c + "/a1").value("organizationId"), QCborValue("orgA"));
        EXPECT_EQ(m_privileged->read(c + "/a1").value("n"), QCborValue(1));
        // Equal as a whole to the seeded document, so neither Alice's update and transaction nor
        // Opal's update added notes to it.
        EXPECT_EQ(m_privileged->read(c + "/b1"), ofOrganization("orgB"));
        EXPECT_FALSE(m_privileged->exists(c + "/a2"));
        EXPECT_FALSE(m_privileged->exists(c + "/a3")) << "a refused batch writes nothing";
        EXPECT_FALSE(m_privileged->exists(c + "/b2"));
    }
}

// Two things must agree for an event to be added: the caller's membership in the quote's
// organisation and the organizationId in the event. Alice fails by naming orgB under her own
// quote, Bob by naming his own organisation under a quote of orgA.
TEST_F(AccessRules, AQuotesEventsBelongToTheQuotesOrganisation) {
    run({
        {kAlice, "list own quote's events", listenTo(all("quotes/a1/events")), kOk},
        {kAlice, "get an event", get("quotes/a1/events/e1"), kOk},
        {kAlice, "add an event", set("quotes/a1/events/e2", {{"organizationId", "orgA"}}), kOk},
        {kAlice, "add an event naming another organisation",
         set("quotes/a1/events/e3", {{"organizationId", "orgB"}}), kDenied},
        {kAlice, "list another quote's events", query(all("quotes/b1/events")), kDenied},
        {kAlice, "update a quote with its event", batch([](auto& db, auto& writes) {
             writes.update(db.doc("quotes/a1"), {{"status", "sent"}});
             writes.set(db.doc("quotes/a1/events/e4"), {{"organizationId", "orgA"}});
         }),
         kOk},
        {kBob, "list another organisation's events", query(all("quotes/a1/events")), kDenied},
        {kBob, "add an event to another organisation's quote",
         set("quotes/a1/events/e5", {{"organizationId", "orgB"}}), kDenied},
        {kOpal, "list any quote's events", query(all("quotes/a1/events")), kOk},
        {kSignedOut, "get an event", get("quotes/a1/events/e1"), kDenied},
    });
    // e1 from the seed, e2 added alone and e4 added with the quote's update; e3 and e5 were
    // refused.
    EXPECT_EQ(m_privileged->count("quotes/a1/events"), 3);
}

// Membership of orgA does not open the collection below its document, and an operator's wide
// reading rights stop short of the collection `other`, whose document x does exist.
TEST_F(AccessRules, EverythingElseIsRefused) {
    run({
        {kAlice, "get", get("other/x"), kDenied},
        {kAlice, "write", set("other/y", {{"n", 1}}), kDenied},
        {kAlice, "a deeper collection", set("organizations/orgA/secrets/s", {{"n", 1}}), kDenied},
        {kOpal, "get", get("other/x"), kDenied},
        {kOpal, "list", query(all("other")), kDenied},
        {kSignedOut, "list", query(all("other")), kDenied},
    });
}

// What a member could do to widen its own reach: each refused, and nothing
// of it stored.
TEST_F(AccessRules, NoMemberCanGrantItselfMoreThanItHas) {
    as(kAlice);
    const QString grant = outcomeOf(
        m_db->doc("platformAdmins/alice").set(QCborMap{{"active", true}, {"role", "super_admin"}}));
    const QString join = outcomeOf(m_db->doc("memberships/orgB_alice")
                                       .set(QCborMap{{"organizationId", "orgB"},
                                                     {"userId", kAlice},
                                                     {"role", "owner"},
                                                     {"status", "active"}}));
    const QString move =
        outcomeOf(m_db->doc("quotes/a1").update(QCborMap{{"organizationId", "orgB"}}));
    EXPECT_EQ(grant, kDenied);
    EXPECT_EQ(join, kDenied);
    EXPECT_EQ(move, kDenied);
    EXPECT_FALSE(m_privileged->exists("platformAdmins/alice"));
    EXPECT_FALSE(m_privileged->exists("memberships/orgB_alice"));
    EXPECT_EQ(m_privileged->read("quotes/a1"), ofOrganization("orgA"));
    // And still none of orgB's data is open to it.
    EXPECT_EQ(outcomeOf(m_db->collection("quotes").where("organizationId", "orgB").get()), kDenied);
}

// A listener of each kind, of Alice's: on her organisation and on one of its
// quotes, and the list of its quotes.
struct AliceListeners {
    // Waits for a first event from all three, so a test that changes the data afterwards knows
    // that the listeners were running. The check is an EXPECT because GoogleTest's fatal ones
    // cannot be used in a constructor.
    explicit AliceListeners(cloud::FirebaseFirestore& db)
        : organization(db.doc("organizations/orgA").snapshots()),
          quote(db.doc("quotes/a1").snapshots()),
          quotes(db.collection("quotes").where("organizationId", "orgA").snapshots()) {
        EXPECT_TRUE(organization.waitForEvents(1) && quote.waitForEvents(1) &&
                    quotes.waitForEvents(1));
    }

    // Each got exactly one more event, "permission-denied", after its first
    // snapshot, and nothing since.
    void expectEndedOnce() {
        // Later changes would have reached a listener that still ran.
        test::waitUntil([] { return false; }, 300ms);
        for (const auto* events : {&organization.events, &quote.events}) {
            // Two is the first snapshot and the error. Fatal, as at(1) needs the second event; it
            // ends only this function, and the calling test goes on.
            ASSERT_EQ(events->size(), 2u);
            EXPECT_TRUE(events->at(1).error.startsWith(kDenied))
                << events->at(1).error.toStdString();
        }
        ASSERT_EQ(quotes.events.size(), 2u);
        EXPECT_TRUE(quotes.events.at(1).error.startsWith(kDenied))
            << quotes.events.at(1).error.toStdString();
    }

    test::StreamRecorder<cloud::DocumentSnapshot> organization;
    test::StreamRecorder<cloud::DocumentSnapshot> quote;
    test::StreamRecorder<cloud::QuerySnapshot> quotes;
};

TEST_F(AccessRules, AMembersListenersEndWhenTheMembershipEnds) {
    as(kAlice);
    AliceListeners listeners(*m_db);
    // The membership is marked as removed and not deleted, so it is the status that counts.
    m_privileged->setMembership("orgA", kAlice, "removed");
    // Waits for the end of the list before the later changes, which would otherwise race with the
    // removal.
    ASSERT_TRUE(listeners.quotes.waitForEvents(2));
    // Changes after that reach none of them.
    m_privileged->put("quotes/a9", ofOrganization("orgA"));
    // Together the changes touch what each listener watches: a9 the list, orgA the organisation,
    // a1 the quote and the list.
    m_privileged->merge("organizations/orgA", {{"phone", "3"}});
    m_privileged->merge("quotes/a1", {{"notes", "later"}});
    // Gives Alice her rights back, which must not revive a listener that has already ended.
    m_privileged->setMembership("orgA", kAlice, "active");
    listeners.expectEndedOnce();
}

TEST_F(AccessRules, ListenersEndWhenTheCallerSignsOutOrChanges) {
    for (const QString& next : {kSignedOut, kBob}) {
        SCOPED_TRACE(next.isEmpty() ? "signed out" : "signed in as another");
        as(kAlice);
        AliceListeners listeners(*m_db);
        // No document changes here: the change of account alone has to end the listeners, with Bob
        // as with nobody signed in.
        as(next);
        ASSERT_TRUE(listeners.quotes.waitForEvents(2));
        // Back as Alice, the ended listeners stay ended.
        as(kAlice);
        m_privileged->put("quotes/a9", ofOrganization("orgA"));
        m_privileged->merge("quotes/a1", {{"notes", next}});
        listeners.expectEndedOnce();
    }
}

TEST_F(AccessRules, AListenerIsJudgedAgainWithEverySnapshot) {
    as(kAlice);
    test::StreamRecorder<cloud::DocumentSnapshot> quote(m_db->doc("quotes/a1").snapshots());
    ASSERT_TRUE(quote.waitForEvents(1));
    // Moved to another organisation by someone who may: the next snapshot
    // would show Alice a document she may no longer read.
    m_privileged->merge("quotes/a1", {{"organizationId", "orgB"}});
    ASSERT_TRUE(quote.waitForEvents(2));
    EXPECT_TRUE(quote.events.at(1).error.startsWith(kDenied))
        << quote.events.at(1).error.toStdString();

    // An operator who loses the record loses the console's lists.
    as(kOpal);
    test::StreamRecorder<cloud::QuerySnapshot> log(m_db->collection("adminAuditLogs").snapshots());
    ASSERT_TRUE(log.waitForEvents(1));
    // Makes sure that Opal was let in at first, so the error that follows comes from the change of
    // the record.
    ASSERT_FALSE(log.events.at(0).isError()) << log.events.at(0).error.toStdString();
    // The record stays and only `active` turns false, so having a record is not enough.
    m_privileged->merge("platformAdmins/opal", {{"active", false}});
    ASSERT_TRUE(log.waitForEvents(2));
    EXPECT_TRUE(log.events.at(1).error.startsWith(kDenied)) << log.events.at(1).error.toStdString();
}

// Requests made right after the program starts wait for the sign-in plugin
// to load its session: a member's first read is not refused as a stranger's.
TEST_F(AccessRules, TheFirstRequestsOfARestartedProgramAreTheSignedInMembers) {
    // The session has to survive in the data folder, which the restart leaves alone.
    as(kAlice);
    m_db.reset();
    m_auth.reset();
    // No sign-in client is made and nothing waits for one, unlike in SetUp: the first request goes
    // to an engine that has just started, and the program side gives it no hint that Alice is
    // signed in.
    m_engine = std::make_unique<test::TestEngine>();
    // A local, so it is gone before TearDown resets the engine.
    cloud::FirebaseFirestore db(m_engine->messenger());
    EXPECT_EQ(outcomeOf(db.doc("quotes/a1").get()), kOk);
    // The refusal shows that the caller is judged as Alice and not merely let through.
    EXPECT_EQ(outcomeOf(db.doc("quotes/b1").get()), kDenied);
}

}  // namespace
