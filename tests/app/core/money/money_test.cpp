#include <gtest/gtest.h>

#include "app/core/errors/app_errors.h"
#include "app/core/money/money.h"

using dorvane::app::FormatError;
using dorvane::app::Money;

namespace {

struct ParseCase {
    const char* text;
    qint64 minor;
};

TEST(MoneyParseMajorTest, ReadsCommaOrPointRoundingHalvesAwayFromZero) {
    const ParseCase cases[] = {
        {"12,5", 1250},
        {"12.50", 1250},
        {"  12,5 ", 1250},
        {"\t12.50\n", 1250},
        {"0,005", 1},
        {"-0,005", -1},
        {"19,99", 1999},
        // 1.005 x 100 is 100.49999999999999 in doubles: the product is rounded,
        // not the typed text.
        {"1,005", 100},
        {"1e2", 10000},
        {"+3", 300},
        {".5", 50},
        {"7.", 700},
        {"-0", 0},
        {"2.5E-1", 25},
        {"1e-400", 0},
        {"90000000000000000", 9000000000000000000LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Money::parseMajor(QString::fromUtf8(c.text)), c.minor) << c.text;
    }
}

TEST(MoneyParseMajorTest, RefusesWhatIsNotAPlainFiniteNumber) {
    const char* cases[] = {
        "1.234,50",  // two decimal points once the comma is read as one
        "",
        "   ",
        "abc",
        "12a",
        "1e",
        "e5",
        ".",
        "-",
        "1 000",
        "0x10",
        "Infinity",
        "NaN",
        "1e400",  // not finite
        "1e17",   // beyond what 64-bit minor units hold
        "-1e17",
        "92233720368547758.07",  // the double nearest to it is 2^63 minor units
    };
    for (const char* text : cases) {
        EXPECT_THROW(Money::parseMajor(QString::fromUtf8(text)), FormatError) << text;
    }
}

struct FormatCase {
    qint64 minor;
    const char* currency;
    const char* locale;
    const char16_t* expected;
};

TEST(MoneyFormatTest, UsesTheLocalesCurrencyFormatWithThePlainSymbol) {
    const FormatCase cases[] = {
        {123456, "TRY", "tr_TR", u"₺1.234,56"},
        {123456, "USD", "tr_TR", u"$1.234,56"},
        {123456, "EUR", "tr_TR", u"€1.234,56"},
        {-123456, "TRY", "tr_TR", u"-₺1.234,56"},
        {0, "TRY", "tr_TR", u"₺0,00"},
        {123456, "TRY", "en", u"₺1,234.56"},
        {123456, "USD", "en", u"$1,234.56"},
        {123456, "EUR", "en", u"€1,234.56"},
        {-5, "USD", "en", u"-$0.05"},
        {0, "USD", "en", u"$0.00"},
        {123456, "TRY", "de", u"1.234,56\u00A0₺"},
        {123456, "USD", "de", u"1.234,56\u00A0$"},
        {123456, "EUR", "de", u"1.234,56\u00A0€"},
        {-123456, "EUR", "de", u"-1.234,56\u00A0€"},
        {0, "EUR", "de", u"0,00\u00A0€"},
        // A code the locale data does not know shows as the code.
        {123456, "XYZ", "tr_TR", u"XYZ\u00A01.234,56"},
        {123456, "XYZ", "en", u"XYZ\u00A01,234.56"},
        {123456, "XYZ", "de", u"1.234,56\u00A0XYZ"},
        {-123456, "XYZ", "en", u"-XYZ\u00A01,234.56"},
        // Not shaped like a code at all: still the amount with the code.
        {123456, "EURO", "en", u"EURO\u00A01,234.56"},
        // Divided by 100 for every code, whatever its usual subdivision.
        {123456, "JPY", "en", u"¥1,235"},
        // The extremes do not pass through a double.
        {9223372036854775807LL, "USD", "en", u"$92,233,720,368,547,758.07"},
        {std::numeric_limits<qint64>::min(), "USD", "en", u"-$92,233,720,368,547,758.08"},
    };
    for (const auto& c : cases) {
        const Money money{c.minor, QString::fromLatin1(c.currency)};
        EXPECT_EQ(money.format(QString::fromLatin1(c.locale)), QString::fromUtf16(c.expected))
            << c.minor << " " << c.currency << " " << c.locale;
    }
}

TEST(MoneyFormatTest, AcceptsLanguageTagsWithAHyphen) {
    EXPECT_EQ((Money{123456, "TRY"}.format("tr-TR")), QString::fromUtf16(u"₺1.234,56"));
}

}  // namespace
