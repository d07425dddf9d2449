// Queries against the real store through the real messenger: equality
// filters (null matches a stored null only), ordering across types, documents
// without the ordered field left out, ties and unordered results by id, limit
// after filter and order.

#include <limits>

#include "tests/plugins/cloud_firestore/firestore_fixture.h"

using namespace dorvane;
using cloud::Query;

namespace {

using Docs = QList<std::pair<QString, QCborMap>>;
using QueryOf = std::function<Query(const Query&)>;

struct QueryCase {
    const char* name;
    Docs docs;  // stored in the collection "items"
    QueryOf query;
    // Compared as a list, so a wrong order fails just as a wrong id does. An empty list means that
    // nothing matches, and it also switches off the second round of writes, since twice zero would
    // prove nothing.
    QStringList expected;  // ids, in order
};

QCborMap field(const QString& key, const QCborValue& value) {
    return QCborMap{{key, value}};
}

// One document per value, named so that the expected order reads well.
Docs valued(const QList<std::pair<QString, QCborValue>>& values) {
    Docs docs;
    for (const auto& [id, value] : values)
        docs.append({id, field(QStringLiteral("v"), value)});
    return docs;
}

// Ascending: the second argument of orderBy is left out here and given as true by the cases that
// sort in descending order.
Query byV(const Query& q) {
    return q.orderBy(QStringLiteral("v"));
}

// Stored out of order, with ids that mostly follow the expected ranking. f_ts (5) and g_ts (-5)
// are the exception: by id f_ts comes first, by value g_ts does, so a store that merely returned
// the documents by id would fail.
const QList<std::pair<QString, QCborValue>> kAcrossTypes = {
    {"m_map", QCborMap{{"a", 1}}},
    {"f_ts", cloud::Timestamp(5).toCbor()},
    {"a_null", QCborValue(nullptr)},
    {"k_list", QCborArray{1, 2}},
    {"h_text", "Zeta"},
    {"b_false", false},
    {"j_bytes", QByteArray("\x00\x01", 2)},
    {"e_big", 1e300},
    {"c_true", true},
    {"d_negative", -7},
    {"i_text", "alpha"},
    {"g_ts", cloud::Timestamp(-5).toCbor()},
};

// Rows that use kAcrossTypes copy it while this array is initialised, so that list has to stay
// above it. Ties go by ascending id even when the order is descending: b = 1.0, c = 1, a = 1 and d
// = 0 give a, b, c and then d. Strings are judged by their first differing byte: Z is 5A, a is 61,
// Ö starts with C3, İ is C4 B0 and ı is C4 B1; "Zet" precedes "Zeta" as its prefix.
const QueryCase kCases[] = {
    {"NullFilterMatchesStoredNullOnly",
     {{"stored_null", QCborMap{{"org", "o"}, {"deletedAt", nullptr}}},
      {"missing", QCborMap{{"org", "o"}}},
      {"deleted", QCborMap{{"org", "o"}, {"deletedAt", cloud::Timestamp(1).toCbor()}}}},
     [](const Query& q) { return q.where("deletedAt", QCborValue(nullptr)); },
     {"stored_null"}},
    {"OrderLeavesOutDocumentsWithoutTheField",
     {{"one", field("n", 1)},
      {"none", field("other", 1)},
      {"zero", field("n", 0)},
      {"null", field("n", nullptr)}},
     [](const Query& q) { return q.orderBy("n"); },
     {"null", "zero", "one"}},
    {"ValuesOrderAcrossTypes",
     valued(kAcrossTypes),
     byV,
     // null < booleans < numbers < timestamps < strings (UTF-8 bytes) < bytes < lists < maps
     {"a_null", "b_false", "c_true", "d_negative", "e_big", "g_ts", "f_ts", "h_text", "i_text",
      "j_bytes", "k_list", "m_map"}},
    {"DescendingReversesTheTypeOrder",
     valued(kAcrossTypes),
     [](const Query& q) { return q.orderBy("v", true); },
     {"m_map", "k_list", "j_bytes", "i_text", "h_text", "f_ts", "g_ts", "e_big", "d_negative",
      "c_true", "b_false", "a_null"}},
    {"IntegersAndDoublesCompareByValue",
     valued({{"c", 2},
             {"a", 0.5},
             {"d", 2.5},
             {"b", 1},
             {"e", 9007199254740993LL},
             {"f", 1e19},
             {"z", -1e-300},
             {"d9", 9007199254740992.0},
             {"y", std::numeric_limits<qint64>::min()}}),
     byV,
     // 2^53 as a double sorts just below 2^53 + 1 as an integer, which no double can hold.
     {"y", "z", "a", "b", "c", "d", "d9", "e", "f"}},
    {"EqualNumbersTieByIdWhateverTheirType",
     valued({{"b", 1.0}, {"c", 1}, {"a", 1}, {"d", 0}}),
     [](const Query& q) { return q.orderBy("v", true); },
     {"a", "b", "c", "d"}},
    {"StringsCompareByUtf8Bytes",
     valued({{"dotted_capital_i", "İz"},
             {"lower", "alpha"},
             {"upper", "Zeta"},
             {"o_umlaut", "Ölçer"},
             {"dotless_i", "ıs"},
             {"prefix", "Zet"}}),
     byV,
     {"prefix", "upper", "lower", "o_umlaut", "dotted_capital_i", "dotless_i"}},
    {"ListsCompareElementByElement",
     valued({{"c", QCborArray{1, 3}},
             {"a", QCborArray{}},
             {"b", QCborArray{1}},
             {"d", QCborArray{2}}}),
     byV,
     {"a", "b", "c", "d"}},
    {"EqualityMatchesNumbersByValue",
     valued({{"int", 1}, {"double", 1.0}, {"other", 2}, {"text", "1"}}),
     [](const Query& q) { return q.where("v", 1); },
     {"double", "int"}},
    {"EqualityOnMapsIgnoresKeyOrder",
     valued({{"ab", QCborMap{{"a", 1}, {"b", 2}}},
             {"ba", QCborMap{{"b", 2}, {"a", 1}}},
             {"a", QCborMap{{"a", 1}}}}),
     [](const Query& q) {
         // The filter lists a before b, while the document "ba" was stored with b first, and both
         // must match. The document "a" has one of the two pairs and is left out, so a partial
         // match does not count.
         return q.where("v", QCborMap{{"a", 1}, {"b", 2}});
     },
     {"ab", "ba"}},
    {"UnorderedResultsComeByIdAscending",
     {{"b", field("org", "o")},
      {"C", field("org", "o")},
      {"a", field("org", "o")},
      {"x", field("org", "p")}},
     [](const Query& q) { return q.where("org", "o"); },
     {"C", "a", "b"}},
    {"NoFilterNoOrderListsAllById",
     {{"b", field("n", 1)}, {"a", QCborMap()}, {"c", field("n", 2)}},
     [](const Query& q) { return q; },
     {"a", "b", "c"}},
    {"LimitAppliesAfterFilterAndOrder",
     {{"o1", QCborMap{{"org", "o"}, {"n", 1}}},
      {"o5", QCborMap{{"org", "o"}, {"n", 5}}},
      {"p9", QCborMap{{"org", "p"}, {"n", 9}}},
      {"o3", QCborMap{{"org", "o"}, {"n", 3}}},
      {"o4", QCborMap{{"org", "o"}, {"n", 4}}}},
     [](const Query& q) { return q.where("org", "o").orderBy("n", true).limit(2); },
     {"o5", "o4"}},
    {"TheRepositoriesShape",
     {{"new", QCborMap{{"organizationId", "org1"},
                       {"deletedAt", nullptr},
                       {"issueDate", cloud::Timestamp(30).toCbor()}}},
      {"old", QCborMap{{"organizationId", "org1"},
                       {"deletedAt", nullptr},
                       {"issueDate", cloud::Timestamp(10).toCbor()}}},
      {"gone", QCborMap{{"organizationId", "org1"},
                        {"deletedAt", cloud::Timestamp(5).toCbor()},
                        {"issueDate", cloud::Timestamp(40).toCbor()}}},
      {"legacy",
       QCborMap{{"organizationId", "org1"}, {"issueDate", cloud::Timestamp(50).toCbor()}}},
      {"undated", QCborMap{{"organizationId", "org1"}, {"deletedAt", nullptr}}},
      {"foreign", QCborMap{{"organizationId", "org2"},
                           {"deletedAt", nullptr},
                           {"issueDate", cloud::Timestamp(60).toCbor()}}},
      {"mid", QCborMap{{"organizationId", "org1"},
                       {"deletedAt", nullptr},
                       {"issueDate", cloud::Timestamp(20).toCbor()}}}},
     [](const Query& q) {
         // Traced: foreign fails the first filter; gone has a timestamp in deletedAt and legacy
         // has no deletedAt, so both fail the second; undated has no issueDate and drops out of
         // the order. That leaves new (30), mid (20) and old (10), and the limit of 2 cuts off
         // old.
         return q.where("organizationId", "org1")
             .where("deletedAt", QCborValue(nullptr))
             .orderBy("issueDate", true)
             .limit(2);
     },
     {"new", "mid"}},
    {"NestedFieldPaths",
     {{"a", field("totals", QCborMap{{"total", 5}})},
      {"b", field("totals", QCborMap{{"total", 2}})},
      {"c", field("totals", 7)}},
     [](const Query& q) { return q.orderBy("totals.total"); },
     {"b", "a"}},
    {"ContradictoryFiltersMatchNothing",
     {{"a", field("n", 1)}},
     [](const Query& q) { return q.where("n", 1).where("n", 2); },
     {}},
};

// Each row becomes a test of its own with a new fixture, so a failing row does not stop the
// others.
class QuerySemantics : public test::FirestoreTest,
                       public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QuerySemantics, ReturnsTheExpectedDocumentsInOrder) {
    const QueryCase& c = GetParam();
    for (const auto& [id, data] : c.docs)
        set(QStringLiteral("items/") + id, data);
    const Query query = c.query(db().collection(QStringLiteral("items")));

    const cloud::QuerySnapshot once = test::await(query.get());
    EXPECT_EQ(ids(once), c.expected);
    // Each result carries its document's data.
    for (const auto& doc : once.docs()) {
        const auto stored = std::find_if(c.docs.begin(), c.docs.end(),
                                         [&](const auto& d) { return d.first == doc.id(); });
        // Fatal, as the next line dereferences the iterator: an id the row does not have would
        // leave it at the end.
        ASSERT_NE(stored, c.docs.end());
        EXPECT_TRUE(test::sameCbor(doc.data(), stored->second)) << doc.id().toStdString();
        EXPECT_EQ(doc.reference().path(), QStringLiteral("items/") + doc.id());
    }

    // A live query's first snapshot is the same result.
    std::optional<cloud::QuerySnapshot> live;
    // The listener writes to `live` by reference, so `live` is declared first and destroyed after
    // the subscription. Nothing is stored between the read above and the check of these ids, so
    // the two answers must agree.
    platform::Subscription subscription =
        query.snapshots().listen([&](const cloud::QuerySnapshot& s) { live = s; });
    ASSERT_TRUE(test::waitUntil([&] { return live.has_value(); }));
    EXPECT_EQ(ids(*live), c.expected);

    // The index made by the first query is kept by later writes: adding the
    // cases' documents again under new ids doubles what the query finds.
    if (!c.expected.isEmpty() && query.toCbor().value(QStringLiteral("limit")).isUndefined()) {
        // Rows with a limit do not get here: LimitAppliesAfterFilterAndOrder would still find 2
        // documents, not 4. The suffix makes the copies new documents and not rewrites of the
        // first ones.
        for (const auto& [id, data] : c.docs)
            set(QStringLiteral("items/") + id + QStringLiteral("_2"), data);
        // Only the number is checked. StringsCompareByUtf8Bytes goes from 6 to 12, and
        // NullFilterMatchesStoredNullOnly from 1 to 2, as the copies that do not match stay out.
        EXPECT_EQ(test::await(query.get()).size(), 2 * c.expected.size());
    }
}

// The names end up in the test's full name, where GoogleTest takes only letters, digits and
// underscores and refuses duplicates, so a new row needs a name of that kind that no other row
// has.
INSTANTIATE_TEST_SUITE_P(Cases, QuerySemantics, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
