/*
 * Tests how typed text becomes a number and how integers are written back as text. The readers
 * accept a comma or a point as the decimal sign and give an empty optional for what they refuse.
 * They differ in precision: readTypedDecimal and readTypedUnits work in doubles, while
 * readTypedPlainDecimal keeps the typed digits, so the two ways can round a half differently. The
 * writers start from integers, so no binary fraction gets into the text.
 */
#include <gtest/gtest.h>

#include "app/core/numbers/typed_number.h"

using namespace dorvane::app;

namespace {

TEST(TypedNumberTest, ReadsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The comma counts as a decimal point and never as a grouping sign, so 1,234.5 has two points
    // and is refused. Values too small for a double become 0, values too large are refused.
    const Case cases[] = {
        {"12,5", 12.5},
        {" 12.50\t", 12.5},
        {"-0,5", -0.5},
        {"+3", 3.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"1e2", 100.0},
        {"2.5E-1", 0.25},
        {"1e-400", 0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1,234.5", std::nullopt},
        {"1.250,50", std::nullopt},
        {"1 000", std::nullopt},
        {"1e400", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        // Exact comparison of doubles works here because the expected values, such as 12.5 and
        // 0.25, have exact binary forms.
        EXPECT_EQ(readTypedDecimal(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

// Looks at the form alone: 1e400 passes here although readTypedDecimal gives nothing for it, while
// abc fails both. The pair tells a caller which of the two messages applies.
TEST(TypedNumberTest, TellsANumberTooLargeToReadFromNoNumber) {
    // Numbers in form, readable or beyond a double ...
    for (const char* text : {"12,5", " -0.5 ", "1e2", "1e-400", "1e400", "-1e400", "1E999"})
        EXPECT_TRUE(isTypedDecimalText(QString::fromUtf8(text))) << text;
    // ... and texts that are no number at all.
    for (const char* text :
         {"", "   ", "abc", "inf", "-infinity", "nan", "0x10", "1,234.5", "1e", ".", "--1", "18%"})
        EXPECT_FALSE(isTypedDecimalText(QString::fromUtf8(text))) << text;
}

TEST(TypedNumberTest, ScalesAndRoundsHalfAwayFromZeroWithinTwoToThe53) {
    struct Case {
        const char* text;
        qint64 scale;
        std::optional<qint64> units;
    };
    // The limit is inclusive: 90071992547409.92 x 100 is 9007199254740992, exactly 2^53, and one
    // hundredth more is refused with either sign. Above 2^53 a double no longer holds every
    // integer.
    const Case cases[] = {
        {"12,5", 100, 1250},
        {"0,005", 100, 1},
        {"-0,005", 100, -1},
        // 1.005 x 100 is 100.49999999999999 in doubles: the product is rounded.
        {"1,005", 100, 100},
        {"2,5", 1000, 2500},
        {"0.0005", 1000, 1},
        {"18.5", 100, 1850},
        {"90071992547409.92", 100, 9007199254740992},
        {"90071992547409.93", 100, std::nullopt},
        {"-90071992547409.93", 100, std::nullopt},
        {"1e300", 100, std::nullopt},
        {"inf", 100, std::nullopt},
        {"nan", 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readTypedUnits(QString::fromUtf8(c.text), c.scale), c.units) << c.text;
    }
}

TEST(TypedNumberTest, WholeNumbersAreDigitsOnly) {
    EXPECT_EQ(readTypedWholeNumber(QStringLiteral(" 30 ")), 30);
    EXPECT_EQ(readTypedWholeNumber(QStringLiteral("0")), 0);
    // The full-width digit is a digit in Unicode but is refused, as is any sign. Seventeen nines
    // would fit in 64 bits and are still refused.
    for (const char* bad : {"", "-1", "+1", "1.0", "1e2", "３", "99999999999999999"})
        EXPECT_EQ(readTypedWholeNumber(QString::fromUtf8(bad)), std::nullopt) << bad;
}

TEST(TypedNumberTest, WritesNumbersFromIntegers) {
    EXPECT_EQ(formatMinorPlain(125050), QStringLiteral("1250.50"));
    EXPECT_EQ(formatMinorPlain(0), QStringLiteral("0.00"));
    EXPECT_EQ(formatMinorPlain(-5), QStringLiteral("-0.05"));
    // The smallest 64-bit value has no positive counterpart, so a writer that simply negated it
    // would overflow.
    EXPECT_EQ(formatMinorPlain(std::numeric_limits<qint64>::min()),
              QStringLiteral("-92233720368547758.08"));

    struct Case {
        qint64 value;
        int digits;
        int minFraction;
        const char* text;
    };
    // The value is divided by ten to the power of digits, then trailing zeros are dropped until
    // minFraction digits remain: 1000 with 3 and 1 is 1.000 and becomes 1.0, while 2000 with 2 and
    // 0 becomes 20.
    const Case cases[] = {
        {1000, 3, 1, "1.0"},   {2500, 3, 1, "2.5"},  {1, 3, 1, "0.001"},
        {1850, 2, 1, "18.5"},  {2000, 2, 1, "20.0"}, {2000, 2, 0, "20"},
        {-1500, 3, 1, "-1.5"}, {0, 3, 1, "0.0"},     {123456, 3, 1, "123.456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatScaledShortest(c.value, c.digits, c.minFraction), QString::fromUtf8(c.text))
            << c.value;
    }

    // The rate is in hundredths of a percent. Whole percents lose their fraction, others keep both
    // digits: 1850 gives 18.50 here, where formatScaledShortest gives 18.5.
    EXPECT_EQ(formatRatePercent(2000), QStringLiteral("20"));
    EXPECT_EQ(formatRatePercent(1850), QStringLiteral("18.50"));
    EXPECT_EQ(formatRatePercent(5), QStringLiteral("0.05"));
    EXPECT_EQ(formatRatePercent(0), QStringLiteral("0"));

    // Halves go up, not away from zero: 1850 gives 19 and -150 gives -1, while -151 is past the
    // half and gives -2.
    const std::pair<qint64, qint64> percents[] = {{1850, 19}, {1849, 18}, {1800, 18}, {50, 1},
                                                  {49, 0},    {-150, -1}, {-151, -2}};
    for (const auto& [bp, percent] : percents)
        EXPECT_EQ(wholePercentRoundedHalfUp(bp), percent) << bp;
}

}  // namespace

// The plain form of a typed decimal: no exponent, kept exactly, so bounds
// are checked on what was typed and rounding sees every digit.
TEST(TypedNumberTest, PlainDecimalsAreExactWithoutExponent) {
    struct Case {
        const char* text;
        bool readable;
        int comparedWith100;  // -1, 0, 1
        std::optional<qint64> hundredths;
    };
    // Comparing and rounding can disagree: 100.001 is above 100, yet rounds to 10000 hundredths,
    // the same as 100 itself. An upper bound therefore has to be checked with compare, not on the
    // rounded units.
    const Case cases[] = {
        {"18,5", true, -1, 1850},
        {" 18.5 ", true, -1, 1850},
        {"0,125", true, -1, 13},
        {"-0,125", true, -1, -13},
        {"18.555", true, -1, 1856},  // 1855.5 as typed, not 1855.4999 in binary
        {"100", true, 0, 10000},
        {"100.000", true, 0, 10000},
        {"100.001", true, 1, 10000},
        {"0100", true, 0, 10000},
        {".5", true, -1, 50},
        {"7.", true, -1, 700},
        {"-0", true, -1, 0},
        {"+20", true, -1, 2000},
        {"1e2", false, 0, std::nullopt},
        {"NaN", false, 0, std::nullopt},
        {"abc", false, 0, std::nullopt},
        {"", false, 0, std::nullopt},
        {".", false, 0, std::nullopt},
        {"1.250,50", false, 0, std::nullopt},
        {"1 000", false, 0, std::nullopt},
        {"--1", false, 0, std::nullopt},
        {"99999999999999999999", true, 1, std::nullopt},  // beyond 2^53 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<PlainDecimal> decimal =
            readTypedPlainDecimal(QString::fromUtf8(c.text));
        ASSERT_EQ(decimal.has_value(), c.readable);
        // For unreadable texts the last two columns are only fillers, and there is no decimal to
        // check them against.
        if (!decimal)
            continue;
        EXPECT_EQ(decimal->compare(100), c.comparedWith100);
        EXPECT_EQ(decimal->units(2), c.hundredths);
    }
    // Zero has no sign, and compares with negatives and positives alike.
    const PlainDecimal zero = *readTypedPlainDecimal(QStringLiteral("-0.0"));
    EXPECT_TRUE(zero.isZero());
    EXPECT_FALSE(zero.negative);
    EXPECT_EQ(zero.compare(0), 0);
    EXPECT_EQ(zero.compare(-1), 1);
    EXPECT_EQ(readTypedPlainDecimal(QStringLiteral("-1"))->compare(0), -1);
    // Between two negatives the larger magnitude is the smaller number, so the comparison of
    // digits has to be turned round.
    EXPECT_EQ(readTypedPlainDecimal(QStringLiteral("-2"))->compare(-1), -1);
}
