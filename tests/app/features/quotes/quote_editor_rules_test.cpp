/*
 * Checks the rules of the quote editor, from the text typed into a field to the finished quote.
 * The first tests call free functions that read and write numbers, count validity days and filter
 * the picker lists. The fixture's tests then drive a QuoteEditorState through its life: created
 * empty or from a stored quote, given the organisation's defaults, edited line by line and turned
 * into a quote by buildQuote. Amounts are integers throughout: quantities in thousandths, prices
 * in hundredths, tax rates in hundredths of a percent. The current time is passed in by each test,
 * so no result depends on the machine's clock.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/core/errors/app_errors.h"
#include "app/core/localization/app_localizations.h"
#include "app/features/products/domain/product.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/domain/quote_editor_rules.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/domain/quote_pickers.h"

using namespace dorvane::app;

namespace {

const QTimeZone kIstanbul("Europe/Istanbul");
const QTimeZone kBerlin("Europe/Berlin");

// Builds a time in a named zone, Istanbul unless another is given, so the expected dates do not
// follow the machine's own zone.
QDateTime at(int y, int m, int d, int h, int min, const QTimeZone& zone = kIstanbul) {
    return QDateTime(QDate(y, m, d), QTime(h, min), zone);
}

// Makes a line with a fresh id on each call, so two lines with equal contents still compare as
// different. Quantity 1500 is 1.5 units, price 333 is 3.33 and tax 2000 is 20 percent.
QuoteItem line(const char* name, qint64 quantityMilli, qint64 priceMinor, qint64 taxBasisPoints,
               DiscountType discount = DiscountType::none, qint64 discountValue = 0) {
    return QuoteItem{QuoteItem::newId(), QString::fromUtf8(name), QString(),
                     quantityMilli,      QStringLiteral("adet"),  priceMinor,
                     discount,           discountValue,           taxBasisPoints};
}

TEST(QuoteEditorRules, TaxTextIsReadWithinZeroToHundredAndWrittenBack) {
    struct Case {
        const char* text;
        std::optional<qint64> basisPoints;
    };
    // A comma or a point may mark the decimals, but not both in one text. The value is multiplied
    // by 100 and halves round up: 7.125 gives 712.5 and so 713, and 0.005 gives 0.5 and so 1. The
    // range is checked on the typed value before rounding, which is why 100.001 is refused.
    const Case cases[] = {
        {"0", 0},
        {"100", 10000},
        {"18,5", 1850},
        {"  20  ", 2000},
        {"7.125", 713},
        {"0.005", 1},
        {"-0", 0},
        {"1e1", 1000},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-1", std::nullopt},
        {"100.01", std::nullopt},
        {"100.5", std::nullopt},
        {"100.001", std::nullopt},  // rounds to 10000, but lies above 100
        {"150", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e300", std::nullopt},
        {"1,234.5", std::nullopt},
        {"%20", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(parseTax(text), c.basisPoints) << c.text;
        // The two functions must agree on every row: a message appears exactly when parseTax finds
        // no rate. Otherwise the form could accept a text that the state cannot use.
        EXPECT_EQ(validateTax(text).has_value(), !c.basisPoints.has_value()) << c.text;
    }
    // A field with no text at all gets the same message as a text that is not a rate.
    EXPECT_EQ(validateTax(std::nullopt), kTaxRateMessage);
    EXPECT_EQ(validateTax(QStringLiteral("101")),
              QStringLiteral("0 ile 100 arasında bir oran girin."));

    // Whole percents are written without decimals, all others with two: 2000 becomes 20 and 1850
    // becomes 18.50. The sign survives, and no range is applied here, as -150 shows.
    const std::pair<qint64, const char*> written[] = {
        {2000, "20"}, {1850, "18.50"}, {5, "0.05"},   {0, "0"},
        {1, "0.01"},  {10000, "100"},  {713, "7.13"}, {-150, "-1.50"},
    };
    for (const auto& [basisPoints, text] : written)
        EXPECT_EQ(formatTax(basisPoints), QString::fromLatin1(text)) << basisPoints;
}

// The message follows the locale that is passed in. A text of blanks alone counts as missing, and
// no value as the result means that the field is filled.
TEST(QuoteEditorRules, RequiredFieldSpeaksTheLanguageWithoutAFullStop) {
    const std::pair<QLocale::Language, const char*> languages[] = {
        {QLocale::Turkish, "Bu alan zorunludur"},
        {QLocale::English, "This field is required"},
        {QLocale::German, "Dieses Feld ist erforderlich"},
    };
    for (const auto& [language, message] : languages) {
        const AppLocalizations& texts = lookupAppLocalizations(QLocale(language));
        EXPECT_EQ(validateRequired(std::nullopt, texts), QString::fromUtf8(message));
        EXPECT_EQ(validateRequired(QStringLiteral(" \t "), texts), QString::fromUtf8(message));
        EXPECT_EQ(validateRequired(QStringLiteral(" Boya "), texts), std::nullopt);
    }
}

TEST(QuoteEditorRules, DialogNumbersAreReadStrictlyAndConvertedOnlyWhenTheyFit) {
    struct Case {
        const char* text;
        std::optional<qint64> quantityMilli;
        std::optional<qint64> priceMinor;
    };
    // The same text is read twice, once times 1000 as a quantity and once times 100 as a price. A
    // quantity must be above zero, while a price of zero is allowed, so the row with 0 has a price
    // and no quantity. The sign check looks at the typed number and not at the rounded one, so
    // 0.0004 passes as a quantity and becomes 0.
    const Case cases[] = {
        {"0,5", 500, 50},
        {"12,50", 12500, 1250},
        {" 2 ", 2000, 200},
        {"1.005", 1005, 100},  // 1.005 x 100 is just below 100.5
        {"12.345", 12345, 1235},
        {"0.0004", 0, 0},  // passes the check, rounds to nothing
        {"0", std::nullopt, 0},
        {"-1", std::nullopt, std::nullopt},
        {"-0.5", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"iki", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"1e300", std::nullopt, std::nullopt},
        {"1,234.5", std::nullopt, std::nullopt},
        // 2^53 units is the largest a typed number may give.
        {"90071992547409.92", std::nullopt, 9007199254740992},
        {"90071992547409.93", std::nullopt, std::nullopt},
        {"9007199254740.992", 9007199254740992, 900719925474099},
        {"9007199254741", std::nullopt, 900719925474100},
    };
    // The limit applies to the converted number, so one text can fit as a price and fail as a
    // quantity. 9007199254741 times 1000 is 9007199254741000, above 2^53 = 9007199254740992, while
    // times 100 it is well below.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(readQuantityMilli(text), c.quantityMilli) << c.text;
        EXPECT_EQ(readUnitPriceMinor(text), c.priceMinor) << c.text;
    }
}

TEST(QuoteEditorRules, LinesAreWrittenFromIntegers) {
    // A tile shows whole quantities bare and all others with two decimals, rounded with halves
    // away from zero: 1005 is 1.005 and becomes 1.01, 1004 becomes 1.00.
    const std::pair<qint64, const char*> tileQuantities[] = {
        {1000, "1"},   {1500, "1.50"}, {2250, "2.25"},   {1005, "1.01"},  {1004, "1.00"},
        {500, "0.50"}, {0, "0"},       {-1500, "-1.50"}, {120000, "120"},
    };
    for (const auto& [milli, text] : tileQuantities)
        EXPECT_EQ(formatTileQuantity(milli), QString::fromLatin1(text)) << milli;

    // The edit dialog needs the exact value, since its text is read back into the line. It
    // therefore writes one to three decimals: 1250 gives 1.25 and 1 gives 0.001, which two
    // decimals would lose.
    const std::pair<qint64, const char*> editQuantities[] = {
        {1000, "1.0"}, {2500, "2.5"}, {1250, "1.25"}, {2000, "2.0"}, {1, "0.001"}, {0, "0.0"},
    };
    for (const auto& [milli, text] : editQuantities)
        EXPECT_EQ(editQuantityText(milli), QString::fromLatin1(text)) << milli;
    // Prices have two decimals in the dialog even when the last is zero, so 99990 is 999.90.
    EXPECT_EQ(editPriceText(12345), "123.45");
    EXPECT_EQ(editPriceText(99990), "999.90");
    EXPECT_EQ(editPriceText(5), "0.05");

    // The tile's amount: before discount, without tax, halves away from zero.
    EXPECT_EQ(lineAmountMinor(line("a", 1500, 333, 2000)), 500);  // 499.5
    // 2500 x 1999 / 1000 = 4997.5, which rounds to 4998. The fixed discount of 900 does not lower
    // it.
    EXPECT_EQ(lineAmountMinor(line("a", 2500, 1999, 2000, DiscountType::fixed, 900)), 4998);
    EXPECT_EQ(lineAmountMinor(line("a", 1500, -333, 2000)), -500);
    // Products beyond 64 bits are computed exactly; what does not fit is none.
    EXPECT_EQ(lineAmountMinor(line("a", 9007199254740992, 1000, 0)), 9007199254740992);
    // 2^53 x 2^53 is 2^106, and even divided by 1000 it is far beyond a 64-bit integer, so the
    // result is no value and not a wrapped number.
    EXPECT_EQ(lineAmountMinor(line("a", 9007199254740992, 9007199254740992, 0)), std::nullopt);
}

// validUntilAfterDays goes forward by the days and then to the last millisecond of that date, in
// the zone of the time it was given. validityDaysBetween goes back the other way, from the start
// of today to that end. The tests below check each function and that the two fit together.
TEST(QuoteEditorRules, ValidityDaysCountFromTheStartOfTodayInTheClocksZone) {
    struct Case {
        QDateTime now;
        qint64 days;
    };
    const Case cases[] = {
        {at(2025, 6, 1, 0, 0), 14},
        {at(2025, 6, 1, 12, 30), 14},
        {at(2025, 6, 1, 23, 59), 60},
        // Across the change to summer time in Berlin (30 March 2025): 24-hour
        // steps move the clock time by an hour, the end of day holds the day.
        {at(2025, 3, 20, 0, 30, kBerlin), 7},
        {at(2025, 3, 31, 12, 0, kBerlin), 30},
    };
    for (const Case& c : cases) {
        const QDateTime until = validUntilAfterDays(c.now, c.days);
        // The last millisecond of the day must come out whatever time of day the count began at,
        // in the summer time cases too.
        EXPECT_EQ(until.time(), QTime(23, 59, 59, 999))
            << c.now.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(until.timeZone(), c.now.timeZone());
        // The count back is compared for the Istanbul rows, where the clock keeps one offset over
        // the dates used and each day has 24 hours.
        if (c.now.timeZone() == kIstanbul) {
            EXPECT_EQ(validityDaysBetween(c.now, until), c.days);
        }
    }
    // 14 days later, at any time of day.
    const QDateTime until = validUntilAfterDays(at(2025, 6, 1, 9, 0), 14);
    EXPECT_EQ(until.date(), QDate(2025, 6, 15));
    // From 00:00 on 1 June to 23:59:59.999 on 15 June is one millisecond short of 15 days, which
    // truncates to 14. Counting from the start of the day makes the hour of now irrelevant.
    for (int hour : {0, 8, 23})
        EXPECT_EQ(validityDaysBetween(at(2025, 6, 1, hour, 0), until), 14) << hour;
    // A validity that has passed counts backwards, truncated toward zero.
    EXPECT_EQ(validityDaysBetween(at(2025, 6, 20, 9, 0), until), -4);
    // On the last day itself, less than a whole day lies between its start and its end, so the
    // count is 0.
    EXPECT_EQ(validityDaysBetween(at(2025, 6, 15, 9, 0), until), 0);
    // A day count with no date does not make one.
    EXPECT_FALSE(validUntilAfterDays(at(2025, 6, 1, 9, 0), qint64(1) << 60).isValid());
    // Santiago skips from 00:00 to 01:00 on 7 September 2025: that day's
    // count starts at 01:00, its first instant.
    const QTimeZone santiago("America/Santiago");
    const QDateTime skippedMidnightDay = at(2025, 9, 7, 10, 0, santiago);
    // The last day ends at 23:59:59.999 while the count starts at 01:00, so seven days later there
    // are 7 days and almost 23 hours, which truncates to 7.
    for (qint64 days : {7, 14, 30}) {
        EXPECT_EQ(
            validityDaysBetween(skippedMidnightDay, validUntilAfterDays(skippedMidnightDay, days)),
            days);
    }
    const QDateTime firstInstant = startOfDay(skippedMidnightDay);
    // Stops here on an invalid time, since midnight does not exist on this day and a start built
    // from 00:00 could be invalid.
    ASSERT_TRUE(firstInstant.isValid());
    EXPECT_EQ(firstInstant, at(2025, 9, 7, 1, 0, santiago));
    EXPECT_EQ(startOfDay(at(2025, 6, 1, 12, 30)), at(2025, 6, 1, 0, 0));
    // Counted from 01:00, a full day is over at 01:00 on the next date: 00:59 is 23 hours and 59
    // minutes later and gives 0, one minute more gives 1.
    EXPECT_EQ(validityDaysBetween(skippedMidnightDay, at(2025, 9, 8, 0, 59, santiago)), 0);
    EXPECT_EQ(validityDaysBetween(skippedMidnightDay, at(2025, 9, 8, 1, 0, santiago)), 1);
    // A day picked at a time of now that the day skips still ends that day.
    QuoteEditorState state(std::nullopt, at(2025, 9, 6, 0, 30, santiago));
    state.setValidUntilDate(QDate(2025, 9, 7), at(2025, 9, 6, 0, 30, santiago));
    EXPECT_EQ(state.validUntil, QDateTime(QDate(2025, 9, 7), QTime(23, 59, 59, 999), santiago));
    // The end of a day keeps the day the value holds in its own zone.
    const QDateTime utcLate(QDate(2025, 6, 1), QTime(22, 0), QTimeZone::utc());
    EXPECT_EQ(endOfDay(utcLate),
              QDateTime(QDate(2025, 6, 1), QTime(23, 59, 59, 999), QTimeZone::utc()));
}

// pickerQuery trims and lower-cases what was typed, and the filters compare the result with
// lower-cased text, so the filters expect a query that went through it. Matches keep the list's
// order and are not ranked.
TEST(QuoteEditorPickers, SearchesCompareLowerCasedTextInTheListsOrder) {
    QList<Product> products;
    for (const char* name : {"boya işçiliği", "Kablo", "Alçı boya", "Priz"}) {
        Product p;
        p.name = QString::fromUtf8(name);
        products << p;
    }
    const auto names = [](const QList<Product>& list) {
        QStringList out;
        for (const Product& p : list)
            out << p.name;
        return out;
    };
    // An empty query filters nothing, so a picker that was just opened shows the whole list.
    EXPECT_EQ(names(filterProducts(products, QString())).size(), 4);
    EXPECT_EQ(names(filterProducts(products, pickerQuery(QStringLiteral("  BOYA ")))),
              (QStringList{QStringLiteral("boya işçiliği"), QStringLiteral("Alçı boya")}));
    EXPECT_TRUE(filterProducts(products, pickerQuery(QStringLiteral("lamba"))).isEmpty());

    QList<Customer> customers;
    // Each row holds name, contact, e-mail and phone. The empty fields are there for the card
    // line, which has to leave them out.
    const char* rows[][4] = {
        {"Acar Yapı", "Mert Acar", "mert@acaryapi.com", "0532"},
        {"Deniz Otel", "", "info@denizotel.com.tr", ""},
        {"Kaya Ltd", "Selin Kaya", "", "0212 555"},
    };
    for (const auto& row : rows) {
        Customer c;
        c.name = QString::fromUtf8(row[0]);
        c.contactName = QString::fromUtf8(row[1]);
        c.email = QString::fromUtf8(row[2]);
        c.phone = QString::fromUtf8(row[3]);
        customers << c;
    }
    const auto customerNames = [](const QList<Customer>& list) {
        QStringList out;
        for (const Customer& c : list)
            out << c.name;
        return out;
    };
    // Name, contact and e-mail are searched as one text joined by spaces, which is why a query can
    // run from the end of one field into the next.
    const std::pair<const char*, QStringList> searches[] = {
        {"DENIZOTEL.COM", {QStringLiteral("Deniz Otel")}},  // part of an e-mail
        {"selin", {QStringLiteral("Kaya Ltd")}},            // the contact
        {"acar", {QStringLiteral("Acar Yapı")}},
        {"ltd selin", {QStringLiteral("Kaya Ltd")}},  // across the joining space
        {"0212", {}},                                 // the phone is not searched
        {"",
         {QStringLiteral("Acar Yapı"), QStringLiteral("Deniz Otel"), QStringLiteral("Kaya Ltd")}},
    };
    for (const auto& [text, expected] : searches) {
        EXPECT_EQ(customerNames(filterCustomers(customers, pickerQuery(QString::fromUtf8(text)))),
                  expected)
            << text;
    }
    // The card line lists contact, phone and e-mail in this order, which differs from the order of
    // the search. An empty part is dropped together with its separator, so no dot stands at the
    // start or the end.
    EXPECT_EQ(customerCardLine(customers[0]),
              QStringLiteral("Mert Acar • 0532 • mert@acaryapi.com"));
    EXPECT_EQ(customerCardLine(customers[1]), QStringLiteral("info@denizotel.com.tr"));
    EXPECT_EQ(customerCardLine(customers[2]), QStringLiteral("Selin Kaya • 0212 555"));
}

class QuoteEditorStateTest : public ::testing::Test {
protected:
    // An afternoon time, neither start nor end of the day, so code that forgets to move to a day's
    // edge shows up in the expected times.
    QDateTime now = at(2025, 6, 1, 15, 45);

    // The notes, terms and tax rate differ from what a new state starts with, so a test can tell
    // whether the defaults were applied.
    static Organization organization(qint64 validityDays, qint64 taxBasisPoints = 1800) {
        Organization o;
        o.id = QStringLiteral("org1");
        o.currency = QStringLiteral("TRY");
        o.defaultValidityDays = validityDays;
        o.defaultTaxBasisPoints = taxBasisPoints;
        o.defaultNotes = QStringLiteral("Fiyatlara KDV dahildir.");
        o.defaultPaymentTerms = QStringLiteral("Peşin");
        return o;
    }

    // A quote that was sent months before now, to a customer whose id is in none of the lists the
    // tests pass. Its two lines have different tax rates, 800 and 2000, which shows which line the
    // editor takes its rate from.
    Quote storedQuote() const {
        Quote q;
        q.id = QStringLiteral("q1");
        q.organizationId = QStringLiteral("org1");
        q.number = QStringLiteral("QT-2024-00007");
        q.customerId = QStringLiteral("gone");
        q.customerName = QStringLiteral("Eski Müşteri");
        q.title = QStringLiteral("Boya");
        q.currency = QStringLiteral("TRY");
        q.issueDate = at(2024, 12, 30, 10, 0);
        q.validUntil = at(2025, 1, 13, 12, 0);  // as stored, not moved
        q.items = {line("Boya", 2000, 99990, 800), line("Fırça", 1000, 500, 2000)};
        // The totals are computed from the lines, so the stored quote agrees with itself as a
        // saved one would.
        q.totals = QuoteCalculator::calculate(q.items);
        q.status = QuoteStatus::sent;
        q.notes = QStringLiteral("n");
        q.paymentTerms = QStringLiteral("p");
        return q;
    }
};

// Before an organisation is known, a new state has its own values: 14 days, a rate of 20 percent
// and no defaults applied. applyDefaults then replaces them, and a flag makes any later call do
// nothing.
TEST_F(QuoteEditorStateTest, NewQuoteTakesTheOrganisationsDefaultsOnce) {
    QuoteEditorState state(std::nullopt, now);
    EXPECT_EQ(state.validUntil, QDateTime(QDate(2025, 6, 15), QTime(23, 59, 59, 999), kIstanbul));
    EXPECT_EQ(state.taxRateBasisPoints, 2000);
    EXPECT_FALSE(state.defaultsApplied);

    // Zero and negative day counts fall back to 14 days, so a quote does not start out expired.
    // One day from 1 June gives 2 June, and 30 days give 1 July.
    const std::pair<qint64, QDate> validities[] = {
        {0, QDate(2025, 6, 15)},
        {-3, QDate(2025, 6, 15)},
        {30, QDate(2025, 7, 1)},
        {1, QDate(2025, 6, 2)},
    };
    for (const auto& [days, date] : validities) {
        QuoteEditorState s(std::nullopt, now);
        // Notes typed before the defaults arrive are overwritten, while the title, for which an
        // organisation has no default, stays.
        s.notes = QStringLiteral("typed before the organisation came");
        s.title = QStringLiteral("kept");
        s.applyDefaults(organization(days), now);
        EXPECT_EQ(s.validUntil, QDateTime(date, QTime(23, 59, 59, 999), kIstanbul)) << days;
        EXPECT_EQ(s.notes, QStringLiteral("Fiyatlara KDV dahildir."));
        EXPECT_EQ(s.paymentTerms, QStringLiteral("Peşin"));
        EXPECT_EQ(s.title, QStringLiteral("kept"));
        EXPECT_EQ(s.taxRateBasisPoints, 1800);
        EXPECT_EQ(s.taxText, QStringLiteral("18"));
        EXPECT_TRUE(s.defaultsApplied);
    }
    // No bounds on the organisation's rate; and a second organisation
    // changes nothing.
    QuoteEditorState s(std::nullopt, now);
    // 15000 is 150 percent, which the tax field would refuse but applyDefaults takes as it is.
    s.applyDefaults(organization(14, 15000), now);
    EXPECT_EQ(s.taxRateBasisPoints, 15000);
    s.applyDefaults(organization(45, 800), now);
    EXPECT_EQ(s.taxRateBasisPoints, 15000);
    // The date is still the one from 14 days; the second organisation's 45 days would have given
    // 16 July.
    EXPECT_EQ(s.validUntil.date(), QDate(2025, 6, 15));
}

// Loading copies the stored values without adjusting them, the validity at noon included. The
// defaults count as applied from the start, so a later applyDefaults cannot replace the notes that
// were saved with the quote.
TEST_F(QuoteEditorStateTest, AnExistingQuoteIsLoadedAsStored) {
    const Quote stored = storedQuote();
    QuoteEditorState state(stored, now);
    EXPECT_FALSE(state.isNew());
    EXPECT_EQ(state.selectedCustomerId, QStringLiteral("gone"));
    EXPECT_EQ(state.items, stored.items);
    EXPECT_EQ(state.validUntil, stored.validUntil);
    EXPECT_EQ(state.taxRateBasisPoints, 800);  // the first line's
    EXPECT_EQ(state.taxText, QStringLiteral("8"));
    EXPECT_TRUE(state.defaultsApplied);
    state.applyDefaults(organization(30), now);
    EXPECT_EQ(state.notes, QStringLiteral("n"));

    Quote empty = stored;
    empty.items.clear();
    // With no line to take a rate from, the editor starts at 20 percent as for a new quote.
    EXPECT_EQ(QuoteEditorState(empty, now).taxText, QStringLiteral("20"));

    // Saved again: number, issue date, currency and status stay whatever the
    // organisation says now; the customer no longer listed keeps its id and
    // name.
    Organization now_ = organization(30);
    now_.currency = QStringLiteral("EUR");
    // With an empty list the customer is rebuilt from the id and name in the stored quote, so
    // saving does not cut the link to a customer who is gone.
    const Customer customer = state.resolveCustomer({}, now_.id);
    EXPECT_EQ(customer.id, QStringLiteral("gone"));
    EXPECT_EQ(customer.name, QStringLiteral("Eski Müşteri"));
    EXPECT_EQ(customer.countryCode, QStringLiteral("TR"));
    // The issue date passes now as an argument but keeps the stored date, since the quote is not
    // new.
    const Quote built = state.buildQuote(now_, customer, stored.number, now);
    EXPECT_EQ(built.id, stored.id);
    EXPECT_EQ(built.number, stored.number);
    EXPECT_EQ(built.issueDate, stored.issueDate);
    EXPECT_EQ(built.currency, QStringLiteral("TRY"));
    EXPECT_EQ(built.status, QuoteStatus::sent);
    EXPECT_EQ(state.displayCurrency(now_), QStringLiteral("TRY"));
}

// The editor's rate and the lines' rates are separate. setTaxText stores the text and, if it can
// be read, the rate; applyTaxTextToAll copies the rate to the lines; setTaxRate does both at once.
TEST_F(QuoteEditorStateTest, RatesGoToTheEditorAndOnlyOnRequestToTheLines) {
    QuoteEditorState state(std::nullopt, now);
    state.appendItem(line("a", 1000, 100, 800));
    state.appendItem(line("b", 1000, 100, 2000));

    state.setTaxText(QStringLiteral("18"));
    EXPECT_EQ(state.taxRateBasisPoints, 1800);
    EXPECT_EQ(state.items[0].taxBasisPoints, 800);
    state.setTaxText(QStringLiteral("150"));  // not a rate: the rate stays
    EXPECT_EQ(state.taxRateBasisPoints, 1800);
    EXPECT_EQ(state.taxText, QStringLiteral("150"));
    // While the text cannot be read, applying it returns false and leaves the lines as they were.
    // It does not fall back to the last good rate of 1800, which differs from the text on the
    // screen.
    EXPECT_FALSE(state.applyTaxTextToAll());
    EXPECT_EQ(state.items[1].taxBasisPoints, 2000);

    state.setTaxText(QStringLiteral("18"));
    EXPECT_TRUE(state.applyTaxTextToAll());
    EXPECT_EQ(state.items[0].taxBasisPoints, 1800);
    EXPECT_EQ(state.items[1].taxBasisPoints, 1800);
    EXPECT_EQ(state.taxText, QStringLiteral("18"));

    // setTaxRate moves a rate outside 0 to 10000 to the nearer end instead of refusing it: -5
    // becomes 0, and 20000 becomes 10000 with the text 100. The text is rewritten to match.
    for (const auto& [asked, bounded] :
         {std::pair<qint64, qint64>{2000, 2000}, {-5, 0}, {20000, 10000}}) {
        state.setTaxRate(asked);
        EXPECT_EQ(state.taxRateBasisPoints, bounded);
        EXPECT_EQ(state.items[0].taxBasisPoints, bounded);
        EXPECT_EQ(state.taxText, formatTax(bounded));
    }
}

TEST_F(QuoteEditorStateTest, LinesFromProductsEditsAndMoves) {
    QuoteEditorState state(std::nullopt, now);
    state.taxRateBasisPoints = 2000;
    Product zeroRate;
    zeroRate.name = QStringLiteral("Montaj");
    zeroRate.description = QStringLiteral("Saatlik");
    zeroRate.unit = QStringLiteral("saat");
    zeroRate.unitPriceMinor = 45000;
    zeroRate.taxBasisPoints = 0;
    Product reduced = zeroRate;
    reduced.taxBasisPoints = 800;
    // A product's rate of 0 counts as not set, so the line takes the editor's 2000; the product
    // with 800 keeps its own. A new line starts with a quantity of 1000, which is one unit.
    const QuoteItem fromZero = state.lineFromProduct(zeroRate);
    EXPECT_EQ(fromZero.taxBasisPoints, 2000);
    EXPECT_EQ(fromZero.quantityMilli, 1000);
    EXPECT_EQ(fromZero.unitPriceMinor, 45000);
    EXPECT_EQ(fromZero.unit, QStringLiteral("saat"));
    EXPECT_EQ(fromZero.description, QStringLiteral("Saatlik"));
    EXPECT_EQ(fromZero.discountType, DiscountType::none);
    // 36 is the length of a UUID with its hyphens and without braces.
    EXPECT_EQ(fromZero.id.size(), 36);
    EXPECT_EQ(state.lineFromProduct(reduced).taxBasisPoints, 800);
    // Adding one product twice must give two lines that can be told apart.
    EXPECT_NE(state.lineFromProduct(reduced).id, state.lineFromProduct(reduced).id);

    QuoteItem discounted = line("İndirimli", 2000, 99990, 2000, DiscountType::percentage, 1250);
    state.appendItem(discounted);
    state.appendItem(line("b", 1000, 1, 0));
    state.appendItem(line("c", 1000, 2, 0));
    // The edit result carries quantity, price and tax rate and nothing else. The line's id and its
    // 12.5 percent discount have to survive, or an edit would silently change the price agreed.
    state.replaceItem(0, ItemEditResult{2500, 1000, 800});
    EXPECT_EQ(state.items[0].id, discounted.id);
    EXPECT_EQ(state.items[0].discountType, DiscountType::percentage);
    EXPECT_EQ(state.items[0].discountValue, 1250);
    EXPECT_EQ(state.items[0].quantityMilli, 2500);
    EXPECT_EQ(state.items[0].unitPriceMinor, 1000);
    EXPECT_EQ(state.items[0].taxBasisPoints, 800);

    const QuoteTotals before = state.totals();
    // The second index is counted after the line was taken out: the order discounted, b, c becomes
    // b, c, discounted. Read as a place before the removal, 2 would leave the line in the middle.
    state.moveItem(0, 2);  // the place it takes in the finished list
    EXPECT_EQ(state.items[2].id, discounted.id);
    EXPECT_EQ(state.items[0].name, QStringLiteral("b"));
    EXPECT_EQ(state.totals(), before);
    state.moveItem(2, 0);
    EXPECT_EQ(state.items[0].id, discounted.id);
    // A target outside the three lines is ignored and not moved to the nearest end.
    state.moveItem(0, 7);  // nowhere: nothing moves
    EXPECT_EQ(state.items[0].id, discounted.id);
    state.removeItem(0);
    EXPECT_EQ(state.items.size(), 2);
}

// The listed record wins because it may be newer than the one kept when the customer was picked.
// The kept record covers a customer who is not in the list, for example one that has not arrived
// there yet.
TEST_F(QuoteEditorStateTest, TheCustomerComesFromTheLiveListThenTheKeptRecordThenAPlaceholder) {
    QuoteEditorState state(std::nullopt, now);
    Customer kept;
    kept.id = QStringLiteral("c101");
    kept.organizationId = QStringLiteral("org1");
    kept.name = QStringLiteral("Zeytin Ltd");
    kept.contactName = QStringLiteral("Zeynep");
    state.selectCustomer(kept);
    Customer listed = kept;
    listed.name = QStringLiteral("Zeytin Ltd Şti");  // renamed since
    Customer other;
    other.id = QStringLiteral("c1");
    other.name = QStringLiteral("Acar");

    EXPECT_EQ(state.resolveCustomer({other, listed}, QStringLiteral("org1")).name,
              QStringLiteral("Zeytin Ltd Şti"));
    EXPECT_EQ(state.resolveCustomer({other}, QStringLiteral("org1")), kept);
    EXPECT_EQ(state.shownCustomer({other}), kept);

    // Selected by id alone (a voice match of an older editor): a placeholder.
    state.keptCustomer.reset();
    const Customer placeholder = state.resolveCustomer({other}, QStringLiteral("org1"));
    // A new quote has no stored customer to copy from, so the placeholder has neither id nor name
    // and does not carry the selected id.
    EXPECT_EQ(placeholder.id, QString());
    EXPECT_EQ(placeholder.name, QString());
    EXPECT_EQ(placeholder.organizationId, QStringLiteral("org1"));
    EXPECT_EQ(placeholder.countryCode, QStringLiteral("TR"));
    // resolveCustomer returns a customer in every case, while shownCustomer gives no value here,
    // so the screen can tell that there is nobody to show.
    EXPECT_EQ(state.shownCustomer({other}), std::nullopt);
}

TEST_F(QuoteEditorStateTest, ANewQuoteIsBuiltFromTheStateAndTheOrganisation) {
    QuoteEditorState state(std::nullopt, now);
    state.applyDefaults(organization(30), now);
    state.title = QStringLiteral("  Banyo tadilatı ");
    state.notes = QStringLiteral(" not ");
    state.paymentTerms = QStringLiteral("\tpeşin\n");
    state.appendItem(line("Boya", 2500, 1999, 2000));
    Customer customer;
    customer.id = QStringLiteral("c1");
    customer.name = QStringLiteral("Acar Yapı");
    // For a new quote, the id stays empty, the status is draft, the issue date is now and the
    // currency comes from the organisation. The title, notes and terms are trimmed at this point,
    // not while typing.
    const Quote quote =
        state.buildQuote(organization(30), customer, QStringLiteral("QT-2025-00001"), now);
    EXPECT_TRUE(quote.id.isEmpty());
    EXPECT_EQ(quote.organizationId, QStringLiteral("org1"));
    EXPECT_EQ(quote.customerId, QStringLiteral("c1"));
    EXPECT_EQ(quote.customerName, QStringLiteral("Acar Yapı"));
    EXPECT_EQ(quote.title, QStringLiteral("Banyo tadilatı"));
    EXPECT_EQ(quote.notes, QStringLiteral("not"));
    EXPECT_EQ(quote.paymentTerms, QStringLiteral("peşin"));
    EXPECT_EQ(quote.currency, QStringLiteral("TRY"));
    EXPECT_EQ(quote.issueDate, now);
    EXPECT_EQ(quote.status, QuoteStatus::draft);
    // The line is 2.5 x 19.99 = 49.975, rounded to 4998. Its 20 percent tax is 999.6, rounded to
    // 1000, and the sum is 5998.
    EXPECT_EQ(quote.totals, (QuoteTotals{4998, 0, 1000, 5998}));

    // Lines too large for the stored units have no totals: the save fails.
    state.appendItem(line("huge", 9007199254740992, 9007199254740992, 0));
    // A line amount that does not fit is no value for a tile, but totals has to throw, since a sum
    // without that line would look valid.
    EXPECT_THROW(state.totals(), ArgumentError);
}

}  // namespace
