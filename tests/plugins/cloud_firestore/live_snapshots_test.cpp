// Live listeners: a first snapshot delivered asynchronously, then one per
// commit that changes the result; errors on the error path; cancelling stops.

#include "platform/cloud/field_value.h"
#include "tests/plugins/cloud_firestore/firestore_fixture.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
namespace FieldValue = cloud::FieldValue;

namespace {

// Everything one listener received.
template <typename Snapshot>
struct Recorder {
    // In order of arrival; the tests index into it, so a snapshot that should not have come shifts
    // the later ones and is noticed.
    QList<Snapshot> snapshots;
    QList<QString> errors;  // codes
    // Set when the producer ends the stream. Cancelling the subscription does not set it.
    bool done = false;

    // The callbacks hold this recorder's address, so it must stay in place while the subscription
    // can deliver. The tests declare the recorder before its Subscription, which makes it the
    // later one to be destroyed.
    platform::Subscription listen(const platform::Stream<Snapshot>& stream) {
        return stream.listen([this](const Snapshot& s) { snapshots.append(s); },
                             [this](std::exception_ptr e) {
                                 // An exception_ptr does not reveal its type, so it is thrown
                                 // again to read the code.
                                 try {
                                     std::rethrow_exception(e);
                                 } catch (const cloud::CloudException& c) {
                                     errors.append(c.code());
                                 } catch (...) {
                                     // Recorded as a text that equals no expected code, so the
                                     // test fails on its comparison and nothing is thrown out of
                                     // the callback.
                                     errors.append(QStringLiteral("not a CloudException"));
                                 }
                             },
                             [this]() { done = true; });
    }
    // Counts from the start of listening, not from this call, and returns as soon as at least that
    // many are there. Tests that need an exact number check the size separately.
    bool waitFor(qsizetype count) {
        return test::waitUntil([&] { return snapshots.size() >= count; });
    }
};

using LiveSnapshots = test::FirestoreTest;

// deletedAt is written as an explicit null because recentQuotes filters on that value.
QCborMap quote(const QString& org, qint64 issued) {
    return QCborMap{{"organizationId", org},
                    {"deletedAt", nullptr},
                    {"issueDate", cloud::Timestamp(issued).toCbor()}};
}

// Newest first and two at most, so a result can change by a document entering, leaving or moving
// up from beyond the limit.
cloud::Query recentQuotes(cloud::FirebaseFirestore& db, const QString& org) {
    return db.collection("quotes")
        .where("organizationId", org)
        .where("deletedAt", QCborValue(nullptr))
        .orderBy("issueDate", true)
        .limit(2);
}

TEST_F(LiveSnapshots, FirstSnapshotArrivesAfterListenReturnsEvenWhenEmpty) {
    Recorder<cloud::QuerySnapshot> query;
    Recorder<cloud::DocumentSnapshot> document;
    platform::Subscription a = query.listen(recentQuotes(db(), "org1").snapshots());
    platform::Subscription b = document.listen(db().doc("organizations/none").snapshots());
    // Checked right after listen() without waiting in between, so a snapshot delivered from inside
    // listen() would fail here.
    EXPECT_TRUE(query.snapshots.isEmpty());
    EXPECT_TRUE(document.snapshots.isEmpty());

    ASSERT_TRUE(query.waitFor(1));
    ASSERT_TRUE(document.waitFor(1));
    EXPECT_TRUE(query.snapshots.at(0).empty());
    EXPECT_FALSE(document.snapshots.at(0).exists());
    EXPECT_EQ(document.snapshots.at(0).id(), "none");
}

TEST_F(LiveSnapshots, OneSnapshotPerCommitThatChangesTheResult) {
    set("quotes/a", quote("org1", 10));
    Recorder<cloud::QuerySnapshot> live;
    platform::Subscription subscription = live.listen(recentQuotes(db(), "org1").snapshots());
    ASSERT_TRUE(live.waitFor(1));
    EXPECT_EQ(ids(live.snapshots.last()), QStringList({"a"}));

    // One write and its effect on the live query. The steps build on each other, so their order
    // matters.
    struct Step {
        const char* what;
        QString path;
        std::optional<QCborMap> data;         // nothing: soft-delete
        std::optional<QStringList> expected;  // nothing: no snapshot
    };
    // With a at 10, b at 20 enters on top. x belongs to another organisation, and c at 5 would be
    // third, beyond the limit of two. When b is soft-deleted, c moves up and the result is a, c.
    // The last step changes a's data but neither its place nor the ids.
    const Step steps[] = {
        {"newer quote enters at the top", "quotes/b", quote("org1", 20), QStringList{"b", "a"}},
        {"another organisation's quote", "quotes/x", quote("org2", 99), std::nullopt},
        {"an older quote beyond the limit", "quotes/c", quote("org1", 5), std::nullopt},
        {"rewriting a document with the same data", "quotes/b", quote("org1", 20), std::nullopt},
        {"soft deletion drops a quote", "quotes/b", std::nullopt, QStringList{"a", "c"}},
        {"a change of a listed document's data", "quotes/a",
         QCborMap{{"organizationId", "org1"},
                  {"deletedAt", nullptr},
                  {"issueDate", cloud::Timestamp(10).toCbor()},
                  {"n", 1}},
         QStringList{"a", "c"}},
    };
    for (const Step& step : steps) {
        // Taken before the write, so the checks below count just what this step caused.
        const qsizetype before = live.snapshots.size();
        if (step.data) {
            set(step.path, *step.data);
        } else {
            // The timestamp makes deletedAt differ from null, so the document stops matching the
            // filter although it still exists.
            test::await(
                db().doc(step.path).update(QCborMap{{"deletedAt", FieldValue::serverTimestamp()}}));
        }
        // A marker write to a document listened to elsewhere proves the
        // listener had its chance: the plugin handles commits in order.
        Recorder<cloud::DocumentSnapshot> marker;
        // The marker is new in each step; its first snapshot shows the present state of markers/m.
        // Waiting for it makes sure that the listener is in place before the marker write.
        platform::Subscription m = marker.listen(db().doc("markers/m").snapshots());
        ASSERT_TRUE(marker.waitFor(1));
        set("markers/m", QCborMap{{"step", step.what}});
        // The text differs from step to step, so the marker write is a real change. Rewriting the
        // same data would bring no snapshot and this wait would fail.
        ASSERT_TRUE(marker.waitFor(2)) << step.what;

        if (step.expected) {
            ASSERT_TRUE(live.waitFor(before + 1)) << step.what;
            EXPECT_EQ(live.snapshots.size(), before + 1) << step.what;
            EXPECT_EQ(ids(live.snapshots.last()), *step.expected) << step.what;
        } else {
            // Absence cannot be waited for; once the marker's snapshot has come, one caused by the
            // earlier write would have come as well.
            EXPECT_EQ(live.snapshots.size(), before) << step.what;
        }
    }
    // The last two results list the same ids, so the new field is what shows that the final
    // snapshot carries the changed data.
    EXPECT_EQ(live.snapshots.last().docs().at(0).data().value("n").toInteger(), 1);
    EXPECT_TRUE(live.errors.isEmpty());
}

TEST_F(LiveSnapshots, DocumentListenerFollowsCreationChangeAndDeletion) {
    Recorder<cloud::DocumentSnapshot> live;
    platform::Subscription subscription = live.listen(db().doc("users/u1").snapshots());
    ASSERT_TRUE(live.waitFor(1));
    EXPECT_FALSE(live.snapshots.at(0).exists());

    set("users/u1", QCborMap{{"activeOrganizationId", "o1"}});
    ASSERT_TRUE(live.waitFor(2));
    EXPECT_EQ(live.snapshots.at(1).data().value("activeOrganizationId").toString(), "o1");

    set("users/u2", QCborMap{{"activeOrganizationId", "o2"}});  // another document: nothing
    test::await(db().doc("users/u1").set(QCborMap{{"email", "a@b.c"}}, {.merge = true}));
    ASSERT_TRUE(live.waitFor(3));
    // A snapshot wrongly sent for users/u2 would take index 2 and have no email, so this also
    // checks that the other document stayed silent.
    EXPECT_EQ(live.snapshots.at(2).data().value("email").toString(), "a@b.c");

    test::await(db().doc("users/u1").remove());
    ASSERT_TRUE(live.waitFor(4));
    EXPECT_FALSE(live.snapshots.at(3).exists());
    EXPECT_EQ(live.snapshots.size(), 4);
}

TEST_F(LiveSnapshots, ErrorsReachTheErrorPathAndEndTheStream) {
    // Applies to the next listen on quotes and is then spent; the last part of the test relies on
    // that.
    test::injectFirestoreFault(
        messenger(), {.operation = "listen", .path = "quotes", .code = "permission-denied"});
    Recorder<cloud::QuerySnapshot> refused;
    platform::Subscription a = refused.listen(db().collection("quotes").snapshots());
    // Waits for the end of the stream rather than for the error, so both have been recorded when
    // the list is compared.
    ASSERT_TRUE(test::waitUntil([&] { return refused.done; }));
    EXPECT_EQ(refused.errors, QList<QString>({"permission-denied"}));
    EXPECT_TRUE(refused.snapshots.isEmpty());

    // A refused subscription (bad query) reports invalid-argument the same way.
    Recorder<cloud::QuerySnapshot> invalid;
    // The path has two segments and so names a document, not a collection, which makes the query
    // invalid.
    platform::Subscription b = invalid.listen(db().collection("quotes/q1").snapshots());
    ASSERT_TRUE(test::waitUntil([&] { return invalid.done; }));
    EXPECT_EQ(invalid.errors, QList<QString>({"invalid-argument"}));

    // The fault was used up: the next listener works.
    Recorder<cloud::QuerySnapshot> fine;
    platform::Subscription c = fine.listen(db().collection("quotes").snapshots());
    ASSERT_TRUE(fine.waitFor(1));
    EXPECT_TRUE(fine.errors.isEmpty());
}

TEST_F(LiveSnapshots, CancellingStopsDelivery) {
    Recorder<cloud::QuerySnapshot> cancelled;
    Recorder<cloud::QuerySnapshot> kept;
    platform::Subscription a = cancelled.listen(db().collection("customers").snapshots());
    platform::Subscription b = kept.listen(db().collection("customers").snapshots());
    ASSERT_TRUE(cancelled.waitFor(1));
    ASSERT_TRUE(kept.waitFor(1));

    // Cancelled after both listeners had their first snapshot, so the two differ in nothing but
    // the cancellation.
    a.cancel();
    set("customers/c1", QCborMap{{"name", "A"}});
    ASSERT_TRUE(kept.waitFor(2));
    set("customers/c2", QCborMap{{"name", "B"}});
    // The kept listener serves as the clock: when it has seen both commits, the cancelled one
    // would have had time to receive at least the first.
    ASSERT_TRUE(kept.waitFor(3));
    EXPECT_EQ(cancelled.snapshots.size(), 1);
    EXPECT_FALSE(cancelled.done);  // cancelled, not ended by the producer
}

TEST_F(LiveSnapshots, ListenersOfOneCollectionDoNotSeeAnother) {
    Recorder<cloud::QuerySnapshot> events;
    platform::Subscription a = events.listen(db().collection("quotes/q1/events").snapshots());
    ASSERT_TRUE(events.waitFor(1));
    set("quotes/q1", QCborMap{{"n", 1}});
    set("quotes/q2/events/e1", QCborMap{{"n", 1}});
    set("quotes/q1/events/e1", QCborMap{{"n", 1}});
    ASSERT_TRUE(events.waitFor(2));
    // The writes to the parent and to the sub-collection of quotes/q2 come first. A snapshot for
    // either would raise the count or leave an empty result as the last one, which the check of
    // the ids would catch.
    EXPECT_EQ(events.snapshots.size(), 2);
    EXPECT_EQ(ids(events.snapshots.last()), QStringList({"e1"}));
}

}  // namespace
