/*
 * Checks how a stored CBOR map becomes a ServiceForm. Its items are of the same type as a quote's
 * but are read more leniently: keys that a quote item must have get defaults here. Two free texts
 * also accept a dash or a foreign value as nothing typed, and a missing received amount is taken
 * from the total. Leniency ends at the service date, which must be present, and at values of the
 * wrong type elsewhere, which still throw.
 */
#include <gtest/gtest.h>

#include <QCborArray>

#include "app/core/domain/service_form.h"
#include "app/core/errors/app_errors.h"
#include "platform/cloud/timestamp.h"

using namespace dorvane::app;
using dorvane::cloud::Timestamp;

namespace {

const QDateTime kServiced = QDateTime(QDate(2025, 6, 2), QTime(14, 0), Qt::UTC);
// The em dash that stands for an empty entry in a stored form. Written as an escape, it cannot be
// mistaken for a hyphen or a shorter dash.
const QString kDash = QString::fromUtf16(u"\u2014");

// The amounts fit together: 2 x 5000 = 10000, plus 20 % tax of 2000, gives 12000. The received
// amount is 11000 on purpose different from the total, so reading the form shows that a stored
// received amount wins over the fallback to the total.
QCborMap formMap() {
    return QCborMap{{"organizationId", "o"},
                    {"number", "SRV-2025-00007"},
                    {"customerId", "c"},
                    {"customerName", "Acar"},
                    {"serviceDate", Timestamp::fromDateTime(kServiced).toCbor()},
                    {"title", "Kombi"},
                    {"technicianName", "Mehmet"},
                    {"equipment", "Kombi X"},
                    {"faultDescription", "Su kaçağı"},
                    {"workPerformed", "Conta değişti"},
                    {"items", QCborArray{QCborMap{{"id", "i1"},
                                                  {"name", "Conta"},
                                                  {"description", ""},
                                                  {"quantityMilli", 2000},
                                                  {"unit", "adet"},
                                                  {"unitPriceMinor", 5000},
                                                  {"discountType", "none"},
                                                  {"discountValue", 0},
                                                  {"taxBasisPoints", 2000}}}},
                    {"currency", "EUR"},
                    {"subtotalMinor", 10000},
                    {"discountMinor", 0},
                    {"taxMinor", 2000},
                    {"totalMinor", 12000},
                    {"receivedAmountMinor", 11000},
                    {"notes", "N"},
                    {"customerApprovalName", "Ali"},
                    {"status", "customerApproved"}};
}

TEST(ServiceFormFromMapTest, ReadsEveryStoredField) {
    const ServiceForm form = ServiceForm::fromMap("f1", formMap());
    ServiceForm expected;
    expected.id = "f1";
    expected.organizationId = "o";
    expected.number = "SRV-2025-00007";
    expected.customerId = "c";
    expected.customerName = "Acar";
    expected.serviceDate = kServiced.toLocalTime();
    expected.title = "Kombi";
    expected.technicianName = "Mehmet";
    expected.equipment = "Kombi X";
    expected.faultDescription = QString::fromUtf8("Su kaçağı");
    expected.workPerformed = QString::fromUtf8("Conta değişti");
    // Positional: id, name, description, quantity in thousandths, unit, unit price, discount type
    // and value, tax rate. A new field in the middle of QuoteItem would shift these values.
    expected.items = {
        QuoteItem{"i1", "Conta", "", 2000, "adet", 5000, DiscountType::none, 0, 2000}};
    expected.currency = "EUR";
    expected.totals = {10000, 0, 2000, 12000};
    expected.receivedAmountMinor = 11000;
    expected.notes = "N";
    expected.customerApprovalName = "Ali";
    expected.status = ServiceFormStatus::customerApproved;
    EXPECT_EQ(form, expected);
}

TEST(ServiceFormFromMapTest, DefaultsPlaceholdersAndTheReceivedAmount) {
    // Each map in this test carries the date, since a form without one cannot be read at all.
    const QCborValue date = Timestamp::fromDateTime(kServiced).toCbor();
    {
        const ServiceForm form = ServiceForm::fromMap("f", QCborMap{{"serviceDate", date}});
        EXPECT_EQ(form.currency, "TRY");
        EXPECT_EQ(form.status, ServiceFormStatus::draft);
        // With neither a received amount nor a total stored, the fallback ends at zero.
        EXPECT_EQ(form.receivedAmountMinor, 0);
        EXPECT_EQ(form.totals, QuoteTotals{});
        EXPECT_TRUE(form.items.isEmpty());
    }
    {
        // Without a received amount the stored total was received.
        const ServiceForm form =
            ServiceForm::fromMap("f", QCborMap{{"serviceDate", date},
                                               {"totalMinor", 12000},
                                               {"receivedAmountMinor", QCborValue(nullptr)}});
        // The key is there but null, which counts as absent. A stored number of the wrong type
        // does not reach this fallback: the double 1.0 throws in the last test.
        EXPECT_EQ(form.receivedAmountMinor, 12000);
    }
    // The placeholder and foreign values read as nothing typed.
    for (const QCborValue& value :
         {QCborValue(kDash), QCborValue(7), QCborValue(true), QCborValue(nullptr)}) {
        // The 7 and the true are swallowed here, whereas a number under equipment raises
        // TypeError. Moving either key to the strict reading would make forms that hold such
        // values unreadable.
        const ServiceForm form = ServiceForm::fromMap("f", QCborMap{{"serviceDate", date},
                                                                    {"technicianName", value},
                                                                    {"faultDescription", value}});
        EXPECT_EQ(form.technicianName, "");
        EXPECT_EQ(form.faultDescription, "");
    }
    // Only these two keys tolerate the placeholder; elsewhere it is text.
    EXPECT_EQ(
        ServiceForm::fromMap("f", QCborMap{{"serviceDate", date}, {"equipment", kDash}}).equipment,
        kDash);
}

TEST(ServiceFormFromMapTest, ItemsReadLeniently) {
    QCborMap map = formMap();
    map.insert(QLatin1String("items"), QCborArray{QCborMap{{"name", "Servis"}}});
    const ServiceForm form = ServiceForm::fromMap("f", map);
    ASSERT_EQ(form.items.size(), 1);
    // One unit at no price: the quantity defaults to 1000 thousandths, not to zero, and the unit
    // to "adet". In a quote the same item would throw for its missing id, unit, quantity and
    // price.
    EXPECT_EQ(form.items.front(),
              (QuoteItem{"", "Servis", "", 1000, "adet", 0, DiscountType::none, 0, 0}));
}

TEST(ServiceFormFromMapTest, UnreadableDocumentsFail) {
    struct Case {
        const char* name;
        const char* key;
        QCborValue value;  // undefined: the key is removed
        bool argument;
    };
    // The items here hold a single key each. Since missing item keys are filled with defaults, the
    // failure can only come from the value that is given, such as the discount "bogus" or the
    // quantity 1.5.
    const Case cases[] = {
        {"no service date", "serviceDate", QCborValue(), false},
        {"null service date", "serviceDate", QCborValue(nullptr), false},
        {"service date as text", "serviceDate", "2025-06-02", false},
        {"unknown status", "status", "done", true},
        {"number where text belongs", "equipment", 3, false},
        {"double total", "totalMinor", 12000.0, false},
        {"double received amount", "receivedAmountMinor", 1.0, false},
        {"item that is not a map", "items", QCborArray{1}, false},
        {"item with an unknown discount", "items", QCborArray{QCborMap{{"discountType", "bogus"}}},
         true},
        {"item with a double quantity", "items", QCborArray{QCborMap{{"quantityMilli", 1.5}}},
         false},
        {"item with a number as name", "items", QCborArray{QCborMap{{"name", 1}}}, false},
    };
    for (const auto& c : cases) {
        QCborMap map = formMap();
        // An undefined value cannot be told from a missing key by the reader's defaults, so the
        // case removes the key instead of storing undefined.
        if (c.value.isUndefined()) {
            map.remove(QLatin1String(c.key));
        } else {
            map.insert(QLatin1String(c.key), c.value);
        }
        // Text that names no known status or discount is an ArgumentError; a missing date or a
        // value of the wrong type is a TypeError.
        if (c.argument) {
            EXPECT_THROW(ServiceForm::fromMap("f", map), ArgumentError) << c.name;
        } else {
            EXPECT_THROW(ServiceForm::fromMap("f", map), TypeError) << c.name;
        }
    }
}

}  // namespace
