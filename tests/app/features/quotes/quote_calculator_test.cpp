/*
 * Checks the subtotal, discount, tax and total that QuoteCalculator::calculate makes from quote
 * lines. Rows of lines go through the calculator and are compared with exact integers in minor
 * units. The first test covers rounding, clamped discounts and tax; the second covers amounts that
 * no longer fit in 64 bits, which must throw.
 */
#include <gtest/gtest.h>

#include "app/core/errors/app_errors.h"
#include "app/features/quotes/domain/quote_calculator.h"

using namespace dorvane::app;

namespace {

// The arguments are scaled integers: quantityMilli 2500 is 2.5 units and taxBasisPoints 2000 is 20
// %. discountValue depends on the type: 1250 is 12.5 % as a percentage, while 5000 is an amount in
// minor units when fixed.
QuoteItem line(qint64 unitPriceMinor, qint64 quantityMilli, qint64 taxBasisPoints,
               DiscountType discountType = DiscountType::none, qint64 discountValue = 0) {
    QuoteItem item;
    item.id = QuoteItem::newId();
    item.name = QStringLiteral("Work");
    item.unit = QStringLiteral("adet");
    item.unitPriceMinor = unitPriceMinor;
    item.quantityMilli = quantityMilli;
    item.taxBasisPoints = taxBasisPoints;
    item.discountType = discountType;
    item.discountValue = discountValue;
    return item;
}

struct Case {
    const char* name;
    QList<QuoteItem> items;
    QuoteTotals expected;
};

// The cast makes the shift 64 bits wide. One 2^62 fits qint64, but two add up to 2^63, one more
// than its maximum.
constexpr qint64 k2pow62 = qint64(1) << 62;

TEST(QuoteCalculatorTest, TotalsFollowTheRoundingRules) {
    // The total is subtotal - discount + tax, with tax on what the discount leaves: 20000 less 10
    // % is 18000, 20 % of that is 3600, so the total is 21600.
    const Case cases[] = {
        {"no lines", {}, {0, 0, 0, 0}},
        // 4997.5 taken upward; 999.6 taken upward.
        {"2.5 units at 19.99 with 20 % tax", {line(1999, 2500, 2000)}, {4998, 0, 1000, 5998}},
        // 124.875 taken to the nearest.
        {"12.5 % off 999",
         {line(999, 1000, 0, DiscountType::percentage, 1250)},
         {999, 125, 0, 874}},
        {"fixed 5000 off 3000 counts as 3000",
         {line(3000, 1000, 2000, DiscountType::fixed, 5000)},
         {3000, 3000, 0, 0}},
        {"negative fixed discount counts as 0",
         {line(3000, 1000, 0, DiscountType::fixed, -500)},
         {3000, 0, 0, 3000}},
        {"percentage above 100 % counts as 100 %",
         {line(3000, 1000, 1000, DiscountType::percentage, 15000)},
         {3000, 3000, 0, 0}},
        {"negative percentage counts as 0",
         {line(3000, 1000, 1000, DiscountType::percentage, -100)},
         {3000, 0, 300, 3300}},
        {"discount value ignored without a discount type",
         {line(3000, 1000, 0, DiscountType::none, 999)},
         {3000, 0, 0, 3000}},
        // -999.5 truncated toward zero; net 0 means no tax although 200 - 99 != 0.
        {"lines that cancel out have no tax",
         {line(999, 1000, 2000), line(-1000, 1000, 1000)},
         {0, 0, 0, 0}},
        // Line tax -199.3 truncated to -199; q(-199 x -999, -999) = -198.
        {"a negative line", {line(-1000, 1000, 2000)}, {-999, 0, -198, -1197}},
        {"taxes of several lines add up",
         {line(10000, 1000, 2000), line(5000, 2000, 1000), line(250, 3000, 0)},
         {20750, 0, 3000, 23750}},
        {"percentage discount then tax on the rest",
         {line(20000, 1000, 2000, DiscountType::percentage, 1000)},
         {20000, 2000, 3600, 21600}},
        // unitPriceMinor x quantityMilli is beyond 64 bits; the line itself is not.
        {"a product beyond 64 bits does not wrap",
         {line(k2pow62, 1000, 0)},
         {k2pow62, 0, 0, k2pow62}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuoteCalculator::calculate(c.items), c.expected) << c.name;
    }
}

TEST(QuoteCalculatorTest, ResultsBeyond64BitsFailInsteadOfWrapping) {
    // Each row crosses the limit at another step: 3 x 2^62 as a line, 2^62 twice as a subtotal, a
    // 100 % tax that fits until it is added to the total, and a 300 % tax that does not fit
    // itself.
    const std::pair<const char*, QList<QuoteItem>> cases[] = {
        {"a line amount", {line(k2pow62, 3000, 0)}},
        {"the subtotal", {line(k2pow62, 1000, 0), line(k2pow62, 1000, 0)}},
        {"the total", {line(k2pow62, 1000, 10000)}},
        {"the tax of a line", {line(k2pow62, 1000, 30000)}},
    };
    for (const auto& [name, items] : cases) {
        EXPECT_THROW(QuoteCalculator::calculate(items), ArgumentError) << name;
    }
}

}  // namespace
