// Writes and reads of single documents and batches against the real store
// through the real messenger: values keep their types, writes and their
// sentinels, atomic batches, sub-collections, the size limit.

#include <QCborStreamWriter>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSet>
#include <limits>

#include "platform/cloud/field_value.h"
#include "tests/plugins/cloud_firestore/firestore_fixture.h"

using namespace dorvane;
using cloud::DocumentReference;
namespace FieldValue = cloud::FieldValue;

namespace {

// ---------------------------------------------------------------------------
// Values come back exactly as written: integers stay integers, doubles stay
// doubles (1500.0 too), timestamps, bytes, nested lists and maps.

struct ValueCase {
    // Becomes the last part of the test's name through the generator passed to
    // INSTANTIATE_TEST_SUITE_P, so it must be unique in the table and made of letters, digits and
    // underscores.
    const char* name;
    QCborValue value;
};

// Integer and WholeDouble hold the same number in two CBOR types, so a store that normalised
// numbers would have to get one of them wrong. Bytes passes its length of 3 because the data
// starts with a zero byte; without the length QByteArray would stop there and be empty. The keys
// of NestedMapKeepsKeyOrder run z, a and y, b, so sorting them would show.
const ValueCase kValues[] = {
    {"Integer", 1500},
    {"WholeDouble", 1500.0},
    {"NegativeZero", -0.0},
    {"Fraction", 0.1},
    {"Infinity", std::numeric_limits<double>::infinity()},
    {"LargestInteger", std::numeric_limits<qint64>::max()},
    {"SmallestInteger", std::numeric_limits<qint64>::min()},
    {"True", true},
    {"Null", QCborValue(nullptr)},
    {"Text", QStringLiteral("Çalışma İşi — 100 ₺")},
    {"EmptyText", QString()},
    {"Bytes", QByteArray("\x00\xff\x10", 3)},
    {"Timestamp", cloud::Timestamp(1767225599123456).toCbor()},
    {"TimestampBefore1970", cloud::Timestamp(-1).toCbor()},
    {"MixedList", QCborArray{1, 1.0, "x", QCborValue(nullptr), QCborArray{}}},
    {"NestedMapKeepsKeyOrder",
     QCborMap{{"z", 1}, {"a", QCborMap{{"y", 2.0}, {"b", QCborArray{true}}}}}},
};

class ValueRoundTrip : public test::FirestoreTest,
                       public ::testing::WithParamInterface<ValueCase> {};

// Checks two ways back from the store: a direct get of the document and a query that uses the
// written value as its equality filter.
TEST_P(ValueRoundTrip, ReadsBackWhatWasWritten) {
    // The second field must come back too, beside whatever kind of value the case puts in front of
    // it.
    const QCborMap written{{"v", GetParam().value}, {"after", 1}};
    set("values/doc", written);

    EXPECT_TRUE(test::sameCbor(read("values/doc").data(), written))
        << test::cborText(read("values/doc").data()).toStdString();
    // The filter has to match values such as null, bytes, lists and nested maps, not just numbers
    // and text.
    const auto viaQuery = test::await(db().collection("values").where("v", GetParam().value).get());
    // An assertion rather than an expectation, because at(0) below needs a non-empty list.
    ASSERT_EQ(viaQuery.size(), 1);
    EXPECT_TRUE(test::sameCbor(viaQuery.docs().at(0).data(), written));
}

INSTANTIATE_TEST_SUITE_P(Values, ValueRoundTrip, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Writes: set (replace, or merge nested maps field by field), update (dotted paths;
// not-found on a missing document), delete, and the sentinels resolved at
// commit. In `expected`, serverTimestamp() stands for "the commit's time".

struct WriteCase {
    const char* name;
    // Nothing here means that docs/d1 is not written beforehand, so the write meets a missing
    // document.
    std::optional<QCborMap> before;
    // Called by the test with the reference of docs/d1; the returned task is awaited inside
    // failureCode, which turns a CloudException into its code. The lambdas capture nothing, so
    // shared data has to come from constants at namespace scope.
    std::function<QCoro::Task<void>(const DocumentReference&)> write;
    std::optional<QCborMap> expected;  // nothing: the document does not exist afterwards
    // The default lets rows whose write succeeds leave this member out.
    QString failure = {};              // the code the write fails with, or empty
};

// The merges below: what is stored, the data merged, and the outcome.
const QCborMap kNestedBefore{{"a", 1},
                             {"m", QCborMap{{"x", 1}, {"y", QCborMap{{"p", 1}, {"q", 2}}}}}};
const QCborMap kNestedMerge{{"m", QCborMap{{"x", 5}, {"y", QCborMap{{"q", 9}}}, {"z", 0}}},
                            {"b", 2}};
// The order of the keys is part of the expectation, since expectDocument compares key lists:
// stored keys keep their places and new ones follow.
const QCborMap kNestedMerged{
    {"a", 1}, {"m", QCborMap{{"x", 5}, {"y", QCborMap{{"p", 1}, {"q", 9}}}, {"z", 0}}}, {"b", 2}};
// Used on a document where m is the number 3 and n is a list, so there is nothing to merge into
// and both are replaced by the maps.
const QCborMap kMapsMerge{{"m", QCborMap{{"x", 1}}}, {"n", QCborMap{{"y", 2}}}};
// Three fates for stored fields: n is incremented, old is deleted, and keep is not named by the
// merge and must stay.
const QCborMap kSentinelsBefore{{"totals", QCborMap{{"n", 5}, {"old", 1}, {"keep", 2}}}};
// A deleted field of a map that is not there creates nothing.
const QCborMap kSentinelsMerge{{"totals", QCborMap{{"n", FieldValue::increment(qint64(2))},
                                                   {"old", FieldValue::deleteField()},
                                                   {"at", FieldValue::serverTimestamp()}}},
                               {"gone", QCborMap{{"x", FieldValue::deleteField()}}}};
// n is 5 + 2 = 7, old is gone, and at follows the surviving keys. There is no "gone" key, not even
// with an empty map.
const QCborMap kSentinelsMerged{
    {"totals", QCborMap{{"n", 7}, {"keep", 2}, {"at", FieldValue::serverTimestamp()}}}};

// Each row runs as a test of its own on a fresh store, so rows do not depend on one another and
// can be added or moved freely.
const WriteCase kWrites[] = {
    {"SetReplacesTheDocument", QCborMap{{"a", 1}, {"b", 2}},
     [](const DocumentReference& r) {
         return r.set(QCborMap{{"c", 3}});
     },
     QCborMap{{"c", 3}}},
    {"SetCreatesAMissingDocument", std::nullopt,
     [](const DocumentReference& r) {
         // b is written before a on purpose: the stored order is the written one, not the
         // alphabetical one.
         return r.set(QCborMap{{"b", 1}, {"a", 2}});
     },
     QCborMap{{"b", 1}, {"a", 2}}},
    {"MergeMergesNestedMapsFieldByField", kNestedBefore,
     [](const DocumentReference& r) { return r.set(kNestedMerge, {.merge = true}); },
     kNestedMerged},
    {"MergeOfAMapOverAValueThatIsNoMapReplacesIt", QCborMap{{"m", 3}, {"n", QCborArray{1}}},
     [](const DocumentReference& r) { return r.set(kMapsMerge, {.merge = true}); },
     QCborMap{{"m", QCborMap{{"x", 1}}}, {"n", QCborMap{{"y", 2}}}}},
    {"MergeOfAnEmptyMapReplacesTheStoredMap", QCborMap{{"m", QCborMap{{"x", 1}}}, {"a", 1}},
     [](const DocumentReference& r) {
         // An empty map has no fields to merge one by one, so it counts as a value itself: m goes
         // from {x: 1} to {} while a stays.
         return r.set(QCborMap{{"m", QCborMap()}}, {.merge = true});
     },
     QCborMap{{"m", QCborMap()}, {"a", 1}}},
    {"MergeResolvesSentinelsInsideNestedMaps", kSentinelsBefore,
     [](const DocumentReference& r) { return r.set(kSentinelsMerge, {.merge = true}); },
     kSentinelsMerged},
    {"MergeCreatesAMissingDocument", std::nullopt,
     [](const DocumentReference& r) {
         return r.set(QCborMap{{"a", 1}}, {.merge = true});
     },
     QCborMap{{"a", 1}}},
    {"MergeDeletesAFieldMarkedForDeletion", QCborMap{{"a", 1}, {"b", 2}},
     [](const DocumentReference& r) {
         return r.set(QCborMap{{"a", FieldValue::deleteField()}}, {.merge = true});
     },
     QCborMap{{"b", 2}}},
    {"UpdateSetsNestedFieldsByDottedPath",
     QCborMap{{"totals", QCborMap{{"tax", 1}, {"sub", 2}}}, {"n", 1}},
     [](const DocumentReference& r) {
         // totals.tax changes from 1 to 5 and leaves its neighbour sub at 2. There is no x yet, so
         // x.y creates the map around the new field.
         return r.update(QCborMap{{"totals.tax", 5}, {"x.y", true}});
     },
     QCborMap{
         {"totals", QCborMap{{"tax", 5}, {"sub", 2}}}, {"n", 1}, {"x", QCborMap{{"y", true}}}}},
    {"UpdateReplacesAWholeTopLevelValue", QCborMap{{"items", QCborArray{1, 2}}, {"n", 1}},
     [](const DocumentReference& r) {
         // A list is replaced as a whole: [1, 2] becomes [3], not [3, 2].
         return r.update(QCborMap{{"items", QCborArray{3}}});
     },
     QCborMap{{"items", QCborArray{3}}, {"n", 1}}},
    {"UpdateOfPathsWhoseNamesShareABeginningDoNotOverlap", QCborMap{{"a", QCborMap{{"b", 0}}}},
     [](const DocumentReference& r) {
         // "a.b" is the beginning of "a.bc" as text, but neither path contains the other, so an
         // overlap check has to compare whole names between dots. The stored b keeps its place and
         // bc is added after it, although the update names bc first.
         return r.update(QCborMap{{"a.bc", 2}, {"ab", 3}, {"a.b", 1}});
     },
     QCborMap{{"a", QCborMap{{"b", 1}, {"bc", 2}}}, {"ab", 3}}},
    {"UpdateDeletesAField", QCborMap{{"a", 1}, {"m", QCborMap{{"x", 1}, {"y", 2}}}},
     [](const DocumentReference& r) {
         return r.update(QCborMap{{"m.x", FieldValue::deleteField()}});
     },
     QCborMap{{"a", 1}, {"m", QCborMap{{"y", 2}}}}},
    {"UpdateOfAMissingDocumentFailsNotFound", std::nullopt,
     [](const DocumentReference& r) {
         // The expected document is nothing as well, so the failed update must not have created
         // docs/d1.
         return r.update(QCborMap{{"a", 1}});
     },
     std::nullopt, "not-found"},
    {"DeleteRemovesTheDocument", QCborMap{{"a", 1}},
     [](const DocumentReference& r) { return r.remove(); }, std::nullopt},
    {"DeleteOfAMissingDocumentSucceeds", std::nullopt,
     [](const DocumentReference& r) { return r.remove(); }, std::nullopt},
    {"ServerTimestampsShareTheCommitsTime", QCborMap{{"createdAt", cloud::Timestamp(1).toCbor()}},
     [](const DocumentReference& r) {
         // The stored createdAt is one microsecond after the epoch, far outside the time window
         // the test accepts, so a value left over from before the write cannot pass.
         return r.set(QCborMap{{"createdAt", FieldValue::serverTimestamp()},
                               {"updatedAt", FieldValue::serverTimestamp()},
                               {"nested", QCborMap{{"at", FieldValue::serverTimestamp()}}}});
     },
     QCborMap{{"createdAt", FieldValue::serverTimestamp()},
              {"updatedAt", FieldValue::serverTimestamp()},
              {"nested", QCborMap{{"at", FieldValue::serverTimestamp()}}}}},
    {"IncrementOfIntegersStaysInteger", QCborMap{{"revision", 5}},
     [](const DocumentReference& r) {
         // The cast makes the operand an integer explicitly; 5 + 1 must give the integer 6 and not
         // the double 6.0.
         return r.update(QCborMap{{"revision", FieldValue::increment(qint64(1))}});
     },
     QCborMap{{"revision", 6}}},
    {"IncrementMixingDoubleGivesDouble", QCborMap{{"n", 5}},
     [](const DocumentReference& r) {
         return r.update(QCborMap{{"n", FieldValue::increment(0.5)}});
     },
     QCborMap{{"n", 5.5}}},
    {"IncrementOfADoubleByAnIntegerGivesDouble", QCborMap{{"n", 1.5}},
     [](const DocumentReference& r) {
         // The mirror of the case above: here the stored value is the double, and 1.5 + 1 gives
         // 2.5.
         return r.update(QCborMap{{"n", FieldValue::increment(qint64(1))}});
     },
     QCborMap{{"n", 2.5}}},
    {"IncrementOfAMissingFieldIsTheIncrement", QCborMap{{"a", 1}},
     [](const DocumentReference& r) {
         // A missing field counts as zero, so n starts at 3.
         return r.update(QCborMap{{"n", FieldValue::increment(qint64(3))}});
     },
     QCborMap{{"a", 1}, {"n", 3}}},
    {"IncrementOfTextIsTheIncrement", QCborMap{{"n", "x"}},
     [](const DocumentReference& r) {
         // Text is no number to add to; the write succeeds and replaces it instead of failing.
         return r.update(QCborMap{{"n", FieldValue::increment(qint64(3))}});
     },
     QCborMap{{"n", 3}}},
    {"IncrementInAReplacingSetStartsFromNothing", QCborMap{{"n", 5}},
     [](const DocumentReference& r) {
         // A replacing set does not look at the stored 5, so the result is 1 and not 6.
         return r.set(QCborMap{{"n", FieldValue::increment(qint64(1))}});
     },
     QCborMap{{"n", 1}}},
    {"IncrementInAMergeAddsToTheStoredValue", QCborMap{{"n", 5}},
     [](const DocumentReference& r) {
         // The same sentinel in a merge does read the stored value: 5 + 1 = 6.
         return r.set(QCborMap{{"n", FieldValue::increment(qint64(1))}}, {.merge = true});
     },
     QCborMap{{"n", 6}}},
    {"IncrementSaturatesInsteadOfWrapping", QCborMap{{"n", std::numeric_limits<qint64>::max()}},
     [](const DocumentReference& r) {
         // The stored value is already the largest qint64, so adding 1 has to leave it there.
         return r.update(QCborMap{{"n", FieldValue::increment(qint64(1))}});
     },
     QCborMap{{"n", std::numeric_limits<qint64>::max()}}},
};

class WriteSemantics : public test::FirestoreTest,
                       public ::testing::WithParamInterface<WriteCase> {};

// Compares a stored document with the expectation; every serverTimestamp()
// in the expectation must be one and the same timestamp within [from, to].
void expectDocument(const QCborValue& actual, const QCborValue& expected,
                    std::optional<qint64>& commitTime, qint64 from, qint64 to) {
    // Tested before anything else, as the expectation holds a placeholder here and a plain
    // comparison with the stored time could not succeed.
    if (FieldValue::isServerTimestamp(expected)) {
        const auto stamp = cloud::Timestamp::fromCbor(actual);
        // A failed ASSERT leaves just this call; in the recursion below the caller goes on with
        // its next key.
        ASSERT_TRUE(stamp.has_value()) << test::cborText(actual).toStdString();
        // The first timestamp met fixes the commit's time, and later ones are held to it through
        // the shared reference. For createdAt, updatedAt and nested.at, the first sets the value
        // and the other two must equal it.
        if (!commitTime)
            commitTime = stamp->microsecondsSinceEpoch();
        EXPECT_EQ(stamp->microsecondsSinceEpoch(), *commitTime);
        EXPECT_GE(*commitTime, from);
        EXPECT_LE(*commitTime, to);
        return;
    }
    // Maps are walked key by key so that placeholders at any depth of nested maps are found. Lists
    // are not walked: a serverTimestamp() inside a list would be compared literally. A map against
    // a value that is no map falls through to the comparison at the end and fails there.
    if (expected.isMap() && actual.isMap()) {
        const QCborMap e = expected.toMap(), a = actual.toMap();
        // Compares the names and their order, so {a, b} against {b, a} fails. It also ensures that
        // the lookup by key in the loop finds an entry in the stored map.
        ASSERT_EQ(a.keys(), e.keys()) << test::cborText(actual).toStdString();
        for (auto it = e.begin(); it != e.end(); ++it)
            expectDocument(a.value(it.key()), it.value(), commitTime, from, to);
        return;
    }
    EXPECT_TRUE(test::sameCbor(actual, expected))
        << test::cborText(actual).toStdString() << " != " << test::cborText(expected).toStdString();
}

// Runs one row: store the starting document, perform the write between two clock readings, then
// compare the failure code, the document's existence and its contents.
TEST_P(WriteSemantics, LeavesTheExpectedDocument) {
    const WriteCase& c = GetParam();
    const DocumentReference ref = db().doc("docs/d1");
    if (c.before)
        set(ref.path(), *c.before);

    // Read after the starting document is stored and before the write begins, so it is a lower
    // bound for the commit's time.
    const qint64 from = cloud::Timestamp::now().microsecondsSinceEpoch();
    EXPECT_EQ(failureCode(c.write(ref)), c.failure);
    // Widened by 1000 microseconds, so a commit time up to one millisecond ahead of this reading
    // still passes.
    const qint64 to = cloud::Timestamp::now().microsecondsSinceEpoch() + 1000;

    const cloud::DocumentSnapshot after = read(ref.path());
    // Existence is settled first, which also covers deletions and the failing update, where no
    // contents follow.
    ASSERT_EQ(after.exists(), c.expected.has_value());
    if (c.expected) {
        std::optional<qint64> commitTime;
        expectDocument(after.data(), *c.expected, commitTime, from, to);
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteSemantics, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------

using DocumentDatabase = test::FirestoreTest;

// Reading a missing document is not an error: the snapshot is empty but still carries the id and
// path that were asked for.
TEST_F(DocumentDatabase, GetOfAMissingDocumentIsAnEmptySnapshot) {
    const cloud::DocumentSnapshot snapshot = read("quotes/none");
    EXPECT_FALSE(snapshot.exists());
    EXPECT_TRUE(snapshot.data().isEmpty());
    EXPECT_EQ(snapshot.id(), "none");
    EXPECT_EQ(snapshot.reference().path(), "quotes/none");
}

TEST_F(DocumentDatabase, AutomaticIdsAreTwentyAlphanumericsAndDistinct) {
    const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{20}$"));
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        // The id is available at once from the reference, without awaiting the store.
        const QString id = db().collection("quotes").doc().id();
        ASSERT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // The set drops duplicates, so a single repeated id would leave 1999.
    EXPECT_EQ(seen.size(), 2000);

    const DocumentReference added =
        test::await(db().collection("customers").add(QCborMap{{"name", "A"}}));
    // add() has to use ids of the same shape as doc(), and the returned reference must lead to the
    // stored document.
    EXPECT_TRUE(shape.match(added.id()).hasMatch());
    EXPECT_EQ(read(added.path()).data().value("name").toString(), "A");
}

TEST_F(DocumentDatabase, ServerTimestampsOfOneBatchShareOneValueAndLaterCommitsMoveOn) {
    auto batch = db().batch();
    batch.set(db().doc("quotes/q1"), QCborMap{{"createdAt", FieldValue::serverTimestamp()}});
    // Goes to a different collection than the first write, so the shared time has to belong to the
    // batch and not to a document or collection.
    batch.set(db().doc("quotes/q1/events/e1"),
              QCborMap{{"timestamp", FieldValue::serverTimestamp()}});
    test::await(batch.commit());
    const auto first = cloud::Timestamp::fromCbor(read("quotes/q1").get("createdAt"));
    ASSERT_TRUE(first.has_value());
    // Compares two optionals; as first holds a value, a missing timestamp here fails too.
    EXPECT_EQ(cloud::Timestamp::fromCbor(read("quotes/q1/events/e1").get("timestamp")), first);

    test::await(
        db().doc("quotes/q1").update(QCborMap{{"updatedAt", FieldValue::serverTimestamp()}}));
    const auto second = cloud::Timestamp::fromCbor(read("quotes/q1").get("updatedAt"));
    ASSERT_TRUE(second.has_value());
    // Equal is accepted, since two quick commits may read the same clock value.
    EXPECT_GE(*second, *first);
}

TEST_F(DocumentDatabase, ABatchWithAnUpdateOfAMissingDocumentWritesNothing) {
    set("quotes/kept", QCborMap{{"status", "draft"}});
    auto batch = db().batch();
    batch.set(db().doc("quotes/new"), QCborMap{{"a", 1}});
    batch.update(db().doc("quotes/kept"), QCborMap{{"status", "sent"}});
    // Placed third on purpose: the set and the update before it must be undone, and the remove
    // after it must not take effect.
    batch.update(db().doc("quotes/missing"), QCborMap{{"status", "sent"}});
    batch.remove(db().doc("quotes/kept"));
    EXPECT_EQ(failureCode(batch.commit()), "not-found");

    EXPECT_FALSE(read("quotes/new").exists());
    EXPECT_FALSE(read("quotes/missing").exists());
    // "sent" here would mean that the update before the failure was kept, and a missing document
    // that the later remove ran.
    EXPECT_TRUE(test::sameCbor(read("quotes/kept").data(), QCborMap{{"status", "draft"}}));
    // Asks the collection as well, so a leftover visible just to queries would be noticed.
    EXPECT_EQ(test::await(db().collection("quotes").get()).size(), 1);
}

TEST_F(DocumentDatabase, ABatchAppliesItsWritesInOrder) {
    auto batch = db().batch();
    batch.set(db().doc("orgs/o1"), QCborMap{{"n", 1}});
    // The increment must see the set made earlier in the same batch: 1 + 1 = 2. Applied to the
    // state before the batch it would fail, as orgs/o1 did not exist.
    batch.update(db().doc("orgs/o1"), QCborMap{{"n", FieldValue::increment(qint64(1))}});
    batch.set(db().doc("orgs/o2"), QCborMap{{"n", 1}});
    batch.remove(db().doc("orgs/o2"));
    test::await(batch.commit());
    EXPECT_TRUE(test::sameCbor(read("orgs/o1").data(), QCborMap{{"n", 2}}));
    EXPECT_FALSE(read("orgs/o2").exists());

    // A committed batch cannot be committed again.
    EXPECT_THROW(batch.commit(), cloud::CloudException);
}

// Three documents share the id e1 in different collections, so the action texts tell which one a
// query returned.
TEST_F(DocumentDatabase, SubCollectionsExistOnTheirOwn) {
    set("quotes/q1/events/e1", QCborMap{{"action", "quote_created"}});
    set("quotes/q2/events/e1", QCborMap{{"action", "quote_sent"}});
    set("events/e1", QCborMap{{"action", "top"}});

    // The parent document was never written and does not appear in its collection.
    EXPECT_FALSE(read("quotes/q1").exists());
    EXPECT_TRUE(test::await(db().collection("quotes").get()).empty());

    const auto events = test::await(db().doc("quotes/q1").collection("events").get());
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.docs().at(0).data().value("action").toString(), "quote_created");
    EXPECT_EQ(events.docs().at(0).reference().path(), "quotes/q1/events/e1");
    EXPECT_EQ(events.docs().at(0).reference().parent().path(), "quotes/q1/events");

    // Writing and deleting the parent leaves its sub-collection alone.
    set("quotes/q1", QCborMap{{"n", 1}});
    test::await(db().doc("quotes/q1").remove());
    // Reaches the sub-collection by its full path this time, where the query above went through
    // the parent's reference.
    EXPECT_EQ(test::await(db().collection("quotes/q1/events").get()).size(), 1);
    EXPECT_EQ(test::await(db().collection("events").get()).size(), 1);
}

TEST_F(DocumentDatabase, ADocumentOverOneMebibyteIsRefused) {
    struct SizeCase {
        // Size of the blob alone; the field's name and the encoding come on top.
        qsizetype bytes;
        QString failure;
    };
    // The first blob has 1,048,512 bytes and leaves 64 for the rest of the document, which is
    // enough. The second has 1,048,576 bytes and fills the whole mebibyte by itself, so the
    // field's name takes it over the limit.
    const SizeCase cases[] = {{1024 * 1024 - 64, QString()}, {1024 * 1024, "invalid-argument"}};
    for (const SizeCase& c : cases) {
        const QCborMap data{{"blob", QByteArray(c.bytes, 'x')}};
        const QString path = QStringLiteral("big/set%1").arg(c.bytes);
        EXPECT_EQ(failureCode(db().doc(path).set(data)), c.failure) << c.bytes;
        // A refused write must also leave nothing behind, hence a path of its own for each size.
        EXPECT_EQ(read(path).exists(), c.failure.isEmpty()) << c.bytes;
    }

    // Growing a document past the limit by an update is refused too, and the
    // batch it is part of writes nothing.
    set("big/grow", QCborMap{{"part", QByteArray(600 * 1024, 'a')}});
    auto batch = db().batch();
    batch.set(db().doc("big/other"), QCborMap{{"a", 1}});
    // Each part has 614,400 bytes and would fit alone; together they make 1,228,800. The limit
    // therefore has to be applied to the document that results, not to the data of the update.
    batch.update(db().doc("big/grow"), QCborMap{{"more", QByteArray(600 * 1024, 'b')}});
    EXPECT_EQ(failureCode(batch.commit()), "invalid-argument");
    EXPECT_FALSE(read("big/other").exists());
    EXPECT_FALSE(read("big/grow").data().contains(QStringLiteral("more")));
}

// {"<prefix>0": v(0), "<prefix>1": v(1), ...} with values of one byte, so that
// 100,000 fields fit in a document; built from its encoding, as QCborMap's
// insert searches its keys, which would make the fixture itself quadratic.
QCborMap wideMap(int fields, const QString& prefix, int shift) {
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    // Announces the number of pairs in advance, so the loop must append exactly that many for the
    // encoding to be valid.
    writer.startMap(fields);
    for (int i = 0; i < fields; ++i) {
        // With the prefix "m.g" the keys are dotted paths, m.g0, m.g1 and so on, which an update
        // resolves into the map m.
        writer.append(prefix + QString::number(i));
        // Values stay between 0 and 19, which CBOR packs into a single byte. A different shift
        // changes the value of each field: f0 is 0 with shift 0 and 1 with shift 1, so a later
        // write can be told from an earlier one.
        writer.append(qint64((i + shift) % 20));
    }
    writer.endMap();
    return QCborValue::fromCbor(bytes).toMap();
}

TEST_F(DocumentDatabase, WritesOfAHundredThousandFieldsTakeLinearTime) {
    // Quadratic map building and overlap checks took about 37 s for one of
    // these writes, blocking every other request; linear work takes well
    // under a second. The bound leaves room for a slow, busy machine.
    constexpr int kFields = 100000;
    constexpr qint64 kBoundMs = 10000;
    QElapsedTimer clock;
    // The argument is evaluated before the clock restarts, so building the wide map is not part of
    // the measured time.
    const auto timed = [&](QCoro::Task<void> write) {
        clock.restart();
        test::await(std::move(write));
        return clock.elapsed();
    };

    const DocumentReference flat = db().doc("wide/flat");
    EXPECT_LT(timed(flat.set(wideMap(kFields, "f", 0))), kBoundMs) << "set";
    EXPECT_LT(timed(flat.update(wideMap(kFields, "f", 1))), kBoundMs) << "update";

    // Dotted paths into a nested map, then a merge of the whole nested map.
    const DocumentReference nested = db().doc("wide/nested");
    set(nested.path(), QCborMap{{"a", 1}, {"m", QCborMap{{"g5", 99}, {"keep", true}}}});
    // g5 is already stored and keep is not named, so one path overwrites a field while the others
    // add theirs after the two existing ones.
    EXPECT_LT(timed(nested.update(wideMap(kFields, "m.g", 2))), kBoundMs) << "nested update";
    QCborMap merge;
    merge.insert(QStringLiteral("m"), wideMap(kFields, "g", 3));
    EXPECT_LT(timed(nested.set(merge, {.merge = true})), kBoundMs) << "merge";

    const QCborMap stored = read(flat.path()).data();
    ASSERT_EQ(stored.size(), kFields);
    EXPECT_EQ(stored.constBegin().key().toString(), "f0");
    // (0 + 1) % 20, so the value comes from the update; the set before it had written 0.
    EXPECT_EQ(stored.constBegin().value().toInteger(), 1);
    EXPECT_EQ(stored.value(QStringLiteral("f99999")).toInteger(), (99999 + 1) % 20);

    const QCborMap after = read(nested.path()).data();
    ASSERT_EQ(after.size(), 2);
    const QCborMap m = after.value(QStringLiteral("m")).toMap();
    // The 100,000 g fields already include g5, so keep is the single extra one.
    ASSERT_EQ(m.size(), kFields + 1);
    // A field written again keeps its place; new ones follow in their order.
    const QStringList keys = {
        m.constBegin().key().toString(), (m.constBegin() + 1).key().toString(),
        (m.constBegin() + 2).key().toString(), (m.constEnd() - 1).key().toString()};
    EXPECT_EQ(keys, QStringList({"g5", "keep", "g0", "g99999"}));
    // g5 went from 99 to 7 with the update and to 8 with the merge, so 8 shows that the merge came
    // last.
    EXPECT_EQ(m.value(QStringLiteral("g5")).toInteger(), (5 + 3) % 20);
    EXPECT_EQ(m.value(QStringLiteral("g99999")).toInteger(), (99999 + 3) % 20);
}

TEST_F(DocumentDatabase, DocumentIdsOfUpTo1500BytesAreKept) {
    // Counted in UTF-8 bytes: "é" takes two.
    const QString ids[] = {QString(1500, QLatin1Char('a')), QString(750, QChar(0xe9))};
    for (const QString& id : ids) {
        const QString path = QStringLiteral("long/") + id;
        set(path, QCborMap{{"n", 1}});
        EXPECT_TRUE(read(path).exists()) << id.size();
        set(path + QStringLiteral("/events/e1"), QCborMap{{"n", 2}});
        // The long id must also work as the middle of a longer path, not just as its last name.
        EXPECT_EQ(test::await(db().collection(path + QStringLiteral("/events")).get()).size(), 1);
    }
}

TEST_F(DocumentDatabase, DocumentsSurviveReopeningTheStore) {
    set("quotes/q1", QCborMap{{"total", 1500.0}, {"at", cloud::Timestamp(7).toCbor()}});
    // A second plugin on the same folder reads what the first wrote.
    test::PrivilegedStore second;
    // The fixture's own store is still open here, so the committed data must be visible to a
    // second opener without the first having closed.
    cloud::FirebaseFirestore& other = second.db();
    EXPECT_TRUE(test::sameCbor(test::await(other.doc("quotes/q1").get()).data(),
                               QCborMap{{"total", 1500.0}, {"at", cloud::Timestamp(7).toCbor()}}));
}

}  // namespace
