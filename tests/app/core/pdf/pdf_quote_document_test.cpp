/*
 * Generates quote documents, reads them back from their bytes and compares text, font sizes,
 * images and painted colours with expectations written out here. The expected labels, design texts
 * and colours are kept in this file as independent copies, so a change of wording or palette in
 * the builder has to be repeated here. The tests build a sample quote with quote(), pass it
 * through generate(), which waits for the finished bytes, and hand those to PdfReadBack. Text is
 * mostly compared with the spaces removed on both sides, so line wrapping and word spacing do not
 * decide the result. The fixture names the asset folder first, because the documents need its
 * fonts.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/quote.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "tests/support/debug_log.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using test::pdfOrganization;
using test::PdfReadBack;
using test::withoutSpaces;

namespace {

// Numbers are scaled integers: quantity in thousandths, price in minor currency units, tax in
// hundredths of a percent. So 1500, 333 and 1850 mean 1.5 m² at 3.33 with 18.5 % tax.
QuoteItem item(const QString& name, qint64 quantityMilli, qint64 unitPriceMinor,
               qint64 taxBasisPoints, const QString& description = {}) {
    return test::pdfItem(name, quantityMilli, unitPriceMinor, taxBasisPoints, description,
                         QStringLiteral("m²"));
}

// A quote whose totals deliberately do not match its lines: the document
// prints what is stored.
Quote quote(int items) {
    Quote q = test::pdfQuote({});
    // Names are padded to two digits so that none is part of another up to 99 rows: "Kalem-1"
    // would also be found inside "Kalem-10" and spoil the count of each name. Odd rows carry 20 %
    // tax and even ones 18.5 %, and every fourth row has a description, so "Kalem-04" is the first
    // with one.
    for (int i = 1; i <= items; ++i)
        q.items << item(QStringLiteral("Kalem-%1").arg(i, 2, 10, QLatin1Char('0')), 1500, 333,
                        i % 2 ? 2000 : 1850,
                        i % 4 == 0 ? QStringLiteral("Yapıştırıcı ve derz dahil") : QString());
    // The four amounts agree with each other, 123456 - 2345 + 24222 = 145333, but not with the
    // rows: each row comes to 500, so 38 of them make only 19000. A document that added up its
    // rows would therefore print other figures.
    q.totals = {123456, 2345, 24222, 145333};
    q.notes = QStringLiteral("İş bitiminde teslim edilir.");
    q.paymentTerms = QStringLiteral("Yarısı peşin.");
    return q;
}

// The fixed labels each language's document prints.
struct ExpectedLabels {
    // The tables below fill these fields by position, so a new or moved field has to be changed in
    // all three languages at the same place.
    QString documentTitle, customer, item, quantity, unitPrice, tax, subtotal, discount, total,
        notes, paymentTerms, authorizedSignature, customerApproval;
};

// Chooses by the start of the tag, so "tr" and "tr_TR" give the same table, and a tag that is
// neither Turkish nor German falls back to English. The tables are static, which keeps the
// returned reference valid after the call.
const ExpectedLabels& expectedLabels(const QString& tag) {
    static const ExpectedLabels turkish{
        "TEKLİF",       "Müşteri", "İş kalemi", "Miktar", "Birim fiyat",     "Vergi",
        "Ara toplam",   "İskonto", "Toplam",    "Notlar", "Ödeme koşulları", "Yetkili kaşe / imza",
        "Müşteri onayı"};
    static const ExpectedLabels german{"ANGEBOT",
                                       "Kunde",
                                       "Position",
                                       "Menge",
                                       "Einzelpreis",
                                       "Steuer",
                                       "Zwischensumme",
                                       "Rabatt",
                                       "Gesamt",
                                       "Notizen",
                                       "Zahlungsbedingungen",
                                       "Stempel / Unterschrift",
                                       "Kundenfreigabe"};
    static const ExpectedLabels english{"QUOTE",
                                        "Customer",
                                        "Item",
                                        "Qty",
                                        "Unit price",
                                        "Tax",
                                        "Subtotal",
                                        "Discount",
                                        "Total",
                                        "Notes",
                                        "Payment terms",
                                        "Authorized stamp / signature",
                                        "Customer approval"};
    if (tag.startsWith(QLatin1String("tr")))
        return turkish;
    return tag.startsWith(QLatin1String("de")) ? german : english;
}

// What each design prints of its own: Turkish documents in Turkish, the
// others in English.
struct ExpectedDesign {
    // Filled by position in expectedDesign(), including the nested list of chips, so the order of
    // the fields matters.
    QString ribbonTitle, ribbonSentence, scopeTitle, scopeSentence;
    QStringList stepChips;
    QString footerTag;
    // Empty when the design has no name of its own for the item column; the test then expects the
    // language's general label, such as "İş kalemi".
    std::optional<QString> itemColumnLabel;
};

// Only Turkish tags select the Turkish texts, so a German document is expected to show the English
// ones here while its fixed labels stay German.
ExpectedDesign expectedDesign(PdfQuoteTemplate design, const QString& tag) {
    const bool tr = tag.startsWith(QLatin1String("tr"));
    // Builds the entry for the designs that share scope texts and chips and differ only in name,
    // ribbon title and ribbon sentence. The name becomes the footer tag, and both it and the
    // ribbon title are the same in every language.
    auto corporate = [tr](const char* name, const char* ribbon, const char* sentenceEnglish,
                          const char* sentenceTurkish) {
        return ExpectedDesign{
            QString::fromUtf8(ribbon),
            QString::fromUtf8(tr ? sentenceTurkish : sentenceEnglish),
            tr ? "Ticari teklif" : "Commercial proposal",
            tr ? "Kapsam, yatırım ve teslim koşulları karar vericiler için özetlenmiştir."
               : "Scope, investment and delivery terms summarized for decision makers.",
            tr ? QStringList{"KAPSAM", "YATIRIM", "SONUÇ"}
               : QStringList{"SCOPE", "VALUE", "OUTCOME"},
            QString::fromUtf8(name),
            std::nullopt};
    };
    switch (design) {
        case PdfQuoteTemplate::signature:
            return tr ? ExpectedDesign{"KURUMSAL TEKLİF",
                                       "Kapsamı ve fiyatları inceleyin, kararınızı güvenle iletin",
                                       "Teklif kapsamı",
                                       "Fiyat, teslim ve uygulama ayrıntıları aşağıda sunulmuştur.",
                                       {"İNCELE", "DEĞERLENDİR", "ONAYLA"},
                                       "Kurumsal Fiyat Teklifi",
                                       std::nullopt}
                      : ExpectedDesign{"BUSINESS PROPOSAL",
                                       "Review the scope and pricing, then share your decision",
                                       "Proposal scope",
                                       "Pricing, delivery and execution details are listed below.",
                                       {"REVIEW", "EVALUATE", "APPROVE"},
                                       "Business Proposal",
                                       std::nullopt};
        // The footer tag "Tesisat" stays Turkish in the English entry too, as do "Boya" and
        // "Elektrik" below; only the item column's label is translated.
        case PdfQuoteTemplate::plumber:
            return tr ? ExpectedDesign{"TESİSAT ÇÖZÜMLERİ",
                                       "Keşif, malzeme, işçilik ve garanti detayları tek belgede",
                                       "Servis ve keşif kapsamı",
                                       "Hat, armatür, montaj ve test işlemlerini net biçimde "
                                       "sunar.",
                                       {"KEŞİF", "MONTAJ", "TEST"},
                                       "Tesisat",
                                       "Tesisat kalemi"}
                      : ExpectedDesign{
                            "PLUMBING SOLUTIONS",
                            "Survey, materials, labor and warranty in one document",
                            "Service scope",
                            "Clearly presents lines, fixtures, installation and testing.",
                            {"SURVEY", "INSTALL", "TEST"},
                            "Tesisat",
                            "Plumbing item"};
        case PdfQuoteTemplate::painter:
            return tr ? ExpectedDesign{"BOYA & DEKORASYON",
                                       "Yüzey hazırlığı, boya sistemi ve uygulama planı odaklı "
                                       "sunum",
                                       "Uygulama alanı",
                                       "Kat sayısı, yüzey hazırlığı ve malzeme detayları için "
                                       "tasarlandı.",
                                       {"YÜZEY", "BOYA", "TESLİM"},
                                       "Boya",
                                       "Uygulama"}
                      : ExpectedDesign{
                            "PAINT & DECORATION",
                            "A proposal focused on preparation, coating and execution",
                            "Application scope",
                            "Designed for coats, surface preparation and material details.",
                            {"SURFACE", "PAINT", "HANDOVER"},
                            "Boya",
                            "Application"};
        case PdfQuoteTemplate::electrician:
            return tr ? ExpectedDesign{"ELEKTRİK PROJESİ",
                                       "Malzeme, montaj, ölçüm ve devreye alma kalemleri için "
                                       "teknik format",
                                       "Teknik iş kapsamı",
                                       "Kablo, pano, armatür, koruma ve test işlerini düzenler.",
                                       {"PROJE", "MONTAJ", "ÖLÇÜM"},
                                       "Elektrik",
                                       "Elektrik kalemi"}
                      : ExpectedDesign{
                            "ELECTRICAL PROJECT",
                            "Technical format for materials, installation and commissioning",
                            "Technical scope",
                            "Organizes cabling, panels, fixtures, protection and tests.",
                            {"DESIGN", "INSTALL", "TEST"},
                            "Elektrik",
                            "Electrical item"};
        case PdfQuoteTemplate::executive:
            return corporate(
                "Executive Gold", "EXECUTIVE GOLD",
                "Prestigious presentation for executive and high-value proposals",
                "Yönetici sunumları ve yüksek bütçeli teklifler için prestijli tasarım");
        case PdfQuoteTemplate::emerald:
            return corporate("Emerald Board", "EMERALD BOARD",
                             "Sustainable, trustworthy and contemporary brand communication",
                             "Sürdürülebilir, güvenilir ve çağdaş marka iletişimi");
        case PdfQuoteTemplate::midnight:
            return tr ? ExpectedDesign{"MIDNIGHT SERİSİ",
                                       "Teknoloji ve yaratıcı sektörler için çarpıcı koyu kurumsal "
                                       "stil",
                                       "Proje özeti",
                                       "Kapsam, teslimatlar ve ticari koşulları güçlü biçimde "
                                       "özetler.",
                                       {"BRIEF", "ÜRETİM", "TESLİM"},
                                       "Midnight",
                                       std::nullopt}
                      : ExpectedDesign{"MIDNIGHT SERIES",
                                       "Bold dark corporate style for technology and creative work",
                                       "Project brief",
                                       "Highlights scope, deliverables and commercial terms.",
                                       {"BRIEF", "BUILD", "DELIVER"},
                                       "Midnight",
                                       std::nullopt};
        case PdfQuoteTemplate::blueprint:
            return tr ? ExpectedDesign{"BLUEPRINT",
                                       "Mühendislik, üretim ve teknik hizmet teklifleri için "
                                       "hassas düzen",
                                       "Teknik kapsam",
                                       "Kalemleri, ölçüleri ve teslim beklentilerini teknik "
                                       "netlikle sunar.",
                                       {"ANALİZ", "PLAN", "TESLİM"},
                                       "Blueprint",
                                       std::nullopt}
                      : ExpectedDesign{
                            "BLUEPRINT",
                            "Precise layout for engineering, production and technical services",
                            "Technical scope",
                            "Presents items, measures and delivery expectations with clarity.",
                            {"ANALYZE", "PLAN", "DELIVER"},
                            "Blueprint",
                            std::nullopt};
        case PdfQuoteTemplate::atelier:
            return corporate("Atelier", "ATELIER",
                             "Refined editorial look for architecture and boutique services",
                             "Mimarlık, tasarım ve butik hizmetler için rafine editorial görünüm");
    }
    // Reached only by a design without a case above. Its texts would be empty, and an empty string
    // is found in any page, so a new design needs its own case before the label test checks
    // anything about it.
    return {};
}

// The colours the header test looks for, by design: its layout, page,
// accent, primary and border.
struct ExpectedColours {
    HeaderMode headerMode;
    // The header test looks at page and accent for every design, at primary only for banner
    // headers and at border only for technical ones.
    QColor pageBackground, accent, primary, border;
};

// The six hex digits are red, green and blue, and this QColor constructor makes the colour opaque.
// 0xD5A848, for example, is red 213, green 168 and blue 72.
ExpectedColours expectedColours(PdfQuoteTemplate design) {
    switch (design) {
        case PdfQuoteTemplate::signature:
            return {HeaderMode::banner, QColor(0xFCFDFD), QColor(0xD5A848), QColor(0x123047),
                    QColor(0xD7E0E5)};
        case PdfQuoteTemplate::plumber:
            return {HeaderMode::banner, QColor(0xF8FDFF), QColor(0x22C4D6), QColor(0x075985),
                    QColor(0xBDE5EC)};
        case PdfQuoteTemplate::painter:
            return {HeaderMode::banner, QColor(0xFFFBFE), QColor(0xFB7185), QColor(0x6D28D9),
                    QColor(0xE5D4F5)};
        case PdfQuoteTemplate::electrician:
            return {HeaderMode::technical, QColor(0xFFFEF8), QColor(0xFBBF24), QColor(0x1F2937),
                    QColor(0xE8D99A)};
        case PdfQuoteTemplate::executive:
            return {HeaderMode::split, QColor(0xFCFBF8), QColor(0xC7A45A), QColor(0x132238),
                    QColor(0xD8D6D0)};
        case PdfQuoteTemplate::emerald:
            return {HeaderMode::split, QColor(0xFBFDF9), QColor(0x7FAE65), QColor(0x0B5D4B),
                    QColor(0xD8D6D0)};
        case PdfQuoteTemplate::midnight:
            return {HeaderMode::banner, QColor(0xFAFAFB), QColor(0xD28B5D), QColor(0x171923),
                    QColor(0xD4D4DA)};
        case PdfQuoteTemplate::blueprint:
            return {HeaderMode::technical, QColor(0xF8FCFF), QColor(0x38BDF8), QColor(0x0C4A6E),
                    QColor(0xB9DDEE)};
        case PdfQuoteTemplate::atelier:
            return {HeaderMode::split, QColor(0xFFFCF8), QColor(0xD0AE82), QColor(0x6F1D3A),
                    QColor(0xD8D6D0)};
    }
    return {};
}

// Waits for the document and returns its bytes. Without a design argument an empty optional is
// passed, which leaves the choice to the design stored with the organisation; tests about one
// design name it explicitly.
QByteArray generate(const Quote& q, const Organization& o = pdfOrganization(),
                    const QString& tag = QStringLiteral("tr_TR"),
                    std::optional<PdfQuoteTemplate> t = std::nullopt) {
    return test::await(PdfQuoteService::generate(test::pdfCustomer(), true, tag, o, q, t));
}

class PdfQuoteDocument : public ::testing::Test {
protected:
    // Only names the folder and loads nothing. It has to run before the first generate(), which
    // needs the fonts for its text.
    void SetUp() override {
        PdfAssetFonts::setAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
    }
};

}  // namespace

TEST_F(PdfQuoteDocument, EveryDesignInEveryLanguageCarriesItsLabelsRowsTotalsAndFooters) {
    // 38 rows are enough to fill three pages, so the table has to continue over page breaks and
    // the footers and repeated headings can be checked on more than one page.
    const Quote q = quote(38);
    for (PdfQuoteTemplate design : PdfQuoteTemplate::values()) {
        for (const QString& tag :
             {QStringLiteral("tr_TR"), QStringLiteral("de_DE"), QStringLiteral("en_US")}) {
            // Names the design and language in each failure message, since the same checks run for
            // every combination and an EXPECT that fails does not stop the loop.
            const std::string what = (design.id() + QLatin1Char(' ') + tag).toStdString();
            PdfReadBack pdf(generate(q, pdfOrganization(), tag, design));
            ASSERT_TRUE(pdf.isValid()) << what;
            const ExpectedLabels& l = expectedLabels(tag);
            const ExpectedDesign s = expectedDesign(design, tag);
            const int pages = pdf.pageCount();
            EXPECT_EQ(pages, 3) << what;
            const QString all = withoutSpaces(pdf.allText());
            // Upper-cases by the rules of the document's language. For Turkish "Müşteri" becomes
            // "MÜŞTERİ" with a dotted capital, which a mapping without the locale would not give.
            const auto capitals = [locale = QLocale(tag)](const QString& text) {
                return locale.toUpper(text);
            };
            // Labels wrapped in capitals() are those printed as headings in upper case; the others
            // are looked for as they are written. The comparison is case-sensitive, so a label
            // that changes its style in the document has to change here as well.
            QStringList expected{l.documentTitle,
                                 capitals(l.customer),
                                 s.itemColumnLabel.value_or(l.item),
                                 l.quantity,
                                 l.unitPrice,
                                 l.tax,
                                 l.subtotal,
                                 l.discount,
                                 capitals(l.total),
                                 capitals(l.notes),
                                 capitals(l.paymentTerms),
                                 l.authorizedSignature,
                                 l.customerApproval,
                                 s.ribbonTitle,
                                 s.ribbonSentence,
                                 capitals(s.scopeTitle),
                                 s.scopeSentence};
            expected << s.stepChips;
            for (const QString& text : expected)
                EXPECT_TRUE(all.contains(withoutSpaces(text))) << what << " " << text.toStdString();
            // The stored totals, as stored.
            for (qint64 amount : {q.totals.subtotalMinor, q.totals.discountMinor, q.totals.taxMinor,
                                  q.totals.totalMinor})
                EXPECT_TRUE(all.contains(withoutSpaces(pdfAmount(amount, q.currency, tag))))
                    << what;
            // Exactly one match means that no row was lost or printed twice where the table breaks
            // over a page. The names contain no spaces, so they can be searched for as they are.
            for (const QuoteItem& i : q.items)
                EXPECT_EQ(all.count(i.name), 1) << what << " " << i.name.toStdString();
            // Title, footer tag and page number are checked page by page, because a search in the
            // whole text would be satisfied by a single page that has them.
            for (int p = 0; p < pages; ++p) {
                const QString page = withoutSpaces(pdf.pageText(p));
                EXPECT_TRUE(page.contains(withoutSpaces(l.documentTitle)))
                    << what << " page " << p + 1;
                EXPECT_TRUE(page.contains(
                    withoutSpaces(pdfOrganization().name + QStringLiteral("•") + s.footerTag)))
                    << what << " page " << p + 1;
                // Pages are counted from 0 here but printed from 1: for p = 1 in a document of
                // three pages the footer reads "DNV-2025-0042•2/3".
                EXPECT_TRUE(
                    page.contains(QStringLiteral("DNV-2025-0042•%1/%2").arg(p + 1).arg(pages)))
                    << what << " page " << p + 1;
                if (page.contains(
                        QStringLiteral("Kalem-"))) {  // the table continues here: its header too
                    EXPECT_TRUE(page.contains(withoutSpaces(l.unitPrice)))
                        << what << " page " << p + 1;
                }
            }
        }
    }
}

// The titles printed in capitals are written as Turkish writes them: the
// dotted "i" keeps its dot ("MÜŞTERİ"); the plain mapping misspells them
// with a dotless "I" on every Turkish quote.
TEST_F(PdfQuoteDocument, TurkishCapitalsKeepTheDotOfTheLetterI) {
    // The capitals are spelled out instead of being computed with QLocale as in the test above, so
    // an error in that mapping cannot hide on both sides. Each case contains at least one dotted
    // "i", and the second is only the beginning of "Servis ve keşif kapsamı".
    const struct {
        PdfQuoteTemplate design;
        QStringList shown;
    } cases[] = {
        {PdfQuoteTemplate::signature, {QStringLiteral("MÜŞTERİ"), QStringLiteral("TEKLİFKAPSAMI")}},
        {PdfQuoteTemplate::plumber, {QStringLiteral("MÜŞTERİ"), QStringLiteral("SERVİSVEKEŞİF")}},
        {PdfQuoteTemplate::emerald, {QStringLiteral("MÜŞTERİ"), QStringLiteral("TİCARİTEKLİF")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design.id().toStdString());
        PdfReadBack pdf(generate(quote(3), pdfOrganization(), QStringLiteral("tr_TR"), c.design));
        ASSERT_TRUE(pdf.isValid());
        const QString all = withoutSpaces(pdf.allText());
        for (const QString& capitals : c.shown)
            EXPECT_TRUE(all.contains(capitals)) << capitals.toStdString();
        // The misspelled form must be absent from the whole text, since one correct heading would
        // not rule out a wrong one elsewhere.
        EXPECT_FALSE(all.contains(QStringLiteral("MÜŞTERI")));
    }
}

TEST_F(PdfQuoteDocument, GermanDocumentsUseEnglishDesignTexts) {
    const QString all =
        withoutSpaces(PdfReadBack(generate(quote(2), pdfOrganization(), QStringLiteral("de_DE"),
                                           PdfQuoteTemplate::plumber))
                          .allText());
    // Mixes the two sources on purpose: "ANGEBOT" and "Einzelpreis" are German labels, the ribbon,
    // chip and column texts are the design's English ones, and "Tesisat" is the footer tag that
    // does not change with the language.
    for (const char* text :
         {"ANGEBOT", "Plumbingitem", "PLUMBINGSOLUTIONS", "Einzelpreis", "Tesisat", "SURVEY"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(all.contains(QStringLiteral("Tesisatkalemi")));
    // The same design in Turkish shows that the phrase can be found when it is printed, which
    // gives the absence checked above its meaning.
    const QString turkish =
        withoutSpaces(PdfReadBack(generate(quote(2), pdfOrganization(), QStringLiteral("tr_TR"),
                                           PdfQuoteTemplate::plumber))
                          .allText());
    EXPECT_TRUE(turkish.contains(QStringLiteral("Tesisatkalemi")));
    const QString signature = withoutSpaces(PdfReadBack(generate(quote(2))).allText());
    EXPECT_TRUE(signature.contains(
        QStringLiteral("İşkalemi")));  // the organisation's stored design: signature
}

TEST_F(PdfQuoteDocument, TextsPrintAtTheSizesOfTheDesignFractionsIncluded) {
    // Four rows are the fewest that include a description, as only every fourth item has one;
    // "Yapıştırıcı" would otherwise not be on the page.
    const std::vector<test::PdfTextBox> boxes = PdfReadBack(generate(quote(4))).textBoxes(0);
    for (const auto& [word, size] :
         {std::pair{QStringLiteral("Çağrı"), 8.5},  // the company's contact
          std::pair{QStringLiteral("Kadıköy,"), 8.5}, std::pair{QStringLiteral("Kalem-01"), 8.1},
          std::pair{QStringLiteral("Yapıştırıcı"), 7.2}, std::pair{QStringLiteral("1,5"), 7.8},
          std::pair{QStringLiteral("ayse@example.com"), 12.0}}) {
        // Takes the first box whose text is exactly this word, punctuation included, hence the
        // comma in "Kadıköy,". If a word appears several times, such as "1,5" in each row, only
        // its first appearance is measured.
        const auto found = std::find_if(boxes.begin(), boxes.end(),
                                        [&](const auto& box) { return box.text == word; });
        ASSERT_NE(found, boxes.end()) << word.toStdString();
        // The tolerance is far smaller than a tenth of a point, so a size rounded to a whole
        // number, 8 instead of 8.1, fails.
        EXPECT_NEAR(found->fontSize, size, 0.005) << word.toStdString();
    }
}

TEST_F(PdfQuoteDocument, QuantitiesTaxesAndLineTotals) {
    Quote q = quote(0);
    // The three rows cover a whole tax rate, one with a fraction and zero. The first also has a
    // line total that falls between two minor units: 1500 * 333 / 1000 = 499.5, printed as 500.
    q.items = {item(QStringLiteral("Boya"), 1500, 333, 2000),
               item(QStringLiteral("Astar"), 2000, 100, 1850),
               item(QStringLiteral("Fırça"), 1005, 100, 0)};
    struct Case {
        QString tag;
        QString quantity;
    };
    for (const Case& c : {Case{QStringLiteral("tr_TR"), QStringLiteral("1,5")},
                          Case{QStringLiteral("de_DE"), QStringLiteral("1,5")},
                          Case{QStringLiteral("en_US"), QStringLiteral("1.5")}}) {
        const QString page = PdfReadBack(generate(q, pdfOrganization(), c.tag)).pageText(0);
        const QString amount =
            pdfAmount(500, q.currency, c.tag);  // 1.5 × 3.33 rounded half away from zero
        // One row: quantity, unit, unit price, tax and line total in order.
        EXPECT_TRUE(withoutSpaces(page).contains(
            withoutSpaces(QStringLiteral("Boya ") + c.quantity + QStringLiteral(" m² ") +
                          pdfAmount(333, q.currency, c.tag) + QStringLiteral(" %20 ") + amount +
                          QStringLiteral("Astar"))))
            << c.tag.toStdString() << "\n"
            << page.toStdString();
        // The rate keeps two decimals and a point even where the language writes a decimal comma:
        // 1850 becomes "%18.50" in Turkish and German too.
        EXPECT_TRUE(page.contains(QStringLiteral("%18.50"))) << c.tag.toStdString();
        // Searched in the text with its spaces, because the space after the zero is what excludes
        // a form such as "%0.00".
        EXPECT_TRUE(page.contains(QStringLiteral(" %0 "))) << c.tag.toStdString();
    }
    struct Quantity {
        qint64 milli;
        const char* tr;
        const char* en;
    };
    // Trailing zeros are dropped and up to three decimals are kept: 2250 gives "2,25", 1005 gives
    // "1,005" and 1000 gives plain "1". Large numbers get no grouping marks, and -500 keeps both
    // its sign and the leading zero.
    for (const Quantity& c :
         {Quantity{1000, "1", "1"}, Quantity{1500, "1,5", "1.5"}, Quantity{2250, "2,25", "2.25"},
          Quantity{1005, "1,005", "1.005"}, Quantity{-500, "-0,5", "-0.5"}, Quantity{0, "0", "0"},
          Quantity{1234567000, "1234567", "1234567"}}) {
        EXPECT_EQ(PdfQuoteService::formatQuantity(c.milli, QStringLiteral("tr_TR")),
                  QString::fromUtf8(c.tr));
        // German is expected to match the Turkish form, so the same column is used. The tag
        // "EN_gb" below shows that an upper-case language code still gives the decimal point.
        EXPECT_EQ(PdfQuoteService::formatQuantity(c.milli, QStringLiteral("de")),
                  QString::fromUtf8(c.tr));
        EXPECT_EQ(PdfQuoteService::formatQuantity(c.milli, QStringLiteral("EN_gb")),
                  QString::fromUtf8(c.en));
    }
}

TEST_F(PdfQuoteDocument, LongDescriptionsAndNotesAreShortenedInPlaceAndGivenInFull) {
    QStringList words;
    // Adds numbered words until the joined text has at least 361 characters, then cuts it to
    // exactly that, one more than a table cell shows in full. As the words all differ, a missing
    // or repeated piece of text breaks the match further down.
    for (int i = 0; words.join(QLatin1Char(' ')).size() < 361; ++i)
        words << QStringLiteral("söz%1").arg(i);
    const QString long361 = words.join(QLatin1Char(' ')).left(361);
    const QString exact360 = QString(360, QLatin1Char('e'));
    {
        Quote q = quote(0);
        // Exactly 360 characters is the last length that still fits: the cell shows everything,
        // without dots, and the section with full descriptions is not printed at all.
        q.items = {item(QStringLiteral("Tam"), 1000, 100, 0, exact360)};
        const QString all = withoutSpaces(PdfReadBack(generate(q)).allText());
        EXPECT_TRUE(all.contains(exact360));
        EXPECT_FALSE(all.contains(exact360 + QStringLiteral("...")));
        EXPECT_FALSE(all.contains(withoutSpaces(QStringLiteral("KALEM AÇIKLAMALARI"))));
    }
    {
        Quote q = quote(0);
        q.items = {item(QStringLiteral("Uzun"), 1000, 100, 0, long361)};
        const QString all = withoutSpaces(PdfReadBack(generate(q)).allText());
        // The expected cell text comes from the builder's own summary(), so where exactly it cuts
        // is not tested here. The check for the dots makes sure that it did shorten the text.
        const QString cell = PdfQuoteService::summary(long361, 360);
        EXPECT_TRUE(cell.endsWith(QStringLiteral("...")));
        EXPECT_TRUE(all.contains(withoutSpaces(cell)));
        // The full description has to follow directly after the section's heading and the item's
        // name, which distinguishes it from the shortened one in the table.
        EXPECT_TRUE(all.contains(withoutSpaces(QStringLiteral("KALEM AÇIKLAMALARI")) +
                                 QStringLiteral("Uzun") + withoutSpaces(long361)));
    }
    {
        Quote q = quote(1);
        // The three letters mark the places where the text is cut. The short version ends after
        // 500 characters, that is 450 of "a" and 50 of "b", and the first 900 characters end
        // exactly where "c" begins, so each cut shows in the letters found.
        q.notes = QString(450, QLatin1Char('a')) + QString(450, QLatin1Char('b')) +
                  QString(300, QLatin1Char('c'));
        q.paymentTerms = QStringLiteral("Peşin");
        const QString all = withoutSpaces(PdfReadBack(generate(q)).allText());
        EXPECT_TRUE(all.contains(QStringLiteral("NOTLAR") + QString(450, QLatin1Char('a')) +
                                 QString(50, QLatin1Char('b')) + QStringLiteral("...")));
        // Under the heading: the chunk of 900, then the one of 300.
        EXPECT_TRUE(all.contains(QStringLiteral("NOTLAR") + q.notes));
        EXPECT_FALSE(all.contains(
            QStringLiteral("ÖDEMEKOŞULLARIPeşinÖDEME")));  // short terms: no details entry
    }
}

TEST_F(PdfQuoteDocument, ImagesArePresentExactlyWhenGivenAndTheLogoIsEmbeddedOnce) {
    const Quote q = quote(38);  // three pages
    // The images are passed as data addresses, so this test needs no storage. Their widths, 120
    // for the logo and 90 for the signature, identify them when the document is read back.
    const QString logo = test::pngDataAddress(test::solidPng(120, 60, Qt::red));
    const QString signature = test::pngDataAddress(test::solidPng(90, 30, Qt::blue));
    struct Case {
        bool logo;
        bool signature;
    };
    for (const Case& c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        Organization o = pdfOrganization();
        if (c.logo)
            o.logoUrl = logo;
        if (c.signature)
            o.signatureUrl = signature;
        PdfReadBack pdf(generate(q, o));
        ASSERT_EQ(pdf.pageCount(), 3);
        // The sets hold the distinct image objects and the counters how often they are drawn. A
        // logo shown on three pages should give three drawings but one object id; three ids would
        // mean that its pixels were stored once per page.
        std::set<int> logoObjects, signatureObjects;
        int logoDrawings = 0, signatureDrawings = 0;
        for (const auto& entry : pdf.images()) {
            if (entry.type != QStringLiteral("image"))
                continue;
            if (entry.width == 120) {
                ++logoDrawings;
                logoObjects.insert(entry.objectId);
            } else if (entry.width == 90) {
                ++signatureDrawings;
                signatureObjects.insert(entry.objectId);
                // Image entries count pages from 1, so 3 is the last page here, while textBoxes()
                // and pageText() count from 0.
                EXPECT_EQ(entry.page, 3);  // in the approval area at the end
            } else {
                ADD_FAILURE() << "an image nobody asked for";
            }
        }
        EXPECT_EQ(logoDrawings, c.logo ? 3 : 0);
        EXPECT_EQ(logoObjects.size(), c.logo ? 1u : 0u);
        EXPECT_EQ(signatureDrawings, c.signature ? 1 : 0);
        // Without a logo the company's lines start where the banner's inset
        // ends; with one, after the logo's box and 12 of space.
        int contactLines = 0;
        for (const test::PdfTextBox& box : pdf.textBoxes(0)) {
            if (box.text != QStringLiteral("Çağrı"))
                continue;
            ++contactLines;
            // Without a logo the line begins at 34 + 20 = 54, with one at 34 + 20 + 54 + 12 = 120.
            // A change of the banner's margins or of the logo's box has to be followed here.
            EXPECT_NEAR(box.box.left(), c.logo ? 34 + 20 + 54 + 12 : 34 + 20, 0.5);
        }
        // Guards the loop above, which would check no position at all if the word were not found
        // on the first page.
        EXPECT_EQ(contactLines, 1);
    }
}

TEST_F(PdfQuoteDocument, AnImageThatCannotBeDrawnGivesExactlyOneRetryWithoutImages) {
    Organization o = pdfOrganization();
    // Only the logo is damaged and the signature is a sound image. The retry leaves out both, so
    // the document is expected to have no images at all, yet still the label of the signature
    // area.
    o.logoUrl = test::pngDataAddress(test::withDamagedPixels(test::solidPng(64, 64, Qt::green)));
    o.signatureUrl = test::pngDataAddress(test::solidPng(90, 30, Qt::blue));
    test::DebugLogCapture log;
    PdfReadBack pdf(generate(quote(3), o));
    ASSERT_TRUE(pdf.isValid());
    // Exactly one line means one retry: none would mean that the failure went unnoticed, two that
    // the attempt without images failed or was repeated.
    EXPECT_EQ(log.linesStartingWith(
                     QStringLiteral("PDF brand asset rendering failed, retrying without images: "))
                  .size(),
              1);
    EXPECT_TRUE(pdf.images().empty());
    EXPECT_TRUE(withoutSpaces(pdf.allText()).contains(QStringLiteral("Yetkilikaşe/imza")));
}

TEST_F(PdfQuoteDocument, TheHeaderDesignsPaintTheirColours) {
    const Quote q = quote(3);
    for (PdfQuoteTemplate design : PdfQuoteTemplate::values()) {
        const ExpectedColours s = expectedColours(design);
        // At 72 one pixel corresponds to one PDF point, so the coordinates below are positions in
        // the page's own units, counted from the top left corner. They have to move along when the
        // layout does.
        const QImage page =
            PdfReadBack(generate(q, pdfOrganization(), QStringLiteral("en"), design)).render(0, 72);
        ASSERT_FALSE(page.isNull());
        // Allows each channel to differ by 3, which absorbs small rounding in rendering without
        // confusing the colours of a design. For an expected red of 213, values from 210 to 216
        // pass.
        auto near = [&](int x, int y, const QColor& expected) {
            const QColor got = page.pixelColor(x, y);
            return std::abs(got.red() - expected.red()) <= 3 &&
                   std::abs(got.green() - expected.green()) <= 3 &&
                   std::abs(got.blue() - expected.blue()) <= 3;
        };
        const std::string what = design.id().toStdString();
        // These three points apply to every header layout: an empty spot near the right edge, the
        // accent stripe low on the left, and a place higher up on the left that the stripe must
        // not reach.
        EXPECT_TRUE(near(590, 520, s.pageBackground)) << what << " page";
        EXPECT_TRUE(near(6, 830, s.accent)) << what << " stripe";
        EXPECT_TRUE(near(20, 600, s.pageBackground)) << what << " above the stripe";
        // Each layout paints a different colour at a different place, so only the points of the
        // design's own layout are looked at.
        switch (s.headerMode) {
            case HeaderMode::banner:
                EXPECT_TRUE(near(300, 36, s.primary)) << what << " banner";
                break;
            case HeaderMode::technical:
                EXPECT_TRUE(near(300, 32, s.accent)) << what << " top bar";
                // This point and the next lie at the same height, 22 apart. Together they show
                // that the background bar is painted at 568 and has ended before 590, where the
                // page colour is visible again.
                EXPECT_TRUE(near(590, 215, s.pageBackground)) << what << " beside the bar";
                EXPECT_TRUE(near(568, 215, s.border)) << what << " background bar";
                break;
            case HeaderMode::split:
                EXPECT_TRUE(near(37, 60, s.accent)) << what << " side bar";
                break;
        }
    }
}
