/*
 * Checks how the result of a spoken quote gets into a quote that is already open in the editor.
 * Names are first folded to a plain search form and stripped of honorifics, then compared with the
 * customers, and the number of matches decides between selecting a customer and returning a
 * message. The fixture tests run the whole merge, which changes the editor state in place: texts
 * and numbers that are present replace the old ones, while the spoken lines go after the existing
 * lines. Dates are counted from one fixed moment, so the expected values don't depend on the day
 * or the zone of the machine.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/features/quotes/domain/quote_editor_rules.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/domain/voice_quote_merge.h"

using namespace dorvane::app;

namespace {

// The zone is named explicitly because the end of a validity day is a local time; with the
// machine's own zone the expected instants would shift.
const QTimeZone kIstanbul("Europe/Istanbul");
const QDateTime kNow(QDate(2025, 6, 2), QTime(10, 30), kIstanbul);

Customer customer(const char* id, const char* name, const char* contact = "") {
    Customer c;
    c.id = QString::fromUtf8(id);
    c.organizationId = QStringLiteral("org");
    c.name = QString::fromUtf8(name);
    c.contactName = QString::fromUtf8(contact);
    return c;
}

Product product(const char* name, const char* description) {
    Product p;
    p.name = QString::fromUtf8(name);
    p.description = QString::fromUtf8(description);
    return p;
}

// One unit (1000 thousandths) at 1000 minor units, without a discount. The values go in by
// position, so a change in the field order of QuoteItem has to be followed here. Each call takes a
// new id, so two calls with the same arguments are not meant to give equal lines; compare against
// the object that was put in.
QuoteItem line(const char* name, const char* description = "", qint64 tax = 2000) {
    return QuoteItem{QuoteItem::newId(),
                     QString::fromUtf8(name),
                     QString::fromUtf8(description),
                     1000,
                     QStringLiteral("adet"),
                     1000,
                     DiscountType::none,
                     0,
                     tax};
}

// Keeps the order of the list, so a comparison of ids checks the order of the matches as well as
// their number.
QStringList ids(const QList<Customer>& customers) {
    QStringList list;
    for (const Customer& c : customers)
        list << c.id;
    return list;
}

TEST(VoiceQuoteMerge, SearchTextIsFoldedWithoutRegardToTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Şükrü   Çağlayan Öz ", "sukru caglayan oz"},
        {"IŞIK ısı", "isik isi"},
        {"İnşaat Ltd", "insaat ltd"},  // no dot above left from İ
        {"İSTANBUL\tİzmir", "istanbul izmir"},
        {"Ğ Ü Ş Ö Ç ğ ü ş ö ç", "g u s o c g u s o c"},
        {"a\n\r\t b", "a b"},
        {"Crème Brûlée", "crème brûlée"},  // other letters keep their marks
        {"", ""},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(normalizeSearch(QString::fromUtf8(text)), QString::fromUtf8(folded)) << text;
}

// The honorifics are found in any case and with or without Turkish letters, as "Sayın" and "sayin"
// both go. The gap that a removed word leaves must go too: "sayin  Mehmet   bey" ends as "mehmet"
// with no spaces around it. A name made of honorifics alone becomes empty, which the matching has
// to treat as no name.
TEST(VoiceQuoteMerge, CustomerNamesLoseTheirHonorificsAsWholeWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"Sayın Ayşe Hanım", "ayse"},
        {"AHMET BEY", "ahmet"},
        {"sayin  Mehmet   bey", "mehmet"},
        {"Beyaz Yapı", "beyaz yapi"},  // bey is not a whole word there
        {"Beyhan Hanımeli", "beyhan hanimeli"},
        {"Ali_bey", "ali_bey"},  // "_" is a word character
        {"Ali-bey", "ali-"},     // "-" is not
        {"Bey", ""},
        {"Hanım Bey Sayın", ""},
        {"İnşaat Ltd", "insaat ltd"},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(normalizeCustomerName(QString::fromUtf8(text)), QString::fromUtf8(folded))
            << text;
}

// A match needs the whole folded name to be equal to the customer's name or contact; a part of it
// is not enough. More than one customer can match, and they come back in the order of the list
// given.
TEST(VoiceQuoteMerge, SpokenNamesMatchCustomersByNameOrContactInListOrder) {
    // c4 and c5 share "Deniz" across different fields, and c6 has neither name nor contact. An
    // empty spoken name would equal c6's empty fields if the empty case were not ruled out first.
    const QList<Customer> customers = {
        customer("c1", "ŞENGÜL ÖZÇELİK IŞIK", "Mert Acar"),
        customer("c2", "Acar Yapı", "Ayşe Yılmaz"),
        customer("c3", "İnşaat Ltd"),
        customer("c4", "Deniz Tesisat", "Deniz"),
        customer("c5", "Deniz", "Kaan Er"),
        customer("c6", "", ""),
    };
    struct Case {
        const char* spoken;
        QStringList matches;
    };
    // "Deniz Bey" folds to "deniz". That equals the contact of c4 and the name of c5, but not c4's
    // name, "deniz tesisat", so both are found through one field each.
    const Case cases[] = {
        {"şengül özçelik ışık", {"c1"}},
        {"sengul ozcelik isik", {"c1"}},
        {"Sayın Ayşe Hanım", {}},  // "ayse" is not "ayse yilmaz"
        {"Ayşe Yılmaz Hanım", {"c2"}},
        {"mert acar bey", {"c1"}},
        {"insaat ltd", {"c3"}},
        {"İNŞAAT LTD", {"c3"}},
        {"Deniz Bey", {"c4", "c5"}},  // one by contact, one by name
        {"Bey", {}},                  // nothing left to match, not even c6
        {"", {}},
        {"Bilinmeyen Firma", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ids(matchVoiceCustomers(QString::fromUtf8(c.spoken), customers)), c.matches)
            << c.spoken;
    }
}

// Exactly one match needs no message, and neither does a missing name, although its count is 0.
// The message for no match quotes the name as it was spoken, honorific included; the one for
// several matches leaves the name out.
TEST(VoiceQuoteMerge, TheCustomerMessageDependsOnTheMatches) {
    EXPECT_EQ(voiceCustomerMessage(QStringLiteral("Deniz Bey"), 2),
              QStringLiteral("Birden fazla müşteri eşleşti. Doğru müşteriyi seçin."));
    EXPECT_EQ(voiceCustomerMessage(QStringLiteral("Bey"), 0),
              QStringLiteral("“Bey” kayıtlı müşterilerde bulunamadı. Müşteriyi seçin veya yeni "
                             "müşteri ekleyin."));
    EXPECT_EQ(voiceCustomerMessage(QStringLiteral("Acar Yapı"), 1), std::nullopt);
    EXPECT_EQ(voiceCustomerMessage(QString(), 0), std::nullopt);
}

// GoogleTest builds a new fixture object for each test, so changes to the state in one test don't
// reach the next. Within one test they do add up, which matters in the loops below.
class VoiceMergeState : public ::testing::Test {
protected:
    QuoteEditorState state{std::nullopt, kNow};
    // "Mert Acar" can only be found through the contact of c1, and "Deniz" fits both c2 and c3.
    // The tests need these overlaps to reach the single and the ambiguous outcome.
    QList<Customer> customers = {customer("c1", "Acar Yapı", "Mert Acar"),
                                 customer("c2", "Deniz Tesisat", "Deniz"),
                                 customer("c3", "Deniz", "Kaan Er")};
    // The first two products fold to the same name but differ in their descriptions, so the
    // description that arrives shows which one was used.
    QList<Product> products = {product("Klima Montajı", "Duvar tipi, 12000 BTU"),
                               product("klima montaji", "ikinci kayıt"),
                               product("Boya", "Silinebilir iç cephe")};

    // Every text starts filled, so a value that was kept can be told from one that was cleared.
    // The two lines have different tax rates, 20 % and 8 %, to show that a new editor rate is not
    // written into them.
    void SetUp() override {
        state.title = QStringLiteral("Eski başlık");
        state.notes = QStringLiteral("Eski not");
        state.paymentTerms = QStringLiteral("Eski koşul");
        state.taxRateBasisPoints = 2000;
        state.taxText = QStringLiteral("20");
        state.appendItem(line("Mevcut 1", "", 2000));
        state.appendItem(line("Mevcut 2", "", 800));
    }
};

TEST_F(VoiceMergeState, AFullResultIsTakenOverAndTheLinesAreAppended) {
    // A copy of the list as it is before the merge; appending to the state's list later leaves
    // this copy alone.
    const QList<QuoteItem> before = state.items;
    VoiceQuoteApplyResult result;
    result.customerName = QStringLiteral("Mert Acar Bey");
    result.title = QStringLiteral("Klima işi");
    result.paymentTerms = QStringLiteral("Peşin");
    result.notes = QStringLiteral("Montaj dahil");
    // One line for each path through the catalogue lookup: a known product with an empty
    // description, a known product whose line brings its own description, and a name that no
    // product has.
    result.items = {line("KLİMA MONTAJI", "", 2000), line("Boya", "kendi açıklaması", 0),
                    line("Bilinmeyen", "", 1800)};
    result.taxRateBasisPoints = 1000;
    result.validityDays = 30;

    const VoiceMergeOutcome outcome = mergeVoiceResult(state, result, customers, products, kNow);

    EXPECT_EQ(ids(outcome.matches), QStringList{QStringLiteral("c1")});
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_EQ(state.selectedCustomerId, QStringLiteral("c1"));
    EXPECT_EQ(state.shownCustomer({}), customers[0]);  // kept for a list that lacks it
    EXPECT_EQ(state.title, QStringLiteral("Klima işi"));
    EXPECT_EQ(state.paymentTerms, QStringLiteral("Peşin"));
    EXPECT_EQ(state.notes, QStringLiteral("Montaj dahil"));
    ASSERT_EQ(state.items.size(), 5);
    EXPECT_EQ(state.items.mid(0, 2), before);
    // The first catalogue product of that folded name completes an empty
    // description; every other field stays.
    QuoteItem completed = result.items[0];
    completed.description = QStringLiteral("Duvar tipi, 12000 BTU");
    EXPECT_EQ(state.items[2], completed);
    EXPECT_EQ(state.items[3], result.items[1]);
    EXPECT_EQ(state.items[4], result.items[2]);
    // The editor's rate and text change; the lines keep their own rates.
    EXPECT_EQ(state.taxRateBasisPoints, 1000);
    EXPECT_EQ(state.taxText, QStringLiteral("10"));
    EXPECT_EQ(state.items[1].taxBasisPoints, 800);
    EXPECT_EQ(state.items[4].taxBasisPoints, 1800);
    // 2 June plus 30 days is 2 July, and the validity runs to the last millisecond of that day in
    // Istanbul. Asking the state for the days from the same moment has to give the 30 back.
    EXPECT_EQ(state.validUntil, QDateTime(QDate(2025, 7, 2), QTime(23, 59, 59, 999), kIstanbul));
    EXPECT_EQ(state.validityDays(kNow), 30);
}

TEST_F(VoiceMergeState, EmptyTextsAndAbsentNumbersLeaveTheEditorAsItWas) {
    // Selected before the merge, so the check below shows that a result without a customer name
    // doesn't clear an earlier choice.
    state.selectCustomer(customers[1]);
    const QDateTime validUntil = state.validUntil;
    VoiceQuoteApplyResult result;
    // The lines are the one part that is still taken over: the quote grows from two lines to
    // three, and the catalogue completes the new one.
    result.items = {line("Boya")};

    const VoiceMergeOutcome outcome = mergeVoiceResult(state, result, customers, products, kNow);

    EXPECT_TRUE(outcome.matches.isEmpty());
    EXPECT_EQ(outcome.message, std::nullopt);  // no name, no message
    EXPECT_EQ(state.selectedCustomerId, QStringLiteral("c2"));
    EXPECT_EQ(state.title, QStringLiteral("Eski başlık"));
    EXPECT_EQ(state.notes, QStringLiteral("Eski not"));
    EXPECT_EQ(state.paymentTerms, QStringLiteral("Eski koşul"));
    EXPECT_EQ(state.taxRateBasisPoints, 2000);
    EXPECT_EQ(state.taxText, QStringLiteral("20"));
    EXPECT_EQ(state.validUntil, validUntil);
    ASSERT_EQ(state.items.size(), 3);
    EXPECT_EQ(state.items[2].description, QStringLiteral("Silinebilir iç cephe"));
}

TEST_F(VoiceMergeState, NoSingleMatchKeepsTheSelectionAndSaysWhy) {
    state.selectCustomer(customers[0]);
    struct Case {
        const char* spoken;
        const char* message;
    };
    // "Hanım" is nothing but an honorific, so it matches nobody, yet the message still quotes it
    // in full. In each case the customer chosen beforehand stays selected.
    const Case cases[] = {
        {"Deniz Bey", "Birden fazla müşteri eşleşti. Doğru müşteriyi seçin."},
        {"Hanım",
         "“Hanım” kayıtlı müşterilerde bulunamadı. Müşteriyi seçin veya yeni müşteri ekleyin."},
        {"Yeni Firma",
         "“Yeni Firma” kayıtlı müşterilerde bulunamadı. Müşteriyi seçin veya yeni müşteri "
         "ekleyin."},
    };
    for (const Case& c : cases) {
        VoiceQuoteApplyResult result;
        result.customerName = QString::fromUtf8(c.spoken);
        result.items = {line("Boya")};
        const VoiceMergeOutcome outcome =
            mergeVoiceResult(state, result, customers, products, kNow);
        EXPECT_EQ(outcome.message, QString::fromUtf8(c.message)) << c.spoken;
        EXPECT_EQ(state.selectedCustomerId, QStringLiteral("c1")) << c.spoken;
    }
}

TEST_F(VoiceMergeState, OutOfRangeRatesAndValiditiesAreTakenOverWhenTheyCanBeStored) {
    struct Case {
        qint64 days;
        QDateTime expected;  // invalid: the validity stays
    };
    // Each round starts again from this value, since a merge that succeeds overwrites it and the
    // next refused count would then be compared with the wrong date.
    const QDateTime kept = state.validUntil;
    // The count is added to the calendar day of kNow: 0 ends today and -3 ends on 30 May, already
    // past but still accepted. The limits are the first day of year 1 and the last day of year
    // 9999; one day further either way yields no date. The extreme 64-bit counts must be refused
    // as well, without overflowing the date arithmetic.
    const Case cases[] = {
        {0, QDateTime(QDate(2025, 6, 2), QTime(23, 59, 59, 999), kIstanbul)},
        {-3, QDateTime(QDate(2025, 5, 30), QTime(23, 59, 59, 999), kIstanbul)},
        {5000, QDateTime(QDate(2039, 2, 9), QTime(23, 59, 59, 999), kIstanbul)},
        // The last day the store keeps, then beyond it.
        {2912655, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), kIstanbul)},
        {2912656, QDateTime()},
        {-739403, QDateTime(QDate(1, 1, 1), QTime(23, 59, 59, 999), kIstanbul)},
        {-739404, QDateTime()},
        {std::numeric_limits<qint64>::max(), QDateTime()},
        {std::numeric_limits<qint64>::min(), QDateTime()},
    };
    for (const Case& c : cases) {
        state.validUntil = kept;
        VoiceQuoteApplyResult result;
        result.items = {line("Boya")};
        result.validityDays = c.days;
        result.taxRateBasisPoints = 15000;
        mergeVoiceResult(state, result, customers, products, kNow);
        EXPECT_EQ(state.validUntil, c.expected.isValid() ? c.expected : kept) << c.days;
        // The helper and the merge have to agree: where the helper returns no date, the merge
        // keeps the old one.
        EXPECT_EQ(voiceValidUntil(kNow, c.days).has_value(), c.expected.isValid()) << c.days;
    }
    // A rate beyond 100 % is taken as it is; the field refuses it at save.
    EXPECT_EQ(state.taxRateBasisPoints, 15000);
    EXPECT_EQ(state.taxText, QStringLiteral("150"));
    EXPECT_EQ(validateTax(state.taxText), kTaxRateMessage);
}

}  // namespace
