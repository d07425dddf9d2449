/*
 * Builds service form documents from sample data and reads the finished PDF back to check its
 * text, font sizes, images and info entries. A test takes the form from form(), changes the fields
 * it is about, has PdfServiceFormService::generate make the bytes and lets PdfReadBack take them
 * apart. Text content is compared with the spaces stripped, so the expected strings are stripped
 * too or written without spaces. The fixture sets the font folder before each test, because every
 * test here generates at least one document.
 */
#include <gtest/gtest.h>

#include "app/core/domain/customer.h"
#include "app/core/domain/organization.h"
#include "app/core/domain/service_form.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_formats.h"
#include "app/core/pdf/pdf_service_form_service.h"
#include "tests/support/debug_log.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/pdf_samples.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;
using test::pdfCustomer;
using test::pdfOrganization;
using test::PdfReadBack;
using test::withoutSpaces;

namespace {

// Quantities are in thousandths and prices in hundredths, so 1500 and 333 stand for 1.5 at 3.33.
// The fourth argument of pdfItem stays 0 for every item made here.
QuoteItem item(const QString& name, qint64 quantityMilli, qint64 unitPriceMinor,
               const QString& description = {}) {
    return test::pdfItem(name, quantityMilli, unitPriceMinor, 0, description);
}

// The sample form with each field set that the tests look for by value. Texts the tests expect but
// that are not set here, such as the technician Mehmet Usta and the number SRV-2025-00007, come
// from pdfServiceForm.
ServiceForm form() {
    ServiceForm f = test::pdfServiceForm(
        {item(QStringLiteral("Pompa"), 1500, 333), item(QStringLiteral("Conta"), 2000, 250)});
    f.equipment = QStringLiteral("Kombi / Bodrum");
    f.faultDescription = QStringLiteral("Kombi ısıtmıyor.");
    f.workPerformed = QStringLiteral("Pompa değiştirildi.");
    // The sum of the two lines with the remainder dropped: 1.5 × 333 = 499.5 becomes 499, 2 × 250
    // = 500, together 999. Change it along with the items, or the printed total no longer matches
    // the rows.
    f.totals.totalMinor = 999;
    // Unrelated to the items' total on purpose of the checks: 1.234,50 can only come from this
    // field, 9,99 only from the total.
    f.receivedAmountMinor = 123450;
    f.notes = QStringLiteral("Garanti 2 yıl.");
    f.customerApprovalName = QStringLiteral("Ayşe Yılmaz");
    return f;
}

// Generates the document and returns the text of all its pages without spaces. Where a line wraps
// or how far apart words stand therefore has no effect on a match, but neighbouring texts run
// together, which lets a test check that one directly follows another.
QString textOf(const ServiceForm& f, const QString& tag,
               const Organization& o = pdfOrganization()) {
    return withoutSpaces(
        PdfReadBack(test::await(PdfServiceFormService::generate(pdfCustomer(), f, true, tag, o)))
            .allText());
}

class PdfServiceFormDocument : public ::testing::Test {
protected:
    // Runs before each test body, so the folder is in place before the first document is
    // generated.
    void SetUp() override {
        PdfAssetFonts::setAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
    }
};

}  // namespace

TEST_F(PdfServiceFormDocument, LabelsInTurkishOrEnglishGermanReadsEnglish) {
    const QStringList turkish{"SERVİS FORMU",
                              "Dorvane ile güvenli şekilde oluşturuldu.",
                              "MÜŞTERİ",
                              "FORM BİLGİLERİ",
                              "Tarih: 12 Mar 2025",
                              "İşlemi yapan: Mehmet Usta",
                              "Cihaz / Konum: Kombi / Bodrum",
                              "HİZMET AÇIKLAMASI",
                              "Kombi arızası",
                              "Yapılan İşler",
                              "SERVİS SONUCU",
                              "KULLANILAN MALZEME VE HİZMETLER",
                              "Açıklama",
                              "Miktar",
                              "Birim",
                              "Tutar",
                              "Kalemler Toplamı: ₺9,99",
                              "ALINAN TOPLAM TUTAR",
                              "₺1.234,50",
                              "Notlar",
                              "EK BİLGİ",
                              "Müşteri Onayı",
                              "Ad Soyad / İmza",
                              "Firma Yetkilisi",
                              "Kaşe / İmza",
                              "SRV-2025-00007",
                              "1 / 1"};
    const QStringList english{"SERVICE FORM",
                              "Securely created with Dorvane.",
                              "CUSTOMER",
                              "FORM DETAILS",
                              "Performed by: Mehmet Usta",
                              "Equipment / Location: Kombi / Bodrum",
                              "SERVICE DESCRIPTION",
                              "Work Performed",
                              "SERVICE RESULT",
                              "MATERIALS & SERVICES",
                              "Description",
                              "Qty",
                              "Unit",
                              "Amount",
                              "Items Total:",
                              "TOTAL AMOUNT RECEIVED",
                              "ADDITIONAL INFO",
                              "Customer Approval",
                              "Name / Signature",
                              "Company Representative",
                              "Stamp / Signature"};
    const QString tr = textOf(form(), QStringLiteral("tr_TR"));
    // Only presence is checked, not order or count. The label loses its spaces just as the
    // document did; with them it could not match.
    for (const QString& label : turkish)
        EXPECT_TRUE(tr.contains(withoutSpaces(label))) << label.toStdString();
    // The service form has no German labels, so de_DE must give the same English ones as en_US.
    for (const QString& tag : {QStringLiteral("en_US"), QStringLiteral("de_DE")}) {
        const QString en = textOf(form(), tag);
        for (const QString& label : english)
            EXPECT_TRUE(en.contains(withoutSpaces(label)))
                << tag.toStdString() << " " << label.toStdString();
        // The date follows the tag even where the labels do not: the German document reads "Date:"
        // followed by a date in German form, 12. März 2025.
        EXPECT_TRUE(
            en.contains(QStringLiteral("Date:") + withoutSpaces(pdfDate(form().serviceDate, tag))));
        EXPECT_FALSE(en.contains(QStringLiteral("SERVİSFORMU")));
    }
}

TEST_F(PdfServiceFormDocument, TextsPrintAtTheirSizesFractionsIncluded) {
    // Each box holds one word with its font size, so the sizes are looked up by single words on
    // the first page.
    const std::vector<test::PdfTextBox> boxes =
        PdfReadBack(test::await(PdfServiceFormService::generate(
                        pdfCustomer(), form(), true, QStringLiteral("tr_TR"), pdfOrganization())))
            .textBoxes(0);
    // The fractional sizes matter most: 8.5 must not end up as 8 or 9.
    for (const auto& [word, size] :
         {std::pair{QStringLiteral("ayse@example.com"), 8.5},  // a card line
          std::pair{QStringLiteral("Garanti"), 8.5}, std::pair{QStringLiteral("Conta"), 8.0},
          std::pair{QStringLiteral("SERVİS"), 20.0}, std::pair{QStringLiteral("güvenli"), 7.0}}) {
        const auto found = std::find_if(boxes.begin(), boxes.end(),
                                        [&](const auto& box) { return box.text == word; });
        // Must be an ASSERT: the next line dereferences the iterator, which is not allowed at the
        // end of the vector.
        ASSERT_NE(found, boxes.end()) << word.toStdString();
        EXPECT_NEAR(found->fontSize, size, 0.005) << word.toStdString();
    }
}

TEST_F(PdfServiceFormDocument, MaterialsWithTruncatedAmountsOrNoneAtAll) {
    const QString with = textOf(form(), QStringLiteral("tr_TR"));
    // 1.5 × 3.33 drops the remainder: 4.99, where a quote shows 5.00.
    EXPECT_TRUE(with.contains(QStringLiteral("Pompa1.50adet₺4,99"))) << with.toStdString();
    // A whole quantity prints without decimals, 2 and not 2.00, while 1.5 above prints as 1.50.
    EXPECT_TRUE(with.contains(QStringLiteral("Conta2adet₺5,00")));

    // Without items the table goes, together with its heading and total row, although
    // totals.totalMinor still holds 999. The received amount does not depend on items and stays.
    ServiceForm empty = form();
    empty.items.clear();
    const QString without = textOf(empty, QStringLiteral("tr_TR"));
    // The comparison is case-sensitive, so the column title "Açıklama" is not confused with the
    // heading "HİZMET AÇIKLAMASI", which remains.
    for (const char* absent : {"KULLANILANMALZEMEVEHİZMETLER", "Açıklama", "KalemlerToplamı"})
        EXPECT_FALSE(without.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_TRUE(without.contains(QStringLiteral("ALINANTOPLAMTUTAR₺1.234,50")));
}

TEST_F(PdfServiceFormDocument, LongTextsBecomeNumberedSectionsAndDetailSections) {
    ServiceForm f = form();
    // 2000 characters without a space leave no better place to cut than the limit, giving pieces
    // of 900, 900 and 200. A different letter for each piece shows which section it landed in.
    f.workPerformed = QString(900, QLatin1Char('a')) + QString(900, QLatin1Char('b')) +
                      QString(200, QLatin1Char('c'));
    QStringList words;
    // Stops at 405 characters, which left(400) trims to exactly 400: long enough to be shortened
    // in the table and to need a details section. The numbered words make a missing stretch
    // noticeable.
    for (int i = 0; words.join(QLatin1Char(' ')).size() < 400; ++i)
        words << QStringLiteral("parça%1").arg(i);
    const QString description = words.join(QLatin1Char(' ')).left(400);
    f.items = {item(QStringLiteral("Vana"), 1000, 100, description)};
    const QString text = textOf(f, QStringLiteral("en"));
    // The first section carries no number; the letters must follow the heading at once, so a "(1)"
    // would fail here. Numbering starts at 2, and each section repeats the main heading.
    EXPECT_TRUE(text.contains(QStringLiteral("SERVICERESULTWorkPerformed") +
                              QString(900, QLatin1Char('a'))));
    EXPECT_TRUE(text.contains(QStringLiteral("SERVICERESULTWorkPerformed(2)") +
                              QString(900, QLatin1Char('b'))));
    EXPECT_TRUE(text.contains(QStringLiteral("SERVICERESULTWorkPerformed(3)") +
                              QString(200, QLatin1Char('c'))));
    EXPECT_FALSE(text.contains(QStringLiteral("WorkPerformed(4)")));
    const QString cell = PdfServiceFormService::summary(description);
    EXPECT_TRUE(cell.endsWith(QStringLiteral("...")));
    // At most 360 characters of text plus the three dots.
    EXPECT_LE(cell.size(), 363);
    // The shortened text stands in the table beside the item's name, the full text under ITEM
    // DETAILS, so nothing is lost by shortening.
    EXPECT_TRUE(text.contains(QStringLiteral("Vana") + withoutSpaces(cell)));
    EXPECT_TRUE(text.contains(QStringLiteral("ITEMDETAILSVana") + withoutSpaces(description)));

    // Starts from a fresh form(), so only the three cleared fields can explain the missing texts.
    ServiceForm bare = form();
    bare.workPerformed.clear();
    bare.faultDescription.clear();
    bare.technicianName.clear();
    const QString plain = textOf(bare, QStringLiteral("en"));
    EXPECT_FALSE(plain.contains(QStringLiteral("WorkPerformed")));
    EXPECT_FALSE(plain.contains(QStringLiteral("SERVICEDESCRIPTION")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Performedby")));
    EXPECT_TRUE(plain.contains(
        QStringLiteral("CompanyRepresentativeStamp/Signature")));  // no name in the box
}

TEST_F(PdfServiceFormDocument, TheCompanyBoxShowsTheSignatureOrTheSigningLine) {
    Organization o = pdfOrganization();
    // The two images differ in pixel width, 90 against 48, which is how they are told apart in the
    // count below.
    o.signatureUrl = test::pngDataAddress(test::solidPng(90, 30, Qt::darkBlue));
    o.logoUrl = test::pngDataAddress(test::solidPng(48, 48, Qt::darkBlue));
    PdfReadBack signed_(test::await(
        PdfServiceFormService::generate(pdfCustomer(), form(), true, QStringLiteral("en"), o)));
    const QString text = withoutSpaces(signed_.allText());
    // The drawn signature takes the place of the signing line in the company box.
    EXPECT_FALSE(text.contains(QStringLiteral("Stamp/Signature")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("Name/Signature")));  // the customer's box keeps its line
    int signatures = 0, logos = 0;
    for (const auto& image : signed_.images()) {
        // Entries of other types are skipped so that they cannot be counted as a second signature
        // or logo.
        if (image.type != QStringLiteral("image"))
            continue;
        signatures += image.width == 90 ? 1 : 0;
        logos += image.width == 48 ? 1 : 0;
    }
    EXPECT_EQ(signatures, 1);
    EXPECT_EQ(logos, 1);

    // A signature that cannot be drawn: one retry, without images, with the line.
    o.signatureUrl =
        test::pngDataAddress(test::withDamagedPixels(test::solidPng(90, 30, Qt::darkBlue)));
    // Has to exist before the document is generated, or the message would be logged before anyone
    // collects it.
    test::DebugLogCapture log;
    PdfReadBack retried(test::await(
        PdfServiceFormService::generate(pdfCustomer(), form(), true, QStringLiteral("tr"), o)));
    EXPECT_EQ(log
                  .linesStartingWith(QStringLiteral(
                      "Service PDF brand asset rendering failed, retrying without images: "))
                  .size(),
              1);
    // The logo is still intact at this point, yet it goes as well: the retry drops every brand
    // image, not only the one that failed.
    EXPECT_TRUE(retried.images().empty());
    EXPECT_TRUE(withoutSpaces(retried.allText())
                    .contains(QStringLiteral("FirmaYetkilisiMehmetUstaKaşe/İmza")));
    // The info entries survive the retry: the organization's name as author and the form's number
    // as title.
    EXPECT_EQ(retried.info("Author"), pdfOrganization().name);
    EXPECT_EQ(retried.info("Title"), QStringLiteral("SRV-2025-00007"));
}
