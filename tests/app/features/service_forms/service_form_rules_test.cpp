/*
 * Checks the rules behind the service forms that need neither a screen nor a database: field
 * messages, amounts, item and form drafts, search, report texts and dates. Drafts hold what was
 * typed as text; validation turns bad text into messages, and toItem() or toForm() turns good text
 * into integers. Quantities are thousandths, money is in minor units and tax rates are basis
 * points. Most tests run a table of inputs and name the failing input in the message, so a new
 * edge case is one more row.
 */
#include <gtest/gtest.h>

#include "app/core/errors/app_errors.h"
#include "app/core/localization/date_formats.h"
#include "app/features/service_forms/domain/service_form_draft.h"
#include "app/features/service_forms/domain/service_form_report.h"
#include "app/features/service_forms/domain/service_form_rules.h"
#include "app/features/service_forms/domain/service_form_search.h"
#include "app/features/service_forms/domain/service_item_draft.h"

using namespace dorvane::app;

namespace {

// Builds a line without discount from its three scaled integers. line(2000, 15000, 2000) is 2
// pieces at 150.00 each with 20 % tax.
QuoteItem line(qint64 quantityMilli, qint64 unitPriceMinor, qint64 taxBasisPoints,
               const QString& unit = QStringLiteral("adet")) {
    return QuoteItem{
        QStringLiteral("id-1"), QStringLiteral("Conta"), QString(), quantityMilli, unit,
        unitPriceMinor,         DiscountType::none,      0,         taxBasisPoints};
}

// Keeps "no message" (nullptr) apart from an empty message; building a QString from nullptr would
// blur the two.
std::optional<QString> opt(const char* text) {
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text);
}

}  // namespace

TEST(ServiceFormRulesTest, TurkishOnlyForTheTurkishLanguage) {
    EXPECT_TRUE(speaksTurkish(QLocale(QLocale::Turkish, QLocale::Turkey)));
    // The language decides, not the country: Turkish in Cyprus counts as well.
    EXPECT_TRUE(speaksTurkish(QLocale(QLocale::Turkish, QLocale::Cyprus)));
    EXPECT_FALSE(speaksTurkish(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(speaksTurkish(QLocale(QLocale::English, QLocale::UnitedStates)));
    // The tag joins language and country with a hyphen, while QLocale::name() uses an underscore.
    EXPECT_EQ(localeTagOf(QLocale(QLocale::Turkish, QLocale::Turkey)), QStringLiteral("tr-TR"));
}

TEST(ServiceFormRulesTest, FieldMessagesInBothLanguages) {
    struct Case {
        const char* text;
        const char* required;  // English messages; nullptr: passes
        const char* received;
    };
    // The required check asks just for something other than blanks, so "abc" passes it. The amount
    // check also needs a plain number of zero or more with one decimal mark, comma or dot. Using
    // both marks, as in "1.250,50", is refused rather than guessed at, and zero is a valid amount
    // while an empty field is not.
    const Case cases[] = {
        {"", "This field is required.", "Enter a valid amount."},
        {"   ", "This field is required.", "Enter a valid amount."},
        {"0", nullptr, nullptr},
        {"0,00", nullptr, nullptr},
        {"1250,50", nullptr, nullptr},
        {"1250.50", nullptr, nullptr},
        {" 360.00 ", nullptr, nullptr},
        {"1.250,50", nullptr, "Enter a valid amount."},
        {"1,250.50", nullptr, "Enter a valid amount."},
        {"-1", nullptr, "Enter a valid amount."},
        {"inf", nullptr, "Enter a valid amount."},
        {"nan", nullptr, "Enter a valid amount."},
        {"0x10", nullptr, "Enter a valid amount."},
        {"abc", nullptr, "Enter a valid amount."},
        // 2^53 minor units is the most a typed amount may give.
        {"90071992547409.92", nullptr, nullptr},
        {"90071992547409.93", nullptr, "Enter a valid amount."},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(requiredFieldMessage(text, false), opt(c.required)) << c.text;
        EXPECT_EQ(receivedAmountMessage(text, false), opt(c.received)) << c.text;
    }
    EXPECT_EQ(requiredFieldMessage(QString(), true), QStringLiteral("Bu alan zorunludur."));
    EXPECT_EQ(receivedAmountMessage(QString(), true), QStringLiteral("Geçerli bir tutar girin."));
    // The item message has its own wording, shorter than the one for the received amount. The
    // arguments after the text are whether zero is allowed, the scale, and whether to answer in
    // Turkish.
    EXPECT_EQ(itemNumberMessage(QStringLiteral("0"), false, 1000, true),
              QStringLiteral("Geçerli değer girin."));
}

TEST(ServiceFormRulesTest, ItemNumberFieldsAcceptZeroOnlyWhereAllowed) {
    struct Case {
        const char* text;
        bool allowZero;
        qint64 scale;
        bool valid;
    };
    // Zero is judged on the typed number before scaling: 0.0004 passes although 0.0004 x 1000 =
    // 0.4 later rounds to 0. The upper limit is judged after scaling: 9007199254740.992 x 1000 is
    // exactly 2^53 and passes, while 9007199254741 x 1000 is 8 above it. An empty text fails even
    // where zero is allowed.
    const Case cases[] = {
        {"0", false, 1000, false},
        {"0,0", false, 1000, false},
        {"0.0004", false, 1000, true},
        {"2,5", false, 1000, true},
        {"-1", false, 1000, false},
        {"0", true, 100, true},
        {"-0.01", true, 100, false},
        {"18,25", true, 100, true},
        {"1.250,50", true, 100, false},
        {"", true, 100, false},
        {"1e20", true, 100, false},
        {"9007199254740.992", false, 1000, true},
        {"9007199254741", false, 1000, false},
    };
    for (const Case& c : cases) {
        // The message is optional, so an empty result means that the text is valid.
        const auto message =
            itemNumberMessage(QString::fromUtf8(c.text), c.allowZero, c.scale, false);
        EXPECT_EQ(!message.has_value(), c.valid) << c.text;
        if (message) {
            EXPECT_EQ(*message, QStringLiteral("Enter a valid value.")) << c.text;
        }
    }
}

TEST(ServiceFormRulesTest, ReceivedAmountFollowsOnlyAnEmptyOrZeroAmount) {
    // 2 x 150.00 at 20 %: 300.00 plus 60.00 tax.
    const QList<QuoteItem> lines{line(2000, 15000, 2000)};
    struct Case {
        const char* typed;
        const char* after;
    };
    // The total replaces the field while its text is blank, zero or not a usable number; 1e400 is
    // too large for a double and is treated like "abc". A number other than zero counts as the
    // user's own and stays as typed, even "-5", which validation refuses later.
    const Case cases[] = {
        {"", "360.00"},   {"   ", "360.00"}, {"0", "360.00"},      {"0,00", "360.00"},
        {"-0", "360.00"}, {"abc", "360.00"}, {"1e400", "360.00"},  {"12", "12"},
        {"0,01", "0,01"}, {"-5", "-5"},      {"999999", "999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(receivedAmountAfterLineChange(QString::fromUtf8(c.typed), lines),
                  QString::fromUtf8(c.after))
            << c.typed;
    }
    // No lines total zero, so the field gets 0.00 and does not stay empty.
    EXPECT_EQ(receivedAmountAfterLineChange(QString(), {}), QStringLiteral("0.00"));
    // Lines too large to total leave the field alone.
    const QList<QuoteItem> huge{line(qint64(1) << 53, qint64(1) << 53, 0)};
    EXPECT_EQ(totalsOf(huge), std::nullopt);
    EXPECT_EQ(receivedAmountAfterLineChange(QString(), huge), QString());
}

TEST(ServiceFormRulesTest, LineAmountsTruncateAndTilesShowShortestNumbers) {
    struct Case {
        qint64 quantityMilli;
        qint64 unitPriceMinor;
        std::optional<qint64> amount;
    };
    // Quantity times price is divided by 1000 and cut towards zero: 1500 x 333 / 1000 = 499.5
    // gives 499, and the negative quantity gives -499, not -500. One thousandth of a piece at 0.01
    // gives 0.
    const Case cases[] = {
        {2000, 15000, 30000}, {1500, 333, 499}, {1, 1, 0},
        {-1500, 333, -499},   {1000, 0, 0},     {qint64(1) << 53, qint64(1) << 53, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(serviceLineAmountMinor(line(c.quantityMilli, c.unitPriceMinor, 0)), c.amount)
            << c.quantityMilli << " x " << c.unitPriceMinor;
    }
    // Numbers keep at least one decimal and otherwise drop trailing zeros: 1000 thousandths read
    // "1.0", 1850 basis points "18.5" and 5 basis points "0.05".
    EXPECT_EQ(itemTileDetail(line(1000, 0, 2000)), QStringLiteral("1.0 adet · %20.0"));
    EXPECT_EQ(itemTileDetail(line(2500, 0, 1850, QStringLiteral("m²"))),
              QStringLiteral("2.5 m² · %18.5"));
    EXPECT_EQ(itemTileDetail(line(1, 0, 5)), QStringLiteral("0.001 adet · %0.05"));
    EXPECT_EQ(quantityText(1250), QStringLiteral("1.25"));
    // A unit that looks like a placeholder is shown as it is.
    EXPECT_EQ(itemTileDetail(line(1000, 0, 0, QStringLiteral("%1"))),
              QStringLiteral("1.0 %1 · %0.0"));
}

TEST(ServiceItemDraftTest, NewAndChangedLinesStartFromTheirTexts) {
    // The texts stand in the order name, description, quantity, unit, price, tax. The language
    // changes just the unit a new line starts with.
    EXPECT_EQ(ServiceItemDraft::forNewLine(true),
              (ServiceItemDraft{"", "", "1.0", "adet", "0.0", "20.0"}));
    EXPECT_EQ(ServiceItemDraft::forNewLine(false),
              (ServiceItemDraft{"", "", "1.0", "unit", "0.0", "20.0"}));
    QuoteItem item = line(2500, 12345, 1800);
    item.description = QStringLiteral("Yedek parça");
    // Opening an existing line turns its integers back into text: 2500 becomes "2.5", 12345
    // becomes "123.45" and 1800 becomes "18.0".
    EXPECT_EQ(ServiceItemDraft::of(item),
              (ServiceItemDraft{"Conta", "Yedek parça", "2.5", "adet", "123.45", "18.0"}));
    // A price read from a line uses the shortest form, "10.0", whereas the same price taken from a
    // product is written "10.00". Both texts give 1000 minor units again.
    EXPECT_EQ(ServiceItemDraft::of(line(1000, 1000, 0)).price, QStringLiteral("10.0"));
}

TEST(ServiceItemDraftTest, AProductFillsFiveFieldsWithItsExactRate) {
    Product product;
    product.name = QStringLiteral("Kombi bakımı");
    product.description = QStringLiteral("Yıllık bakım");
    product.unit = QStringLiteral("saat");
    product.unitPriceMinor = 1000;
    product.taxBasisPoints = 1850;
    product.currency = QStringLiteral("EUR");  // not looked at
    // Each field is filled beforehand, so the test shows which ones a product overwrites. The
    // quantity "3" is the one that stays.
    ServiceItemDraft typed{"eski", "eski", "3", "adet", "5", "1"};
    const ServiceItemDraft filled = typed.withProduct(product);
    EXPECT_EQ(filled,
              (ServiceItemDraft{"Kombi bakımı", "Yıllık bakım", "3", "saat", "10.00", "18.5"}));
    // 18.5 % stays 18.5 % on the line, never 19 %.
    EXPECT_EQ(filled.toItem(QStringLiteral("x"))->taxBasisPoints, 1850);
    product.taxBasisPoints = 2000;
    // withProduct() returns a new draft and leaves this one unchanged, so the same typed texts can
    // be used again with another rate.
    EXPECT_EQ(typed.withProduct(product).tax, QStringLiteral("20.0"));
}

TEST(ServiceItemDraftTest, ConfirmingReadsTheTextsIntoALine) {
    struct Case {
        ServiceItemDraft draft;
        qint64 quantityMilli;
        qint64 unitPriceMinor;
        qint64 taxBasisPoints;
    };
    // Scaled values are rounded to the nearest integer: 0.0004 gives 0.4 and becomes 0, 0.0005
    // gives 0.5 and becomes 1. 1,005 becomes 100 and not 101, because 1.005 has no exact double
    // and times 100 comes out just below 100.5. A rate of 150 is capped at 10000 basis points,
    // which is 100 %.
    const Case cases[] = {
        {{"Conta", "", "1.0", "adet", "0.0", "20.0"}, 1000, 0, 2000},
        {{"Conta", "", "2,5", "adet", "0", "0"}, 2500, 0, 0},
        {{"Conta", "", "2.5", "adet", "1,005", "0"}, 2500, 100, 0},
        {{"Conta", "", "0.0004", "adet", "0", "0"}, 0, 0, 0},
        {{"Conta", "", "0.0005", "adet", "0", "0"}, 1, 0, 0},
        {{"Conta", "", "1", "adet", "19,99", "150"}, 1000, 1999, 10000},
        {{"Conta", "", "1", "adet", "0", "18,25"}, 1000, 0, 1825},
        {{"Conta", "", "1", "adet", "0", "0.004"}, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        // The caller supplies the id, so a changed line can keep its own and a new line gets a
        // fresh one.
        const std::optional<QuoteItem> item = c.draft.toItem(QStringLiteral("keep"));
        ASSERT_TRUE(item) << c.draft.quantity.toStdString();
        EXPECT_EQ(item->id, QStringLiteral("keep"));
        EXPECT_EQ(item->quantityMilli, c.quantityMilli) << c.draft.quantity.toStdString();
        EXPECT_EQ(item->unitPriceMinor, c.unitPriceMinor) << c.draft.price.toStdString();
        EXPECT_EQ(item->taxBasisPoints, c.taxBasisPoints) << c.draft.tax.toStdString();
        EXPECT_EQ(item->discountType, DiscountType::none);
        EXPECT_EQ(item->discountValue, 0);
    }
    // Name, description and unit are trimmed on the way into the line, so padding in the fields is
    // not stored.
    const ServiceItemDraft spaced{"  Conta  ", "  açıklama ", "1", "  adet ", "0", "0"};
    const QuoteItem trimmed = *spaced.toItem(QStringLiteral("x"));
    EXPECT_EQ(trimmed.name, QStringLiteral("Conta"));
    EXPECT_EQ(trimmed.description, QStringLiteral("açıklama"));
    EXPECT_EQ(trimmed.unit, QStringLiteral("adet"));

    // Five fields are wrong at once and each gets its own message; validation does not stop at the
    // first. A quantity of zero is refused, a blank unit counts as missing, and the tax text mixes
    // both decimal marks.
    const ServiceItemDraft bad{"", "", "0", " ", "-1", "1.250,5"};
    const auto messages = bad.validate(false);
    EXPECT_EQ(messages.name, QStringLiteral("This field is required."));
    EXPECT_EQ(messages.quantity, QStringLiteral("Enter a valid value."));
    EXPECT_EQ(messages.unit, QStringLiteral("This field is required."));
    EXPECT_EQ(messages.price, QStringLiteral("Enter a valid value."));
    EXPECT_EQ(messages.tax, QStringLiteral("Enter a valid value."));
    // toItem() gives nothing for a draft that does not pass, so a caller must test the result
    // before using it, as the loop above does.
    EXPECT_EQ(bad.toItem(QStringLiteral("x")), std::nullopt);
}

TEST(ServiceItemDraftTest, TheCatalogueOffersActiveProductsInOrder) {
    // The inactive product stands between two active ones. The expected result keeps the given
    // order: sorted by category, the third product would come before the first.
    Product a;
    a.name = QStringLiteral("Conta");
    a.category = QStringLiteral("Malzeme");
    Product b = a;
    b.name = QStringLiteral("Eski");
    b.active = false;
    Product c = a;
    c.name = QStringLiteral("İşçilik");
    c.category = QStringLiteral("Hizmet");
    const QList<Product> offered = catalogueProducts({a, b, c});
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(catalogueEntryLabel(offered[0]), QStringLiteral("Malzeme · Conta"));
    EXPECT_EQ(catalogueEntryLabel(offered[1]), QStringLiteral("Hizmet · İşçilik"));
    EXPECT_TRUE(catalogueProducts({b}).isEmpty());
}

TEST(ServiceFormDraftTest, ANewFormIsCompletedInTheOrganisationsCurrency) {
    Organization org;
    org.id = QStringLiteral("org-1");
    org.currency = QStringLiteral("EUR");
    org.contactName = QStringLiteral("Mehmet Acar");
    const QDateTime now(QDate(2026, 12, 14), QTime(10, 30));
    // The organisation's contact person is proposed as the technician, and without an organisation
    // the field starts empty. The time is passed in, so the result does not depend on the system
    // clock.
    ServiceFormDraft draft = ServiceFormDraft::forNewForm(org, now);
    EXPECT_EQ(draft.technicianName, QStringLiteral("Mehmet Acar"));
    EXPECT_EQ(draft.serviceDate, now);
    EXPECT_EQ(ServiceFormDraft::forNewForm(std::nullopt, now).technicianName, QString());

    draft.title = QStringLiteral("  Kombi bakımı ");
    draft.workPerformed = QStringLiteral(" Temizlik ");
    draft.technicianName = QStringLiteral("   ");
    draft.notes = QStringLiteral(" not ");
    draft.receivedAmount = QStringLiteral("360,00");
    draft.lines = {line(2000, 15000, 2000)};
    Customer customer;
    customer.id = QStringLiteral("c-1");
    customer.name = QStringLiteral("Yeni Ad Ltd");
    // Without a stored form, the number passed in and the organisation's currency are used. The id
    // stays empty; it is the repository that hands one out on creation.
    const ServiceForm form =
        draft.toForm(std::nullopt, org, customer, QStringLiteral("SRV-2026-00001"));
    EXPECT_EQ(form.id, QString());
    EXPECT_EQ(form.number, QStringLiteral("SRV-2026-00001"));
    EXPECT_EQ(form.organizationId, QStringLiteral("org-1"));
    EXPECT_EQ(form.customerId, QStringLiteral("c-1"));
    EXPECT_EQ(form.customerName, QStringLiteral("Yeni Ad Ltd"));
    EXPECT_EQ(form.title, QStringLiteral("Kombi bakımı"));
    EXPECT_EQ(form.workPerformed, QStringLiteral("Temizlik"));
    EXPECT_EQ(form.technicianName, QString());
    EXPECT_EQ(form.notes, QStringLiteral("not"));
    EXPECT_EQ(form.currency, QStringLiteral("EUR"));
    EXPECT_EQ(form.status, ServiceFormStatus::completed);
    // 2 x 150.00 plus 20 % tax is 360.00, or 36000 minor units. The received amount is parsed from
    // its own text, "360,00", and is not copied from the total.
    EXPECT_EQ(form.totals.totalMinor, 36000);
    EXPECT_EQ(form.receivedAmountMinor, 36000);
    EXPECT_EQ(editorCurrency(std::nullopt, org), QStringLiteral("EUR"));
    // TRY is the fallback when neither a form nor an organisation can name a currency.
    EXPECT_EQ(editorCurrency(std::nullopt, std::nullopt), QStringLiteral("TRY"));

    // toForm() throws on an amount it cannot read, so receivedAmountMessage(), which refuses the
    // same text, has to be asked first.
    draft.receivedAmount = QStringLiteral("1.250,50");
    EXPECT_THROW(draft.toForm(std::nullopt, org, customer, QString()), FormatError);
}

TEST(ServiceFormDraftTest, AChangedFormKeepsItsNumberCurrencyAndStatus) {
    ServiceForm stored;
    stored.id = QStringLiteral("f-1");
    stored.number = QStringLiteral("SRV-2025-00012");
    stored.currency = QStringLiteral("TRY");
    stored.status = ServiceFormStatus::customerApproved;
    stored.customerName = QStringLiteral("Eski Ad");
    stored.receivedAmountMinor = 12345;
    stored.serviceDate = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
    const ServiceFormDraft draft = ServiceFormDraft::of(stored);
    EXPECT_EQ(draft.receivedAmount, QStringLiteral("123.45"));
    // Changed after the draft above was taken. The draft keeps "123.45", so the 12345 expected of
    // the saved form must come from the draft's text and not from the stored form.
    stored.receivedAmountMinor = 0;
    EXPECT_EQ(ServiceFormDraft::of(stored).receivedAmount, QStringLiteral("0.00"));

    Organization org;
    org.id = QStringLiteral("org-1");
    org.currency = QStringLiteral("USD");
    Customer renamed;
    renamed.id = QStringLiteral("c-1");
    renamed.name = QStringLiteral("Yeni Ad");
    // The new number and the organisation's USD are passed in but must lose to the stored form's
    // values. The customer is the exception: the saved form takes the name as it is now.
    const ServiceForm saved = draft.toForm(stored, org, renamed, QStringLiteral("SRV-2026-00099"));
    EXPECT_EQ(saved.id, QStringLiteral("f-1"));
    EXPECT_EQ(saved.number, QStringLiteral("SRV-2025-00012"));
    EXPECT_EQ(saved.currency, QStringLiteral("TRY"));
    EXPECT_EQ(saved.status, ServiceFormStatus::customerApproved);
    EXPECT_EQ(saved.customerName, QStringLiteral("Yeni Ad"));
    EXPECT_EQ(saved.receivedAmountMinor, 12345);
    EXPECT_EQ(editorCurrency(stored, org), QStringLiteral("TRY"));
}

TEST(ServiceFormSearchTest, MatchesNumberCustomerTitleOrTechnicianIgnoringCase) {
    ServiceForm a;
    a.number = QStringLiteral("SRV-2026-00001");
    a.customerName = QStringLiteral("Acar Tesisat");
    a.title = QStringLiteral("Kombi bakımı");
    a.technicianName = QStringLiteral("İSMAİL");
    a.equipment = QStringLiteral("Vaillant");
    ServiceForm b = a;
    b.number = QStringLiteral("SRV-2025-00007");
    b.customerName = QStringLiteral("IŞIK Yapı");
    b.title = QStringLiteral("Klima");
    b.technicianName = QString();
    const QList<ServiceForm> forms{a, b};
    struct Case {
        const char* typed;
        QStringList numbers;
    };
    // Blank input matches everything, and surrounding blanks are dropped before matching. Both
    // forms share the same equipment, so finding none for it shows that the field is left out.
    const Case cases[] = {
        {"", {"SRV-2026-00001", "SRV-2025-00007"}},
        {"   ", {"SRV-2026-00001", "SRV-2025-00007"}},
        {"srv-2026", {"SRV-2026-00001"}},
        {" SRV ", {"SRV-2026-00001", "SRV-2025-00007"}},
        {"acar", {"SRV-2026-00001"}},
        {"KOMBİ", {}},  // a dotted capital İ is not the plain i of "Kombi"
        {"kombi", {"SRV-2026-00001"}},
        // A capital I lowers to i in every language, never to ı.
        {"işik", {"SRV-2025-00007"}},
        {"ışık", {}},
        {"vaillant", {}},  // the equipment is not searched
        {"klima", {"SRV-2025-00007"}},
    };
    for (const Case& c : cases) {
        QStringList numbers;
        // The filter receives the prepared query, not the raw text; trimming and lowering are done
        // by serviceFormSearchQuery(). The matches keep the order of the given list.
        for (const ServiceForm& form :
             filterServiceForms(forms, serviceFormSearchQuery(QString::fromUtf8(c.typed))))
            numbers << form.number;
        EXPECT_EQ(numbers, c.numbers) << c.typed;
    }
    EXPECT_EQ(serviceFormSearchQuery(QStringLiteral("  Kombi I ")), QStringLiteral("kombi i"));
}

TEST(ServiceFormReportTest, TheCustomerComesFromTheListOrAStandIn) {
    ServiceForm form;
    form.customerId = QStringLiteral("c-2");
    form.customerName = QStringLiteral("Kayıtlı Ad");
    form.organizationId = QStringLiteral("org-1");
    Customer listed;
    listed.id = QStringLiteral("c-2");
    listed.name = QStringLiteral("Güncel Ad");
    listed.email = QStringLiteral("  ali@example.com ");
    // The listed customer wins over the name saved in the form, so a report shows the current name
    // and e-mail address.
    EXPECT_EQ(serviceFormCustomer(QList<Customer>{listed}, form), listed);
    for (const std::optional<QList<Customer>>& list :
         {std::optional<QList<Customer>>(), std::optional<QList<Customer>>(QList<Customer>{})}) {
        const Customer standIn = serviceFormCustomer(list, form);
        EXPECT_EQ(standIn.id, QStringLiteral("c-2"));
        EXPECT_EQ(standIn.organizationId, QStringLiteral("org-1"));
        EXPECT_EQ(standIn.name, QStringLiteral("Kayıtlı Ad"));
        EXPECT_EQ(standIn.email, QString());
        EXPECT_EQ(standIn.countryCode, QStringLiteral("TR"));
        EXPECT_FALSE(hasEmailAddress(standIn));
    }
    EXPECT_TRUE(hasEmailAddress(listed));
    // An address of blanks counts as none, while the padded one above counts as present.
    listed.email = QStringLiteral("   ");
    EXPECT_FALSE(hasEmailAddress(listed));
}

TEST(ServiceFormReportTest, ShareTextsAreTurkishAndTheFileNameIsTheNumber) {
    ServiceForm form;
    form.number = QStringLiteral("SRV-2026-00012");
    EXPECT_EQ(serviceFormPdfFileName(form), QStringLiteral("SRV-2026-00012.pdf"));
    // The name contains %1 on purpose. Filling the text with chained arg() calls would take it for
    // a placeholder and put the number into the name; it has to come through unchanged in all
    // three texts.
    const ServiceFormShareTexts texts =
        serviceFormShareTexts(QStringLiteral("Acar %1 Tesisat"), QStringLiteral("SRV-2026-00012"));
    EXPECT_EQ(texts.subject, QStringLiteral("Acar %1 Tesisat servis formu SRV-2026-00012"));
    EXPECT_EQ(texts.text, QStringLiteral("Acar %1 Tesisat tarafından hazırlanan SRV-2026-00012 "
                                         "numaralı servis formu ektedir."));
    EXPECT_EQ(texts.title, QStringLiteral("Acar %1 Tesisat · SRV-2026-00012"));
}

// The service-form screens' dates: the full month, and the short one of the list.
TEST(DateFormatTest, SkeletonsFollowTheLocale) {
    // The moment used below is midnight in Istanbul, which is still 13 December in UTC. Formatting
    // in any zone further west would show the wrong day, so the zone goes in together with the
    // date.
    const QDate day(2026, 12, 14);
    const QTimeZone zone("Europe/Istanbul");
    struct Case {
        const char* skeleton;
        const char* tag;
        const char* text;
    };
    // The tag may use a hyphen, an underscore or the language alone. The order of day and month
    // and the dot after the German day come from the locale, not from the skeleton.
    const Case cases[] = {
        {"yMMMMd", "tr-TR", "14 Aralık 2026"},    {"yMMMMd", "en_US", "December 14, 2026"},
        {"yMMMMd", "de-DE", "14. Dezember 2026"}, {"yMMMd", "en-US", "Dec 14, 2026"},
        {"yMMMd", "tr", "14 Ara 2026"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDateSkeleton(QDateTime(day, QTime(0, 0), zone),
                                     QString::fromUtf8(c.skeleton), QString::fromUtf8(c.tag), zone),
                  QString::fromUtf8(c.text))
            << c.skeleton << " " << c.tag;
    }
}
