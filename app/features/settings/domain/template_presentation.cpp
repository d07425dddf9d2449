/*
 * Holds what the PDF design picker shows: a record of texts, colours and icon name for each
 * design, the groups the designs appear in, and the arithmetic of the card grid. Records are found
 * by a design's index, while groups name designs and leave the details to the records. For the
 * grid, columns() comes first and its result goes into cardWidth().
 */
#include "app/features/settings/domain/template_presentation.h"

#include "app/features/settings/domain/settings_texts.h"

namespace dorvane::app {

// The position of a record is its key, so a new design needs its record at the place of its index,
// and the array size in both files must grow with it. The records are built on the first call and
// stay in place, so references to them remain valid.
const std::array<TemplatePresentation, 9>& TemplatePresentation::all() {
    // In the designs' order, so a design's index finds its record.
    static const std::array<TemplatePresentation, 9> records{{
        {PdfQuoteTemplate::signature, QStringLiteral("Kurumsal Standart"),
         QStringLiteral("Lacivert ve altın detaylı profesyonel teklif düzeni."), QColor(0x123047),
         QColor(0xD5A848), QColor(0xFCFDFD), QStringLiteral("workspace_premium")},
        {PdfQuoteTemplate::plumber, QStringLiteral("Tesisat Pro"),
         QStringLiteral("Keşif, montaj, malzeme ve test odaklı servis düzeni."), QColor(0x075985),
         QColor(0x22C4D6), QColor(0xF8FDFF), QStringLiteral("plumbing")},
        {PdfQuoteTemplate::painter, QStringLiteral("Boya & Dekorasyon"),
         QStringLiteral("Yüzey, kat ve uygulama ayrıntılarını öne çıkarır."), QColor(0x6D28D9),
         QColor(0xFB7185), QColor(0xFFFBFE), QStringLiteral("format_paint")},
        {PdfQuoteTemplate::electrician, QStringLiteral("Elektrik Teknik"),
         QStringLiteral("Proje, montaj, ölçüm ve devreye alma için teknik stil."), QColor(0x1F2937),
         QColor(0xFBBF24), QColor(0xFFFEF8), QStringLiteral("electrical_services")},
        {PdfQuoteTemplate::executive, QStringLiteral("Executive Gold"),
         QStringLiteral("Üst yönetim ve yüksek bütçeli işler için prestijli."), QColor(0x132238),
         QColor(0xC7A45A), QColor(0xFCFBF8), QStringLiteral("business_center")},
        {PdfQuoteTemplate::emerald, QStringLiteral("Emerald Board"),
         QStringLiteral("Çağdaş, güvenilir ve sürdürülebilir marka hissi."), QColor(0x0B5D4B),
         QColor(0x7FAE65), QColor(0xFBFDF9), QStringLiteral("eco")},
        {PdfQuoteTemplate::midnight, QStringLiteral("Midnight Copper"),
         QStringLiteral("Teknoloji ve yaratıcı sektörler için güçlü kontrast."), QColor(0x171923),
         QColor(0xD28B5D), QColor(0xFAFAFB), QStringLiteral("dark_mode")},
        {PdfQuoteTemplate::blueprint, QStringLiteral("Blueprint"),
         QStringLiteral("Mühendislik ve teknik hizmetler için hassas düzen."), QColor(0x0C4A6E),
         QColor(0x38BDF8), QColor(0xF8FCFF), QStringLiteral("architecture")},
        {PdfQuoteTemplate::atelier, QStringLiteral("Atelier"),
         QStringLiteral("Mimarlık ve butik hizmetler için editorial görünüm."), QColor(0x6F1D3A),
         QColor(0xD0AE82), QColor(0xFFFCF8), QStringLiteral("draw")},
    }};
    return records;
}

// Index 0 gives the first record and index 8 the last. at() checks the bound and throws
// std::out_of_range for an index without a record, where [] would read past the array.
const TemplatePresentation& TemplatePresentation::of(PdfQuoteTemplate pdfTemplate) {
    return all().at(static_cast<size_t>(pdfTemplate.index()));
}

// The nine designs are split 1 + 3 + 5, each in exactly one group. A design that has a record but
// is not listed here belongs to no group. The headings are taken from SettingsTexts once, on the
// first call.
const QList<TemplateGroup>& templateGroups() {
    static const QList<TemplateGroup> groups{
        {{PdfQuoteTemplate::signature},
         SettingsTexts::standardGroupTitle(),
         SettingsTexts::standardGroupSentence()},
        {{PdfQuoteTemplate::plumber, PdfQuoteTemplate::painter, PdfQuoteTemplate::electrician},
         SettingsTexts::sectorGroupTitle(),
         SettingsTexts::sectorGroupSentence()},
        {{PdfQuoteTemplate::executive, PdfQuoteTemplate::emerald, PdfQuoteTemplate::midnight,
          PdfQuoteTemplate::blueprint, PdfQuoteTemplate::atelier},
         SettingsTexts::corporateGroupTitle(),
         SettingsTexts::corporateGroupSentence()},
    };
    return groups;
}

namespace template_grid {

// The wider limit is tested first, since a width of 800 also passes the second test. Both limits
// are inclusive: 760 gives 3 columns, 759 gives 2, 470 gives 2 and 469 gives 1.
int columns(double maxWidth) {
    if (maxWidth >= 760)
        return 3;
    if (maxWidth >= 470)
        return 2;
    return 1;
}

// Gaps lie only between cards, so three columns lose two gaps: a width of 760 gives (760 - 2 ×
// kSpacing) / 3 a card. One column has no gap and takes the full width. The column count must be
// at least 1, which columns() ensures, because it is the divisor.
double cardWidth(double maxWidth, int columns) {
    return (maxWidth - kSpacing * (columns - 1)) / columns;
}

}  // namespace template_grid

}  // namespace dorvane::app
