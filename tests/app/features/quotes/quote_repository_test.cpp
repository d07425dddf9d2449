/*
 * Runs QuoteRepository against a test document store and checks the stored documents themselves,
 * not only what the calls return. A quote is followed from taking its number, through create,
 * update, status change and soft deletion, to the live list that watchRecent streams. The
 * fixture's store, clock and repository are shared by the tests and helpers. Faults injected on
 * commits delay or refuse a write, which shows what is written together and what is decided again.
 * An organisation's document must exist before a number is taken from it, while create works
 * without one.
 */
#include <gtest/gtest.h>

#include <QCborArray>
#include <QElapsedTimer>
#include <QTest>

#include "app/core/errors/app_errors.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/domain/quote_detail_rules.h"
#include "tests/support/document_store.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using cloud::CloudException;
using cloud::Timestamp;

namespace {

using test::keysOf;

// Member order matters: repo is built from store.db(), so store has to be constructed first and
// destroyed last. The user also belongs to "missing", an organisation no test stores, so that
// numbering there meets an absent document and not a refused membership.
class QuoteRepositoryTest : public ::testing::Test {
protected:
    // A member of the organisations whose numbers and documents it writes.
    test::DocumentStore store{
        {.uid = "u1", .organizations = {"org1", "org2", "o", "plain", "case", "bad", "missing"}}};
    // Noon on 1 June is far from a year end, so tests that leave the clock alone get 2025 in their
    // numbers whatever the local time zone.
    QDateTime now = QDateTime(QDate(2025, 6, 1), QTime(12, 0));
    // The clock lambda captures the fixture and reads now at each call, so a test moves the
    // repository's time by assigning to now, without building a new repository.
    QuoteRepository repo{store.db(), [this] { return now; }};

    // Reads the quote's event subcollection through the store's privileged handle and not through
    // the client under test. The query sets no order, so a test that expects more than one event
    // must find it by its action, not by its position. A quote that was never written gives an
    // empty list.
    QList<QCborMap> events(const QString& quoteId) {
        QList<QCborMap> list;
        const auto snapshot =
            test::await(store.privileged()
                            .db()
                            .collection(QStringLiteral("quotes/%1/events").arg(quoteId))
                            .get());
        for (const auto& doc : snapshot.docs())
            list << doc.data();
        return list;
    }

    // Builds a draft without an id, since create returns the id. issueDay is added to 1 January
    // 2025, so the default 1 gives 2 January and a validity until 16 January. Larger values give
    // newer quotes, which the list test uses to fix the order.
    static Quote sample(const QString& org = QStringLiteral("org1"), int issueDay = 1) {
        Quote quote;
        quote.organizationId = org;
        quote.number = QStringLiteral("QT-2025-00001");
        quote.customerId = QStringLiteral("cus1");
        quote.customerName = QStringLiteral("Acar Ltd");
        quote.title = QStringLiteral("Boya");
        quote.currency = QStringLiteral("TRY");
        quote.issueDate = QDateTime(QDate(2025, 1, 1), QTime(10, 0)).addDays(issueDay);
        quote.validUntil = quote.issueDate.addDays(14);
        // Amounts are integers in small units: 2500 thousandths is 2.5 m2, the unit price is 1999
        // minor units, there is no discount, and 2000 basis points is 20 % tax.
        quote.items = {QuoteItem{QuoteItem::newId(), "Boya", "", 2500, "m2", 1999,
                                 DiscountType::none, 0, 2000}};
        // Totals are derived from the items, so a test that changes the items must calculate them
        // again or the quote contradicts itself.
        quote.totals = QuoteCalculator::calculate(quote.items);
        quote.notes = QStringLiteral("Not");
        quote.paymentTerms = QStringLiteral("Peşin");
        return quote;
    }
};

// An organisation with neither counter nor prefix starts at 1 with "QT". The stored counter is the
// next free number, not the last one used, so after the first allocation it reads 2.
TEST_F(QuoteRepositoryTest, NumbersFollowTheCounterPrefixAndYear) {
    store.put("organizations/plain", QCborMap{{"name", "A"}});
    EXPECT_EQ(test::await(repo.allocateNumber("plain")), "QT-2025-00001");
    EXPECT_EQ(store.read("organizations/plain").value(QStringLiteral("nextQuoteNumber")),
              QCborValue(2));
    EXPECT_TRUE(
        Timestamp::fromCbor(store.read("organizations/plain").value(QStringLiteral("updatedAt"))));
    EXPECT_EQ(test::await(repo.allocateNumber("plain")), "QT-2025-00002");

    // The sequence is padded to at least five digits but never cut: 42 becomes 00042 and 100000
    // keeps its six digits. An absent or null field falls back to its default, whereas an empty
    // prefix is a value of its own and leaves the number starting with the dash.
    const struct {
        const char* name;
        QCborMap organization;
        const char* expected;
        qint64 storedAfter;
    } cases[] = {
        {"large counter", QCborMap{{"nextQuoteNumber", 100000}, {"quotePrefix", "QT"}},
         "QT-2025-100000", 100001},
        {"own prefix", QCborMap{{"nextQuoteNumber", 42}, {"quotePrefix", "ACR"}}, "ACR-2025-00042",
         43},
        {"empty prefix stays empty", QCborMap{{"quotePrefix", ""}}, "-2025-00001", 2},
        {"null values",
         QCborMap{{"nextQuoteNumber", QCborValue(nullptr)}, {"quotePrefix", QCborValue(nullptr)}},
         "QT-2025-00001", 2},
    };
    for (const auto& c : cases) {
        // put replaces the whole document. The third case depends on it: it stores no counter and
        // expects 1, not the 43 left by the case before.
        store.put("organizations/case", c.organization);
        EXPECT_EQ(test::await(repo.allocateNumber("case")), c.expected) << c.name;
        EXPECT_EQ(store.read("organizations/case").value(QStringLiteral("nextQuoteNumber")),
                  QCborValue(c.storedAfter))
            << c.name;
    }
}

TEST_F(QuoteRepositoryTest, TheYearIsTheLocalYearWhenTheNumberIsTaken) {
    store.put("organizations/o", QCborMap{});
    // Taken a second before midnight on 31 December, written after it.
    now = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59));
    const QString number = test::await(repo.allocateNumber("o"));
    // Two seconds after 23:59:59 is 00:00:01 on 1 January 2026. The quote is now issued in 2026
    // but has to keep the 2025 number it was given, because create stores the number as passed in.
    now = now.addSecs(2);
    Quote quote = sample("o");
    quote.number = number;
    quote.issueDate = now;
    const QString id = test::await(repo.create(quote, "u1"));
    EXPECT_EQ(store.read("quotes/" + id).value(QStringLiteral("number")).toString(),
              "QT-2025-00001");
    // The sequence does not restart with the year: the prefix year moves to 2026 while the counter
    // goes on from 1 to 2.
    EXPECT_EQ(test::await(repo.allocateNumber("o")), "QT-2026-00002");

    // The local calendar decides, not UTC: 01:00 on 1 January at +03:00 is
    // still 31 December in UTC.
    now = QDateTime(QDate(2027, 1, 1), QTime(1, 0), Qt::OffsetFromUTC, 3 * 3600);
    EXPECT_EQ(test::await(repo.allocateNumber("o")), "QT-2027-00003");
}

// Covers an organisation without a document, which gives NullValueError, and fields of the wrong
// type, which give TypeError. In both cases nothing may be stored: a failed allocation must not
// create the organisation or use up a number.
TEST_F(QuoteRepositoryTest, NumberingFailuresWriteNothing) {
    EXPECT_THROW(test::await(repo.allocateNumber("missing")), NullValueError);
    EXPECT_FALSE(store.exists("organizations/missing"));

    // CBOR keeps integers and doubles apart, so 7.0 is refused although it is a whole number.
    // Nothing is converted: the text "7" is no counter, and the number 5 is no prefix.
    const std::pair<const char*, QCborMap> cases[] = {
        {"counter stored as a double", QCborMap{{"nextQuoteNumber", 7.0}, {"quotePrefix", "QT"}}},
        {"counter stored as text", QCborMap{{"nextQuoteNumber", "7"}, {"quotePrefix", "QT"}}},
        {"prefix stored as a number", QCborMap{{"nextQuoteNumber", 7}, {"quotePrefix", 5}}},
    };
    for (const auto& [name, organization] : cases) {
        store.put("organizations/bad", organization);
        EXPECT_THROW(test::await(repo.allocateNumber("bad")), TypeError) << name;
        // Comparing the whole map also shows that updatedAt was not added, so the type check comes
        // before any write.
        EXPECT_EQ(store.read("organizations/bad"), organization) << name;
    }
}

TEST_F(QuoteRepositoryTest, ConcurrentClientsGetDistinctNumbers) {
    store.put("organizations/o", QCborMap{{"nextQuoteNumber", 1}});
    // A second client with its own repository makes the transactions compete across connections as
    // well as within one repository.
    auto second = store.openClient();
    QuoteRepository other(second->db(), [this] { return now; });
    // All four transactions are under way before any of them commits.
    auto a1 = repo.allocateNumber("o");
    auto b1 = other.allocateNumber("o");
    auto a2 = repo.allocateNumber("o");
    auto b2 = other.allocateNumber("o");
    // A task can only be moved, not copied, so each one is handed over to await.
    QStringList numbers{test::await(std::move(a1)), test::await(std::move(b1)),
                        test::await(std::move(a2)), test::await(std::move(b2))};
    // Which caller gets which number is open. Only the set is fixed, four different numbers
    // without a gap, so the list is sorted before it is compared.
    numbers.sort();
    EXPECT_EQ(numbers,
              (QStringList{"QT-2025-00001", "QT-2025-00002", "QT-2025-00003", "QT-2025-00004"}));
    EXPECT_EQ(store.read("organizations/o").value(QStringLiteral("nextQuoteNumber")),
              QCborValue(5));
}

// allocateNumber commits the raised counter on its own, before create is called. A quote that then
// fails to be written leaves a gap in the sequence, which is accepted because handing the number
// out again could give two quotes the same one.
TEST_F(QuoteRepositoryTest, ANumberIsNotGivenBackWhenTheQuoteIsNotWritten) {
    store.put("organizations/o", QCborMap{});
    Quote quote = sample("o");
    quote.number = test::await(repo.allocateNumber("o"));
    // An injected fault is used up by one matching commit, so the create further down succeeds
    // without the faults being cleared.
    test::injectFirestoreFault(store.db().messenger(),
                               {.operation = "commit", .path = "quotes", .code = "unavailable"});
    EXPECT_EQ(test::cloudErrorCode(repo.create(quote, "u1")), "unavailable")
        << "create although the write failed";
    EXPECT_EQ(store.count("quotes"), 0);
    EXPECT_EQ(test::await(repo.allocateNumber("o")), "QT-2025-00002");

    // A soft-deleted quote keeps its number used too.
    quote.number = QStringLiteral("QT-2025-00002");
    test::await(repo.softDelete(test::await(repo.create(quote, "u1"))));
    EXPECT_EQ(test::await(repo.allocateNumber("o")), "QT-2025-00003");
}

// Both halves rest on create using a single commit. The first refuses that commit and expects
// nothing stored. The second lets one commit pass and has a refusal waiting for the next, which
// would hit an event written separately.
TEST_F(QuoteRepositoryTest, TheQuoteAndItsEventAreWrittenInOneCommitOrNotAtAll) {
    // A failing commit leaves no quote to be saved twice by a retry.
    test::injectFirestoreFault(store.db().messenger(),
                               {.operation = "commit", .path = "quotes", .code = "unavailable"});
    EXPECT_EQ(test::cloudErrorCode(repo.create(sample(), "u1")), "unavailable");
    EXPECT_EQ(store.count("quotes"), 0);

    // Of two commits the second would fail: there is no second one.
    test::injectFirestoreFault(
        store.db().messenger(),
        {.operation = "commit", .path = "quotes", .delay = std::chrono::milliseconds(1)});
    test::injectFirestoreFault(store.db().messenger(),
                               {.operation = "commit", .path = "quotes", .code = "unavailable"});
    const QString id = test::await(repo.create(sample(), "u1"));
    // The refusal was not used and would hit a later commit, so it is removed here.
    test::clearFirestoreFaults(store.db().messenger());
    EXPECT_EQ(store.count("quotes"), 1);
    const QList<QCborMap> log = events(id);
    ASSERT_EQ(log.size(), 1);
    // Server times of one commit are one instant.
    EXPECT_EQ(log[0].value(QStringLiteral("timestamp")),
              store.read("quotes/" + id).value(QStringLiteral("createdAt")));
}

// The key lists are compared in order, so adding, dropping or moving a field in the stored form
// fails this test and has to be a deliberate change.
TEST_F(QuoteRepositoryTest, CreateWritesTheDocumentInOrderThenItsEvent) {
    const Quote quote = sample();
    const QString id = test::await(repo.create(quote, "user1"));
    ASSERT_EQ(id.size(), 20);

    const QCborMap stored = store.read("quotes/" + id);
    EXPECT_EQ(
        keysOf(stored),
        (QStringList{"organizationId", "number",        "customerId", "customerName", "title",
                     "currency",       "issueDate",     "validUntil", "status",       "items",
                     "subtotalMinor",  "discountMinor", "taxMinor",   "totalMinor",   "notes",
                     "paymentTerms",   "revision",      "deletedAt",  "createdAt",    "updatedAt",
                     "createdBy"}));
    EXPECT_EQ(stored.value(QStringLiteral("status")), QCborValue("draft"));
    EXPECT_EQ(stored.value(QStringLiteral("issueDate")),
              Timestamp::fromDateTime(quote.issueDate).toCbor());
    EXPECT_EQ(stored.value(QStringLiteral("revision")), QCborValue(1));
    // The null has to be written and not left out: watchRecent filters on deletedAt being null,
    // and a document without the field does not match.
    EXPECT_TRUE(stored.value(QStringLiteral("deletedAt")).isNull());
    EXPECT_TRUE(Timestamp::fromCbor(stored.value(QStringLiteral("createdAt"))));
    EXPECT_EQ(stored.value(QStringLiteral("createdAt")), stored.value(QStringLiteral("updatedAt")));
    EXPECT_EQ(stored.value(QStringLiteral("createdBy")), QCborValue("user1"));
    const QCborMap item = stored.value(QStringLiteral("items")).toArray().at(0).toMap();
    EXPECT_EQ(keysOf(item),
              (QStringList{"id", "name", "description", "quantityMilli", "unit", "unitPriceMinor",
                           "discountType", "discountValue", "taxBasisPoints"}));
    EXPECT_EQ(item.value(QStringLiteral("discountType")), QCborValue("none"));

    // The id is not among the stored fields. It comes from the document's path, so it is set on
    // the expected quote and passed to fromMap separately.
    Quote expected = quote;
    expected.id = id;
    EXPECT_EQ(Quote::fromMap(id, stored), expected);

    const QList<QCborMap> log = events(id);
    ASSERT_EQ(log.size(), 1);
    // A creation event has no fromStatus, as there was no earlier status. Update and status events
    // carry both.
    EXPECT_EQ(keysOf(log[0]),
              (QStringList{"organizationId", "actorId", "action", "toStatus", "timestamp"}));
    EXPECT_EQ(log[0].value(QStringLiteral("action")), QCborValue("quote_created"));
    EXPECT_EQ(log[0].value(QStringLiteral("actorId")), QCborValue("user1"));
    EXPECT_EQ(log[0].value(QStringLiteral("toStatus")), QCborValue("draft"));
}

TEST_F(QuoteRepositoryTest, UpdateRewritesTheEditableFieldsAndRaisesTheRevision) {
    const Quote original = sample();
    const QString id = test::await(repo.create(original, "u1"));
    Quote changed = original;
    changed.id = id;
    changed.title = QStringLiteral("Boya ve badana");
    changed.items.append(QuoteItem{QuoteItem::newId(), "Badana", "", 1000, "adet", 50000,
                                   DiscountType::percentage, 1000, 2000});
    changed.totals = QuoteCalculator::calculate(changed.items);
    changed.validUntil = original.validUntil.addDays(7);
    // Fields an update never rewrites:
    changed.number = QStringLiteral("QT-9999-99999");
    changed.currency = QStringLiteral("EUR");
    changed.status = QuoteStatus::sent;
    changed.issueDate = original.issueDate.addDays(-3);

    // The same record is saved twice on purpose. Its content does not change between the calls,
    // yet the revision goes from 1 to 3, so each update raises the stored value and is logged even
    // when the fields are equal.
    test::await(repo.update(changed, "u2"));
    test::await(repo.update(changed, "u2"));
    const QCborMap stored = store.read("quotes/" + id);
    EXPECT_EQ(stored.value(QStringLiteral("revision")), QCborValue(3));
    const Quote reread = Quote::fromMap(id, stored);
    EXPECT_EQ(reread.title, changed.title);
    EXPECT_EQ(reread.items, changed.items);
    EXPECT_EQ(reread.totals, changed.totals);
    EXPECT_EQ(reread.validUntil, changed.validUntil);
    EXPECT_EQ(reread.number, original.number);
    EXPECT_EQ(reread.currency, original.currency);
    EXPECT_EQ(reread.status, QuoteStatus::draft);
    EXPECT_EQ(reread.issueDate, original.issueDate);
    EXPECT_EQ(stored.value(QStringLiteral("createdBy")), QCborValue("u1"));

    const QList<QCborMap> log = events(id);
    // One event from create and one from each of the two updates.
    ASSERT_EQ(log.size(), 3);
    int updates = 0;
    for (const QCborMap& event : log) {
        if (event.value(QStringLiteral("action")) != QCborValue("quote_updated"))
            continue;
        ++updates;
        EXPECT_EQ(keysOf(event), (QStringList{"organizationId", "actorId", "action", "fromStatus",
                                              "toStatus", "timestamp"}));
        // An update event takes both statuses from the record passed in. That record says sent, so
        // the event does too, although the stored quote is still a draft.
        EXPECT_EQ(event.value(QStringLiteral("fromStatus")), QCborValue("sent"));
        EXPECT_EQ(event.value(QStringLiteral("toStatus")), QCborValue("sent"));
        EXPECT_EQ(event.value(QStringLiteral("actorId")), QCborValue("u2"));
    }
    EXPECT_EQ(updates, 2);

    // A missing quote fails the whole batch: no stray event either.
    Quote missing = changed;
    missing.id = QStringLiteral("nope");
    EXPECT_EQ(test::cloudErrorCode(repo.update(missing, "u2")), "not-found")
        << "update of a missing quote";
    EXPECT_TRUE(events("nope").isEmpty());
}

TEST_F(QuoteRepositoryTest, UpdateStatusWritesOnlyARealChange) {
    Quote quote = sample();
    quote.id = test::await(repo.create(quote, "u1"));
    const QCborMap before = store.read("quotes/" + quote.id);

    // Setting the status the quote already has is a complete no-op: the document, updatedAt
    // included, stays equal and the log keeps only its creation event.
    test::await(repo.updateStatus(quote, QuoteStatus::draft, "u1"));
    EXPECT_EQ(store.read("quotes/" + quote.id), before);
    EXPECT_EQ(events(quote.id).size(), 1);

    test::await(repo.updateStatus(quote, QuoteStatus::sent, "u2"));
    const QCborMap after = store.read("quotes/" + quote.id);
    EXPECT_EQ(after.value(QStringLiteral("status")), QCborValue("sent"));
    EXPECT_NE(after.value(QStringLiteral("updatedAt")), before.value(QStringLiteral("updatedAt")));
    // The revision counts edits of the content. A status change moves updatedAt but leaves the
    // revision at 1.
    EXPECT_EQ(after.value(QStringLiteral("revision")), QCborValue(1));
    bool found = false;
    for (const QCborMap& event : events(quote.id)) {
        if (event.value(QStringLiteral("action")) != QCborValue("quote_sent"))
            continue;
        found = true;
        EXPECT_EQ(keysOf(event), (QStringList{"organizationId", "actorId", "action", "fromStatus",
                                              "toStatus", "timestamp"}));
        EXPECT_EQ(event.value(QStringLiteral("fromStatus")), QCborValue("draft"));
        EXPECT_EQ(event.value(QStringLiteral("toStatus")), QCborValue("sent"));
        EXPECT_EQ(event.value(QStringLiteral("actorId")), QCborValue("u2"));
    }
    EXPECT_TRUE(found);

    // The copy still says draft, so accepted would be a real change. The absent document has to
    // raise an error, and no event may be left under its path.
    Quote missing = quote;
    missing.id = QStringLiteral("nope");
    EXPECT_THROW(test::await(repo.updateStatus(missing, QuoteStatus::accepted, "u1")),
                 CloudException);
    EXPECT_TRUE(events("nope").isEmpty());
}

// updateStatus takes either a fixed status or a function from the stored status to the new one. In
// both forms the comparison and the event's fromStatus use what is stored at that moment, so a
// record read earlier cannot overwrite a decision made since.
TEST_F(QuoteRepositoryTest, AStatusChangeIsDecidedOnTheStoredStatusNotTheRecords) {
    // The e-mail rule: sent, except that an accepted quote stays accepted.
    const QuoteRepository::StatusChange afterSending = statusAfterSending;
    struct Case {
        const char* name;
        QuoteStatus storedMeanwhile;
        bool byRule;  // else straight to sent
        const char* storedAfter;
        const char* fromStatus;  // of the new event; none when nothing is written
    };
    const Case cases[] = {
        {"accepted meanwhile, e-mailed again", QuoteStatus::accepted, true, "accepted", nullptr},
        {"viewed meanwhile, e-mailed", QuoteStatus::viewed, true, "sent", "viewed"},
        {"sent meanwhile, set to sent", QuoteStatus::sent, false, "sent", nullptr},
        {"rejected meanwhile, set to sent", QuoteStatus::rejected, false, "sent", "rejected"},
    };
    for (const Case& c : cases) {
        // The record still says draft: it was read before another writer
        // stored the status.
        Quote quote = sample();
        quote.id = test::await(repo.create(quote, "u1"));
        // Writes the status straight into the store, past the repository, so no event is logged
        // and the record in hand stays at draft.
        store.merge("quotes/" + quote.id, QCborMap{{"status", quoteStatusName(c.storedMeanwhile)}});
        const QCborMap before = store.read("quotes/" + quote.id);
        if (c.byRule)
            test::await(repo.updateStatus(quote, afterSending, "u2"));
        else
            test::await(repo.updateStatus(quote, QuoteStatus::sent, "u2"));
        const QCborMap after = store.read("quotes/" + quote.id);
        EXPECT_EQ(after.value(QStringLiteral("status")), QCborValue(c.storedAfter)) << c.name;
        const QList<QCborMap> log = events(quote.id);
        if (!c.fromStatus) {
            EXPECT_EQ(after, before) << c.name;
            EXPECT_EQ(log.size(), 1) << c.name;  // the creation's
            continue;
        }
        ASSERT_EQ(log.size(), 2) << c.name;
        // The log holds the creation and the change in unknown order. If neither is a quote_sent
        // event, log[1] is taken and the action check below fails.
        const QCborMap event =
            log[0].value(QStringLiteral("action")) == QCborValue("quote_sent") ? log[0] : log[1];
        EXPECT_EQ(keysOf(event), (QStringList{"organizationId", "actorId", "action", "fromStatus",
                                              "toStatus", "timestamp"}))
            << c.name;
        EXPECT_EQ(event.value(QStringLiteral("action")), QCborValue("quote_sent")) << c.name;
        EXPECT_EQ(event.value(QStringLiteral("fromStatus")), QCborValue(c.fromStatus)) << c.name;
        EXPECT_EQ(event.value(QStringLiteral("toStatus")), QCborValue("sent")) << c.name;
        // The change and its event are one commit.
        EXPECT_EQ(event.value(QStringLiteral("timestamp")),
                  after.value(QStringLiteral("updatedAt")))
            << c.name;
    }
}

TEST_F(QuoteRepositoryTest, AStatusStoredBetweenTheReadAndTheWriteIsDecidedOnAgain) {
    Quote quote = sample();
    quote.id = test::await(repo.create(quote, "u1"));
    // The statuses the rule was asked about, in turn.
    std::vector<QuoteStatus> seen;
    // Records each status before passing it to the real rule, so the test sees how often the
    // decision was taken and on what. It holds a reference to seen, which outlives the awaited
    // task.
    const QuoteRepository::StatusChange afterSending = [&seen](QuoteStatus stored) {
        seen.push_back(stored);
        return statusAfterSending(stored);
    };
    // The send has read "draft" and is about to write "sent" when the
    // customer's approval is stored.
    test::injectFirestoreFault(
        store.db().messenger(),
        {.operation = "commit", .path = "quotes", .delay = std::chrono::milliseconds(400)});
    QCoro::Task<void> send = repo.updateStatus(quote, afterSending, "u1");
    QTest::qWait(150);
    store.merge("quotes/" + quote.id, QCborMap{{"status", "accepted"}});
    test::await(std::move(send));
    EXPECT_EQ(store.read("quotes/" + quote.id).value(QStringLiteral("status")).toString(),
              "accepted");
    EXPECT_EQ(events(quote.id).size(), 1);  // the creation's only
    // The write was tried on "draft", then decided again on "accepted".
    EXPECT_EQ(seen, (std::vector<QuoteStatus>{QuoteStatus::draft, QuoteStatus::accepted}));
}

// Days 1 to 52 make 52 live quotes, two more than the list shows. The quote of org2 is issued on
// day 60 and would come first if the organisation were not filtered.
TEST_F(QuoteRepositoryTest, WatchRecentListsTheNewestFiftyThatAreNotDeleted) {
    QStringList ids;  // by issue day 1..52
    for (int day = 1; day <= 52; ++day)
        ids << test::await(repo.create(sample("org1", day), "u1"));
    test::await(repo.create(sample("org2", 60), "u1"));
    // Another writer's document without "deletedAt" is not matched by the
    // null filter, however new it is.
    QCborMap foreign{
        {"organizationId", "org1"},
        {"issueDate", Timestamp::fromDateTime(QDateTime::currentDateTime()).toCbor()},
        {"validUntil", Timestamp::fromDateTime(QDateTime::currentDateTime()).toCbor()}};
    store.put("quotes/foreign", foreign);

    test::StreamRecorder<QList<Quote>> recorder(repo.watchRecent("org1"));
    const auto& first = recorder.next();
    ASSERT_TRUE(first.value) << first.error.toStdString();
    ASSERT_EQ(first.value->size(), 50);
    // ids is oldest first and the list newest first, so position 0 is ids[51] and position 49 is
    // ids[2]. ids[1] and ids[0] fall outside the fifty.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(first.value->at(i).id, ids[51 - i]) << i;

    test::await(repo.softDelete(ids[51]));
    const QCborMap deleted = store.read("quotes/" + ids[51]);
    EXPECT_TRUE(Timestamp::fromCbor(deleted.value(QStringLiteral("deletedAt"))));
    EXPECT_EQ(deleted.value(QStringLiteral("deletedAt")),
              deleted.value(QStringLiteral("updatedAt")));
    EXPECT_EQ(events(ids[51]).size(), 1);  // no event for the deletion
    // More than one snapshot may follow the deletion, so the test waits for the one where the
    // second newest quote has moved to the front.
    ASSERT_TRUE(recorder.waitForValue(
        [&](const QList<Quote>& list) { return list.front().id == ids[50]; }));
    const QList<Quote> second = *recorder.events.back().value;
    ASSERT_EQ(second.size(), 50);
    // The window is filled up again from below: without ids[51] it runs from ids[50] to ids[1].
    EXPECT_EQ(second.back().id, ids[1]);
}

// One document that cannot be parsed turns the whole snapshot into an error, not a shorter list.
// The stream itself must survive, so that the list recovers once the document is readable again.
TEST_F(QuoteRepositoryTest, AnUnreadableDocumentFailsOnlyItsSnapshot) {
    const QString id = test::await(repo.create(sample(), "u1"));
    test::StreamRecorder<QList<Quote>> recorder(repo.watchRecent("org1"));
    ASSERT_TRUE(recorder.next().value);

    QCborMap broken = store.read("quotes/" + id);
    // insert replaces the value of the existing key. "archived" is not a status the parser knows,
    // and the error text has to name it so that the cause can be found.
    broken.insert(QStringLiteral("status"), QStringLiteral("archived"));
    store.put("quotes/" + id, broken);
    const auto& error = recorder.next();
    EXPECT_TRUE(error.isError());
    EXPECT_TRUE(error.error.contains("archived")) << error.error.toStdString();

    broken.insert(QStringLiteral("status"), QStringLiteral("viewed"));
    store.put("quotes/" + id, broken);
    const auto& again = recorder.next();
    ASSERT_TRUE(again.value) << again.error.toStdString();
    ASSERT_EQ(again.value->size(), 1);
    EXPECT_EQ(again.value->front().status, QuoteStatus::viewed);
    EXPECT_FALSE(recorder.done);
}

}  // namespace
