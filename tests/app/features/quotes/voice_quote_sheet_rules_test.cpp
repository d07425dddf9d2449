/*
 * Checks the rules between a parsed draft and the lines that go into a quote. Draft numbers become
 * text for the input fields, the user may edit that text, and it is then read back strictly into
 * thousandths of a unit and minor units of money. Applying works for all lines or for none: one
 * invalid line means no result. The discount of the whole draft is spread over the lines
 * afterwards, and its total is compared with the quote calculator so that both round alike.
 */
#include <gtest/gtest.h>

#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/domain/voice_quote_sheet_rules.h"

using namespace dorvane::app;

namespace {

// Takes the fields as text, just as a user would type them. Description and tax keep their
// defaults unless a test sets them.
EditableVoiceItem item(const char* name, const char* quantity, const char* price,
                       const char* unit = "adet") {
    EditableVoiceItem editable;
    editable.name = QString::fromUtf8(name);
    editable.quantity = QString::fromUtf8(quantity);
    editable.unitPrice = QString::fromUtf8(price);
    editable.unit = QString::fromUtf8(unit);
    return editable;
}

// Ids counted up, so that whole results compare.
std::function<QString()> countingIds() {
    // The counter is shared because std::function may be copied; with a plain captured number each
    // copy would count for itself and ids could repeat. The first id is "id-1".
    auto next = std::make_shared<int>(0);
    return [next] { return QStringLiteral("id-%1").arg(++*next); };
}

// Only the quantity and the price are set, as these make up the gross amount: 1000 thousandths at
// 10000 minor units give 10000.
QuoteItem grossLine(qint64 quantityMilli, qint64 priceMinor) {
    QuoteItem line;
    line.quantityMilli = quantityMilli;
    line.unitPriceMinor = priceMinor;
    return line;
}

TEST(VoiceQuoteSheetRules, DraftLinesAreWrittenIntoTheFieldsAsDecimals) {
    struct Case {
        qint64 quantityMilli;
        qint64 unitPriceMinor;
        const char* quantity;
        const char* price;
    };
    // Whole amounts lose their decimals and all others show exactly two: 1235 thousandths are
    // 1.235 and become "1.24". The last pair needs integer arithmetic, since a double can't hold
    // these digits. The smallest 64-bit value also has no positive counterpart in the same type,
    // so it can't simply be negated to write it after a minus sign.
    const Case cases[] = {
        {1500, 450000, "1.50", "4500"},
        {2000, 12345, "2", "123.45"},
        {1000, 0, "1", "0"},
        {1, 5, "0.00", "0.05"},       // 0.001 units show as 0.00
        {1235, 100, "1.24", "1"},     // halves away from zero, in integers
        {1999, 199, "2.00", "1.99"},  // not whole, so two decimals
        {-1500, -250, "-1.50", "-2.50"},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
         "9223372036854775.81", "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        VoiceQuoteItemDraft draft;
        draft.name = QStringLiteral("Klima montajı");
        draft.description = QStringLiteral("duvar tipi");
        draft.quantityMilli = c.quantityMilli;
        draft.unit = QStringLiteral("adet");
        draft.unitPriceMinor = c.unitPriceMinor;
        draft.taxBasisPoints = 2000;
        const EditableVoiceItem editable = EditableVoiceItem::fromDraft(draft);
        EXPECT_EQ(editable.quantity, QString::fromUtf8(c.quantity)) << c.quantityMilli;
        EXPECT_EQ(editable.unitPrice, QString::fromUtf8(c.price)) << c.unitPriceMinor;
        EXPECT_EQ(editable.name, draft.name);
        EXPECT_EQ(editable.unit, draft.unit);
        EXPECT_EQ(editable.description, draft.description);
        EXPECT_EQ(editable.taxBasisPoints, 2000);
    }
}

TEST(VoiceQuoteSheetRules, TypedQuantitiesAndPricesReadStrictly) {
    struct Case {
        const char* text;
        std::optional<qint64> quantityMilli;
        std::optional<qint64> priceMinor;
    };
    // The same text is read by two rules, times 1000 for a quantity and times 100 for a price, so
    // "1,5" gives 1500 and 150. The sign is judged before rounding: -0.001 would round to a price
    // of 0 but is refused. A text with both a comma and a point is refused whichever comes first.
    // The upper limit applies after scaling, which is why 9007199254741 is too large as a quantity
    // but passes as a price.
    const Case cases[] = {
        {"1,5", 1500, 150},
        {" 2 ", 2000, 200},
        {"0,0005", 1, 0},        // 0.5 thousandths round up
        {"0,0004", 0, 0},        // above 0, so it passes, and gives 0 thousandths
        {"4.500", 4500, 450},    // a point is the decimal mark, never grouping
        {"0", std::nullopt, 0},  // a price of 0 passes, a quantity does not
        {"-0", std::nullopt, 0},
        {"-1", std::nullopt, std::nullopt},
        {"-0.001", std::nullopt, std::nullopt},
        {"1.234,56", std::nullopt, std::nullopt},
        {"1,234.56", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"NaN", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"Infinity", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"1e3", 1000000, 100000},
        {"1e400", std::nullopt, std::nullopt},
        // Beyond 2^53 stored units a double no longer holds the typed number.
        {"9007199254740", 9007199254740000, 900719925474000},
        {"9007199254741", std::nullopt, 900719925474100},
        {"90071992547410", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The text goes into both fields, yet each reader judges only its own, so one can refuse
        // what the other accepts.
        const EditableVoiceItem editable = item("Boya", c.text, c.text);
        EXPECT_EQ(editable.quantityMilli(), c.quantityMilli) << c.text;
        EXPECT_EQ(editable.priceMinor(), c.priceMinor) << c.text;
    }
}

TEST(VoiceQuoteSheetRules, ApplyRefusesAnEmptyListOrAnyInvalidLine) {
    // An empty draft and blank preview texts are enough for the accepted case at the end, so no
    // refusal here can come from a missing customer or title.
    const VoiceQuoteDraft draft;
    const VoicePreviewTexts texts;
    EXPECT_FALSE(applyVoiceItems({}, draft, texts).has_value());
    // Each list breaks one rule: a name that is empty or blank, a quantity that isn't above 0, or
    // a price that is negative or unreadable. An empty price is refused and doesn't count as 0.
    const QList<EditableVoiceItem> invalid[] = {
        {item("", "1", "10")},
        {item("   ", "1", "10")},
        {item("Boya", "0", "10")},
        {item("Boya", "-2", "10")},
        {item("Boya", "iki", "10")},
        {item("Boya", "1", "-1")},
        {item("Boya", "1", "on")},
        {item("Boya", "1", "nan")},
        {item("Boya", "1", "10"), item("Fırça", "1", "")},  // one bad line blocks all
    };
    for (const QList<EditableVoiceItem>& items : invalid) {
        EXPECT_FALSE(applyVoiceItems(items, draft, texts).has_value())
            << items.last().name.toStdString() << " " << items.last().quantity.toStdString() << " "
            << items.last().unitPrice.toStdString();
    }
    // The counterpart to the refusals: a free line with a price of 0 is valid.
    EXPECT_TRUE(applyVoiceItems({item("Boya", "1", "0")}, draft, texts).has_value());
}

TEST(VoiceQuoteSheetRules, ApplyBuildsTheLinesAndCarriesTheDraftsNumbers) {
    VoiceQuoteDraft draft;
    draft.taxRateBasisPoints = 1000;
    draft.validityDays = 30;
    draft.discountType = DiscountType::percentage;
    draft.discountValue = 1000;
    // The blank unit has to become "adet", and the spaces around the name have to go. The price
    // "4.500" means 4.5, so 450 minor units, and not four and a half thousand.
    EditableVoiceItem first = item("  Klima montajı ", "3", "4.500", "  ");
    first.description = QStringLiteral("duvar tipi");
    first.taxBasisPoints = 2000;
    EditableVoiceItem second = item("Bakım", "1,5", "750", " saat ");
    second.taxBasisPoints = 1000;
    // Surrounding white space, line breaks and tabs included, is trimmed from each of the four
    // texts. The honorific stays in the customer name, because this step only trims.
    const VoicePreviewTexts texts{QStringLiteral("  Sayın Ayşe Hanım "), QStringLiteral(" Klima "),
                                  QStringLiteral(" Peşin\n"), QStringLiteral("\tNot ")};

    // Passing the counting ids makes the complete result predictable, so it can be compared as one
    // value.
    const std::optional<VoiceQuoteApplyResult> result =
        applyVoiceItems({first, second}, draft, texts, countingIds());

    ASSERT_TRUE(result.has_value());
    VoiceQuoteApplyResult expected;
    expected.customerName = QStringLiteral("Sayın Ayşe Hanım");
    expected.title = QStringLiteral("Klima");
    expected.paymentTerms = QStringLiteral("Peşin");
    expected.notes = QStringLiteral("Not");
    // The draft's 10 % discount is written into each line, while the tax rates stay those of the
    // lines: 2000 and 1000, not the draft's 1000 for both.
    expected.items = {
        QuoteItem{QStringLiteral("id-1"), QStringLiteral("Klima montajı"),
                  QStringLiteral("duvar tipi"), 3000, QStringLiteral("adet"), 450,
                  DiscountType::percentage, 1000, 2000},
        QuoteItem{QStringLiteral("id-2"), QStringLiteral("Bakım"), QString(), 1500,
                  QStringLiteral("saat"), 75000, DiscountType::percentage, 1000, 1000},
    };
    expected.taxRateBasisPoints = 1000;
    expected.validityDays = 30;
    EXPECT_EQ(*result, expected);

    // Every line gets an id of its own.
    const auto real = applyVoiceItems({first, second}, draft, texts);
    ASSERT_TRUE(real.has_value());
    // Without an id source the lines get generated ids; 36 characters is the length of a UUID
    // written without braces.
    EXPECT_EQ(real->items[0].id.size(), 36);
    EXPECT_NE(real->items[0].id, real->items[1].id);
}

TEST(VoiceQuoteSheetRules, TheDraftsDiscountIsSpreadOverTheLines) {
    struct Case {
        const char* what;
        DiscountType type;
        qint64 value;
        QList<std::pair<qint64, qint64>> lines;  // quantityMilli, unitPriceMinor
        QList<std::pair<DiscountType, qint64>> expected;
    };
    using D = DiscountType;
    // A fixed discount is used up in list order, and each line takes the smaller of its gross
    // amount and what is left. With 3000 over 1000 and 5000, the first line takes 1000 and the
    // second the remaining 2000. What no line can take is dropped, and a line that takes nothing
    // is marked as having no discount instead of a fixed one of 0. A percentage needs no sharing
    // out and goes unchanged to every line.
    const Case cases[] = {
        {"fixed 5000, first gross 10000",
         D::fixed,
         5000,
         {{1000, 10000}, {1000, 2000}, {2000, 300}},
         {{D::fixed, 5000}, {D::none, 0}, {D::none, 0}}},
        {"fixed 3000 over grosses 1000 and 5000",
         D::fixed,
         3000,
         {{1000, 1000}, {1000, 5000}},
         {{D::fixed, 1000}, {D::fixed, 2000}}},
        {"fixed beyond every gross",
         D::fixed,
         99999,
         {{1000, 1000}, {2000, 500}},
         {{D::fixed, 1000}, {D::fixed, 1000}}},
        {"a line of gross 0 takes nothing",
         D::fixed,
         700,
         {{1000, 0}, {1500, 1000}},
         {{D::none, 0}, {D::fixed, 700}}},
        {"gross by the calculator's rounding",
         D::fixed,
         5000,
         {{1, 1500}, {1000, 9000}},  // 0.001 × 15.00 = 0.015 -> 2 minor units
         {{D::fixed, 2}, {D::fixed, 4998}}},
        {"fixed 0", D::fixed, 0, {{1000, 1000}, {1000, 1000}}, {{D::none, 0}, {D::none, 0}}},
        {"fixed below 0", D::fixed, -500, {{1000, 1000}}, {{D::none, 0}}},
        {"percentage 1000",
         D::percentage,
         1000,
         {{1000, 1000}, {1000, 5000}, {3000, 10}},
         {{D::percentage, 1000}, {D::percentage, 1000}, {D::percentage, 1000}}},
        {"percentage 0",
         D::percentage,
         0,
         {{1000, 1000}, {1000, 1000}},
         {{D::none, 0}, {D::none, 0}}},
        {"no discount", D::none, 0, {{1000, 1000}}, {{D::none, 0}}},
    };
    for (const Case& c : cases) {
        QList<QuoteItem> lines;
        for (const auto& [quantity, price] : c.lines)
            lines.append(grossLine(quantity, price));
        // Changes the lines in place; they come in without a discount.
        spreadVoiceDiscount(lines, c.type, c.value);
        QList<std::pair<DiscountType, qint64>> got;
        for (const QuoteItem& line : lines)
            got.append({line.discountType, line.discountValue});
        EXPECT_EQ(got, c.expected) << c.what;
        // The quote's discount is the draft's, as far as the lines reach.
        if (c.type == D::fixed && c.value > 0) {
            // The gross amounts are calculated line by line so that each is rounded by itself, as
            // in the spreading. For the rounding case they are 2 and 9000, together 9002, so the
            // full 5000 fits. For 99999 over two lines of 1000 the total discount stops at 2000.
            qint64 gross = 0;
            for (const QuoteItem& line : lines)
                gross += QuoteCalculator::calculate({line}).subtotalMinor;
            EXPECT_EQ(QuoteCalculator::calculate(lines).discountMinor, qMin(c.value, gross))
                << c.what;
        }
    }
}

TEST(VoiceQuoteSheetRules, AFixedDiscountFindsRoomOnALineTooLargeToTotal) {
    // The gross amount of the second line is about 8.3 × 10^31 minor units, far beyond 64 bits. It
    // must count as room enough for the rest and must not wrap around to a small or negative
    // amount.
    QList<QuoteItem> lines = {grossLine(1000, 100),
                              grossLine(std::numeric_limits<qint64>::max(), 9007199254740992)};
    spreadVoiceDiscount(lines, DiscountType::fixed, 5000);
    EXPECT_EQ(lines[0].discountValue, 100);
    EXPECT_EQ(lines[1].discountType, DiscountType::fixed);
    // The first line is used up at its gross of 100, which leaves 5000 - 100 = 4900 for this one.
    EXPECT_EQ(lines[1].discountValue, 4900);
}

TEST(VoiceQuoteSheetRules, ListeningTimeIsMinutesAndSeconds) {
    // Minutes are not carried into hours: 6000 seconds are "100:00", so the text may grow beyond
    // five characters. Both parts are padded to two digits, as 125 seconds give "02:05".
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00"},   {5, "00:05"},    {59, "00:59"},    {60, "01:00"},
        {125, "02:05"}, {3599, "59:59"}, {6000, "100:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatVoiceDuration(seconds), QString::fromUtf8(text)) << seconds;
}

}  // namespace
