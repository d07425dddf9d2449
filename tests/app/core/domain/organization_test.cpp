/*
 * Checks how stored CBOR maps become an Organization and a RegistrationProfile. Both conversions
 * follow one pattern: a key that is present is read strictly by type, and an absent or null key
 * gives a default. The defaults are part of the stored format's meaning, because older or partial
 * documents are read through them, and the two types do not share them: an Organization falls back
 * to US and USD, a RegistrationProfile to TR and TRY.
 */
#include <gtest/gtest.h>

#include "app/core/domain/organization.h"
#include "app/core/domain/registration_profile.h"
#include "app/core/errors/app_errors.h"

using namespace dorvane::app;

namespace {

TEST(OrganizationFromMapTest, ReadsEveryStoredField) {
    // Where a field has a default, the stored value differs from it, so a key that was not read
    // would show up: 30 days against 14, 1000 basis points against 2000, false against true, and
    // an empty prefix against DNV. The number under nextQuoteNumber has no counterpart set in the
    // expected object.
    const QCborMap map{{"name", "Acar Tesisat"},
                       {"ownerId", "u1"},
                       {"contactName", "Ayşe Acar"},
                       {"phone", "+90 555"},
                       {"address", "İzmir"},
                       {"countryCode", " tr "},
                       {"currency", "TRY"},
                       {"quotePrefix", ""},
                       {"defaultValidityDays", 30},
                       {"defaultTaxBasisPoints", 1000},
                       {"defaultNotes", "Notlar"},
                       {"defaultPaymentTerms", "Peşin"},
                       {"pdfTemplate", "plumber"},
                       {"logoUrl", "data:image/png;base64,AAAA"},
                       {"signatureUrl", "https://files/sig.png"},
                       {"emailNotifications", false},
                       {"reminderNotifications", false},
                       {"nextQuoteNumber", 12}};
    const Organization org = Organization::fromMap("org1", map);
    Organization expected;
    expected.id = "org1";
    expected.name = "Acar Tesisat";
    expected.ownerId = "u1";
    expected.currency = "TRY";
    expected.countryCode = " tr ";  // as stored; callers normalise it
    expected.contactName = QString::fromUtf8("Ayşe Acar");
    expected.phone = "+90 555";
    expected.address = QString::fromUtf8("İzmir");
    expected.quotePrefix = "";  // an empty prefix stays empty
    expected.defaultValidityDays = 30;
    expected.defaultTaxBasisPoints = 1000;
    expected.defaultNotes = "Notlar";
    expected.defaultPaymentTerms = QString::fromUtf8("Peşin");
    expected.pdfTemplate = "plumber";
    expected.logoUrl = "data:image/png;base64,AAAA";
    expected.signatureUrl = "https://files/sig.png";
    expected.emailNotifications = false;
    expected.reminderNotifications = false;
    EXPECT_EQ(org, expected);
}

TEST(OrganizationFromMapTest, AbsentOrNullValuesReadAsTheReadingDefaults) {
    QCborMap nulls;
    for (const char* key :
         {"name", "ownerId", "currency", "countryCode", "contactName", "phone", "address",
          "quotePrefix", "defaultValidityDays", "defaultTaxBasisPoints", "defaultNotes",
          "defaultPaymentTerms", "pdfTemplate", "logoUrl", "signatureUrl", "emailNotifications",
          "reminderNotifications"}) {
        // An explicit null is a different map from one without the key, so both forms go through
        // the same expectations below. Keys without an expectation of their own, such as ownerId,
        // still have to be accepted as null without a throw.
        nulls.insert(QLatin1String(key), QCborValue(nullptr));
    }
    for (const QCborMap& map : {QCborMap(), nulls}) {
        const Organization org = Organization::fromMap("o", map);
        EXPECT_EQ(org.name, "");
        EXPECT_EQ(org.currency, "USD");
        EXPECT_EQ(org.countryCode, "US");
        EXPECT_EQ(org.quotePrefix, "DNV");
        EXPECT_EQ(org.defaultValidityDays, 14);
        EXPECT_EQ(org.defaultTaxBasisPoints, 2000);
        EXPECT_EQ(org.pdfTemplate, "signature");
        EXPECT_EQ(org.logoUrl, "");
        EXPECT_TRUE(org.emailNotifications);
        EXPECT_TRUE(org.reminderNotifications);
    }
}

TEST(OrganizationFromMapTest, ValuesOfTheWrongKindFail) {
    // Near misses rather than plain nonsense: the text "14" is not parsed, the double 2000.0 is
    // refused although it is a whole number, since CBOR keeps doubles apart from integers, and 1
    // does not count as true.
    const std::pair<const char*, QCborValue> cases[] = {
        {"name", 5},
        {"quotePrefix", true},
        {"defaultValidityDays", "14"},
        {"defaultTaxBasisPoints", 2000.0},
        {"emailNotifications", "yes"},
        {"reminderNotifications", 1},
    };
    for (const auto& [key, value] : cases) {
        EXPECT_THROW(Organization::fromMap("o", QCborMap{{QLatin1String(key), value}}), TypeError)
            << key;
    }
}

TEST(RegistrationProfileFromMapTest, MissingDocumentOrKeysReadAsDefaults) {
    // The values are positional, so reordering the fields of RegistrationProfile changes what this
    // compares: name, company, email, phone, address, then country and currency. A document that
    // does not exist at all reads like one whose keys are missing.
    const RegistrationProfile expected{"", "", "", "", "", "TR", "TRY"};
    EXPECT_EQ(RegistrationProfile::fromMap(std::nullopt), expected);
    EXPECT_EQ(RegistrationProfile::fromMap(QCborMap{{"countryCode", QCborValue(nullptr)}}),
              expected);

    const RegistrationProfile read =
        RegistrationProfile::fromMap(QCborMap{{"displayName", "Ayşe"},
                                              {"companyName", "Acar"},
                                              {"email", "a@b.c"},
                                              {"phone", "1"},
                                              {"address", "X"},
                                              {"countryCode", "DE"},
                                              {"currency", "EUR"},
                                              {"accountStatus", "active"}});
    EXPECT_EQ(read, (RegistrationProfile{QString::fromUtf8("Ayşe"), "Acar", "a@b.c", "1", "X", "DE",
                                         "EUR"}));

    // The default for a missing email does not hide a stored number.
    EXPECT_THROW(RegistrationProfile::fromMap(QCborMap{{"email", 3}}), TypeError);
}

}  // namespace
