/*
 * Checks how a stored CBOR map becomes a Customer: the texts are taken over, the country code is
 * trimmed and falls back to TR, and a value of another type raises TypeError. The maps are built
 * by hand in the tests, so nothing but the conversion itself takes part.
 */
#include <gtest/gtest.h>

#include "app/core/domain/customer.h"
#include "app/core/errors/app_errors.h"

using namespace dorvane::app;

namespace {

TEST(CustomerFromMapTest, ReadsTextsAndTheTrimmedCountryCode) {
    const Customer customer = Customer::fromMap("c1", QCborMap{{"organizationId", "o"},
                                                               {"name", "Acar"},
                                                               {"nameSearch", "acar"},
                                                               {"contactName", "Ayşe"},
                                                               {"email", "a@b.c"},
                                                               {"phone", "1"},
                                                               {"address", "X"},
                                                               {"countryCode", "  DE "},
                                                               {"notes", "N"},
                                                               {"deletedAt", QCborValue(nullptr)}});
    EXPECT_EQ(customer, (Customer{"c1", "o", "Acar", QString::fromUtf8("Ayşe"), "a@b.c", "1", "X",
                                  "DE", "N"}));
}

TEST(CustomerFromMapTest, CountryCodeDefaultsToTrWhenAbsentNullOrBlank) {
    // An undefined value stands for a missing key: the guard below skips the insert for it, while
    // null, blanks and the empty text are really stored.
    for (const QCborValue& country :
         {QCborValue(), QCborValue(nullptr), QCborValue("   "), QCborValue("")}) {
        QCborMap map{{"name", "A"}};
        if (!country.isUndefined())
            map.insert(QLatin1String("countryCode"), country);
        const Customer customer = Customer::fromMap("c", map);
        EXPECT_EQ(customer.countryCode, "TR");
        EXPECT_EQ(customer.email, "");
    }
}

TEST(CustomerFromMapTest, ValuesOfTheWrongKindFail) {
    for (const char* key : {"name", "email", "countryCode", "notes"}) {
        // The integer 42 is not turned into the text "42"; a default covers a missing or null
        // value, not one of another type.
        EXPECT_THROW(Customer::fromMap("c", QCborMap{{QLatin1String(key), 42}}), TypeError) << key;
    }
}

}  // namespace
