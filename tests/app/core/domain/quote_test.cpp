/*
 * Checks how a stored CBOR map becomes a Quote with its items, and that new item ids are version 4
 * UUIDs. The tests start from one complete, valid document and change a single thing in it, so a
 * failure points at that change. Reading is strict: absent texts, amounts and status have
 * defaults, but both dates and an item's id, name, unit, quantity and price must be there. A value
 * of the wrong type raises TypeError, while a text that names no known status or discount raises
 * ArgumentError.
 */
#include <gtest/gtest.h>

#include <QCborArray>
#include <QRegularExpression>

#include "app/core/domain/quote.h"
#include "app/core/errors/app_errors.h"
#include "platform/cloud/timestamp.h"

using namespace dorvane::app;
using dorvane::cloud::Timestamp;

namespace {

const QDateTime kIssued = QDateTime(QDate(2025, 3, 14), QTime(9, 30), Qt::UTC);
const QDateTime kValid = QDateTime(QDate(2025, 3, 28), QTime(9, 30), Qt::UTC);

// Quantities are in thousandths and rates in hundredths of a percent. The totals in quoteMap()
// follow from this item: 2.5 x 1999 = 4997.5, rounded to 4998; 12.5 % of that is 624.75, so 625
// off; 20 % tax on the remaining 4373 is 874.6, so 875; and 4373 + 875 = 5248. Change a number
// here and the stored totals no longer match the item.
QCborMap itemMap() {
    return QCborMap{{"id", "1b4e28ba-2fa1-4d3b-9c5e-2f0e1a7c6d11"},
                    {"name", "Boya"},
                    {"description", "İç cephe"},
                    {"quantityMilli", 2500},
                    {"unit", "m²"},
                    {"unitPriceMinor", 1999},
                    {"discountType", "percentage"},
                    {"discountValue", 1250},
                    {"taxBasisPoints", 2000}};
}

// A complete document, which the failure cases also start from. It carries keys that no
// expectation looks at, such as revision and createdBy, so reading has to get along with them.
QCborMap quoteMap() {
    return QCborMap{{"organizationId", "org1"},
                    {"number", "QT-2025-00042"},
                    {"customerId", "cus1"},
                    {"customerName", "Acar Ltd"},
                    {"title", "Boya işi"},
                    {"currency", "TRY"},
                    {"issueDate", Timestamp::fromDateTime(kIssued).toCbor()},
                    {"validUntil", Timestamp::fromDateTime(kValid).toCbor()},
                    {"status", "accepted"},
                    {"items", QCborArray{itemMap()}},
                    {"subtotalMinor", 4998},
                    {"discountMinor", 625},
                    {"taxMinor", 875},
                    {"totalMinor", 5248},
                    {"notes", "Not"},
                    {"paymentTerms", "Peşin"},
                    {"revision", 3},
                    {"deletedAt", QCborValue(nullptr)},
                    {"createdBy", "user1"}};
}

TEST(QuoteFromMapTest, ReadsEveryStoredField) {
    const Quote quote = Quote::fromMap("q1", quoteMap());
    EXPECT_EQ(quote.id, "q1");
    EXPECT_EQ(quote.organizationId, "org1");
    EXPECT_EQ(quote.number, "QT-2025-00042");
    EXPECT_EQ(quote.customerId, "cus1");
    EXPECT_EQ(quote.customerName, "Acar Ltd");
    EXPECT_EQ(quote.title, QString::fromUtf8("Boya işi"));
    EXPECT_EQ(quote.currency, "TRY");
    EXPECT_EQ(quote.issueDate, kIssued);
    // QDateTime compares moments, not time zones, so the equality with the UTC constant above
    // would hold for a UTC result too. The conversion to local time needs this check of its own.
    EXPECT_EQ(quote.issueDate.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(quote.validUntil, kValid);
    EXPECT_EQ(quote.status, QuoteStatus::accepted);
    // Fatal on purpose: front() on an empty list is undefined, so the test must stop here if the
    // item was not read.
    ASSERT_EQ(quote.items.size(), 1);
    const QuoteItem& item = quote.items.front();
    EXPECT_EQ(item.id, "1b4e28ba-2fa1-4d3b-9c5e-2f0e1a7c6d11");
    EXPECT_EQ(item.name, "Boya");
    EXPECT_EQ(item.description, QString::fromUtf8("İç cephe"));
    EXPECT_EQ(item.quantityMilli, 2500);
    EXPECT_EQ(item.unit, QString::fromUtf8("m²"));
    EXPECT_EQ(item.unitPriceMinor, 1999);
    EXPECT_EQ(item.discountType, DiscountType::percentage);
    EXPECT_EQ(item.discountValue, 1250);
    EXPECT_EQ(item.taxBasisPoints, 2000);
    // The stored totals, not recomputed.
    EXPECT_EQ(quote.totals, (QuoteTotals{4998, 625, 875, 5248}));
    EXPECT_EQ(quote.notes, "Not");
    EXPECT_EQ(quote.paymentTerms, QString::fromUtf8("Peşin"));
}

TEST(QuoteFromMapTest, AbsentOrNullValuesReadAsTheirDefaults) {
    // The dates have no default, so even the emptiest readable document carries them; without them
    // fromMap would throw before any default could be seen.
    const QCborMap dates{{"issueDate", Timestamp::fromDateTime(kIssued).toCbor()},
                         {"validUntil", Timestamp::fromDateTime(kValid).toCbor()}};
    QCborMap nulls = dates;
    for (const char* key : {"organizationId", "number", "customerId", "customerName", "title",
                            "currency", "status", "items", "subtotalMinor", "discountMinor",
                            "taxMinor", "totalMinor", "notes", "paymentTerms"}) {
        nulls.insert(QLatin1String(key), QCborValue(nullptr));
    }
    for (const QCborMap& map : {dates, nulls}) {
        const Quote quote = Quote::fromMap("q2", map);
        Quote expected;
        expected.id = "q2";
        expected.currency = "USD";
        expected.issueDate = kIssued.toLocalTime();
        expected.validUntil = kValid.toLocalTime();
        EXPECT_EQ(quote, expected);
        // The comparison above only says that the status equals that of a newly made Quote; this
        // pins it to draft.
        EXPECT_EQ(quote.status, QuoteStatus::draft);
        EXPECT_TRUE(quote.items.isEmpty());
    }
}

TEST(QuoteFromMapTest, AnItemWithoutOptionalKeysHasNoDiscountAndNoTax) {
    QCborMap map = quoteMap();
    map.insert(QLatin1String("items"), QCborArray{QCborMap{{"id", "a"},
                                                           {"name", "Kablo"},
                                                           {"quantityMilli", 1000},
                                                           {"unit", "m"},
                                                           {"unitPriceMinor", 500}}});
    // Taken by value because the Quote is a temporary that ends with this statement; a reference
    // to its item would dangle in the checks below.
    const QuoteItem item = Quote::fromMap("q", map).items.front();
    EXPECT_EQ(item.description, "");
    EXPECT_EQ(item.discountType, DiscountType::none);
    EXPECT_EQ(item.discountValue, 0);
    EXPECT_EQ(item.taxBasisPoints, 0);
}

TEST(QuoteFromMapTest, ValuesOfTheWrongKindFail) {
    struct Case {
        const char* name;
        std::function<void(QCborMap&)> change;
        bool argument;  // ArgumentError rather than TypeError
    };
    // Returns a change that replaces the whole list with one item, valid but for the given key; an
    // undefined value removes the key. The returned lambda outlives this call, so key and value
    // are captured by copy.
    auto setItem = [](const char* key, QCborValue value) {
        return [key, value](QCborMap& map) {
            QCborMap item = itemMap();
            if (value.isUndefined()) {
                item.remove(QLatin1String(key));
            } else {
                item.insert(QLatin1String(key), value);
            }
            map.insert(QLatin1String("items"), QCborArray{item});
        };
    };
    // The same for a key of the quote itself, leaving the items as they are.
    auto set = [](const char* key, QCborValue value) {
        return [key, value](QCborMap& map) {
            if (value.isUndefined()) {
                map.remove(QLatin1String(key));
            } else {
                map.insert(QLatin1String(key), value);
            }
        };
    };
    // The last column follows the kind of mistake, not the field: status "archived" is text and so
    // of the right type, but names no status, hence ArgumentError, while status 1 already fails on
    // its type. Case matters, as "DRAFT" is unknown too.
    const Case cases[] = {
        {"number where text belongs", set("title", 7), false},
        {"double where an integer belongs", set("totalMinor", 5248.0), false},
        {"text where an integer belongs", set("taxMinor", "875"), false},
        {"missing issue date", set("issueDate", QCborValue()), false},
        {"null valid-until date", set("validUntil", QCborValue(nullptr)), false},
        {"date stored as text", set("issueDate", "2025-03-14"), false},
        {"unknown status", set("status", "archived"), true},
        {"status in capitals", set("status", "DRAFT"), true},
        {"status as a number", set("status", 1), false},
        {"items not a list", set("items", QCborMap{}), false},
        {"item not a map", set("items", QCborArray{"x"}), false},
        {"item with a number key", set("items", QCborArray{QCborMap{{1, "x"}}}), false},
        {"item without id", setItem("id", QCborValue()), false},
        {"item without name", setItem("name", QCborValue()), false},
        {"item without unit", setItem("unit", QCborValue()), false},
        {"item without quantity", setItem("quantityMilli", QCborValue()), false},
        {"item with a double quantity", setItem("quantityMilli", 2.5), false},
        {"item without price", setItem("unitPriceMinor", QCborValue()), false},
        {"item with a double tax rate", setItem("taxBasisPoints", 2000.0), false},
        {"item with an unknown discount", setItem("discountType", "amount"), true},
    };
    for (const auto& c : cases) {
        // A fresh document for each case, so that one change cannot cause the failure expected of
        // the next.
        QCborMap map = quoteMap();
        c.change(map);
        if (c.argument) {
            EXPECT_THROW(Quote::fromMap("q", map), ArgumentError) << c.name;
        } else {
            EXPECT_THROW(Quote::fromMap("q", map), TypeError) << c.name;
        }
    }
}

TEST(QuoteItemTest, NewIdsAreDistinctVersion4Uuids) {
    // The third group must start with the version digit 4 and the fourth with 8, 9, a or b, the
    // UUID variant. The anchors also rule out surrounding braces, and capital letters do not
    // match.
    static const QRegularExpression v4(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const QString a = QuoteItem::newId();
    const QString b = QuoteItem::newId();
    EXPECT_TRUE(v4.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

}  // namespace
