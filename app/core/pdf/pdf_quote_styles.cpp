// The nine designs as data: PdfQuoteService::labels, styleFor and
// corporateStyle.

#include <array>
#include <variant>

#include "app/core/pdf/pdf_quote_service.h"

namespace dorvane::app {

namespace {

// The tag is lower-cased before the prefix test, so "TR", "tr-TR" and "tr_TR" count as Turkish,
// while "de-DE" and an empty tag give false. It decides the language of the design texts alone;
// labels makes its own, three-way choice.
bool isTurkish(const QString& localeTag) {
    return localeTag.toLower().startsWith(QLatin1String("tr"));
}

// The colours in the tables are written as 0xRRGGBB with no alpha byte. QColor::fromRgb ignores
// alpha and makes the colour opaque, so 0x123047 becomes red 0x12, green 0x30, blue 0x47 and fully
// visible. QColor::fromRgba would read the same number as fully transparent.
QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

// A text of a design in its two languages; German documents use the English.
struct Bilingual {
    // Both members point at string literals, which live as long as the program, so the design
    // table can be built at compile time and owns no memory. A null `english` marks a text that
    // the design does not have.
    const char16_t* english = nullptr;
    const char16_t* turkish = nullptr;

    // Copies the chosen text into a QString, reading up to the terminating zero. A null pointer
    // gives an empty string, so a caller that must tell "no text" from "empty text" has to test
    // the pointer first, as ownStyle does for the column label.
    QString in(bool turkishText) const {
        return QString::fromUtf16(turkishText ? turkish : english);
    }
};

// Every colour of a design that has a look of its own, by role.
struct Colours {
    // The fields are set by name in the table, and designated initialisers must follow the order
    // of declaration. A field moved here has to move in each OwnDesign entry as well, or the table
    // no longer compiles.
    QRgb primary;
    QRgb accent;
    QRgb pageBackground;
    QRgb surface;
    QRgb highlightSurface;
    QRgb totalsBackground;
    QRgb zebraRow;
    QRgb border;
    QRgb ink;
    QRgb muted;
    QRgb headerText;
    QRgb headerMuted;
    QRgb ribbonPillText;
};

// A design with its own colours and texts.
struct OwnDesign {
    Colours colours;
    Bilingual ribbonTitle;
    Bilingual ribbonSentence;
    Bilingual scopeTitle;
    Bilingual scopeSentence;
    // The fixed size is what gives a style from ownStyle its three chips. An entry with fewer than
    // three would still compile and leave empty chips at the end.
    std::array<Bilingual, 3> stepChips;
    Bilingual footerTag;
    Bilingual itemColumnLabel;  // none: the column keeps its usual label
};

// One of the split-header designs, which share their layout and most of
// their texts and differ in these few values (corporateStyle).
struct CorporateDesign {
    // corporateStyle uses this one colour four times: as the primary colour and for the ink, the
    // header text and the text on the ribbon pill. It therefore has to be dark enough to read on
    // the `page` and `soft` colours.
    QRgb primary;
    // A single name for both languages: corporateStyle prints it in capitals as the ribbon title
    // and unchanged as the footer tag.
    const char16_t* displayName;
    // Serves as the page background and also as the zebra row colour, so in these designs the
    // striped rows have the colour of the page.
    QRgb page;
    QRgb accent;
    // Fills three roles at once: the surface, the highlighted surface and the background of the
    // totals.
    QRgb soft;
    Bilingual sentence;
};

// One entry of the table. The alternative held by `look` decides how styleFor builds the style: an
// OwnDesign is copied field by field in ownStyle, a CorporateDesign is expanded from its few
// values in corporateStyle. The header layout is not stored here for either kind.
struct Design {
    PdfQuoteTemplate::Value id;
    std::variant<OwnDesign, CorporateDesign> look;
};

// The nine designs, in the order of their ids.
constexpr std::array<Design, 9> kDesigns{{
    {PdfQuoteTemplate::signature,
     OwnDesign{
         .colours = {.primary = 0x123047,
                     .accent = 0xD5A848,
                     .pageBackground = 0xFCFDFD,
                     .surface = 0xF2F6F8,
                     .highlightSurface = 0xFFF8E8,
                     .totalsBackground = 0xF3F7F9,
                     .zebraRow = 0xF7F9FA,
                     .border = 0xD7E0E5,
                     .ink = 0x102A3A,
                     .muted = 0x5C6F7B,
                     .headerText = 0xFFFFFF,
                     .headerMuted = 0xD9E5EB,
                     .ribbonPillText = 0x123047},
         .ribbonTitle = {u"BUSINESS PROPOSAL", u"KURUMSAL TEKLİF"},
         .ribbonSentence = {u"Review the scope and pricing, then share your decision",
                            u"Kapsamı ve fiyatları inceleyin, kararınızı güvenle iletin"},
         .scopeTitle = {u"Proposal scope", u"Teklif kapsamı"},
         .scopeSentence = {u"Pricing, delivery and execution details are listed below.",
                           u"Fiyat, teslim ve uygulama ayrıntıları aşağıda sunulmuştur."},
         .stepChips =
             {{{u"REVIEW", u"İNCELE"}, {u"EVALUATE", u"DEĞERLENDİR"}, {u"APPROVE", u"ONAYLA"}}},
         .footerTag = {u"Business Proposal", u"Kurumsal Fiyat Teklifi"},
     }},
    {PdfQuoteTemplate::plumber,
     OwnDesign{
         .colours = {.primary = 0x075985,
                     .accent = 0x22C4D6,
                     .pageBackground = 0xF8FDFF,
                     .surface = 0xEAF8FC,
                     .highlightSurface = 0xE5FAFD,
                     .totalsBackground = 0xE8F7FA,
                     .zebraRow = 0xF1FBFD,
                     .border = 0xBDE5EC,
                     .ink = 0x103B52,
                     .muted = 0x4F7281,
                     .headerText = 0xFFFFFF,
                     .headerMuted = 0xCBEAF1,
                     .ribbonPillText = 0x073B4C},
         .ribbonTitle = {u"PLUMBING SOLUTIONS", u"TESİSAT ÇÖZÜMLERİ"},
         .ribbonSentence = {u"Survey, materials, labor and warranty in one document",
                            u"Keşif, malzeme, işçilik ve garanti detayları tek belgede"},
         .scopeTitle = {u"Service scope", u"Servis ve keşif kapsamı"},
         .scopeSentence = {u"Clearly presents lines, fixtures, installation and testing.",
                           u"Hat, armatür, montaj ve test işlemlerini net biçimde sunar."},
         .stepChips = {{{u"SURVEY", u"KEŞİF"}, {u"INSTALL", u"MONTAJ"}, {u"TEST", u"TEST"}}},
         .footerTag = {u"Tesisat", u"Tesisat"},
         .itemColumnLabel = {u"Plumbing item", u"Tesisat kalemi"},
     }},
    {PdfQuoteTemplate::painter,
     OwnDesign{
         .colours = {.primary = 0x6D28D9,
                     .accent = 0xFB7185,
                     .pageBackground = 0xFFFBFE,
                     .surface = 0xF7F0FF,
                     .highlightSurface = 0xFFF0F3,
                     .totalsBackground = 0xF8F1FF,
                     .zebraRow = 0xFCF8FF,
                     .border = 0xE5D4F5,
                     .ink = 0x382356,
                     .muted = 0x735F82,
                     .headerText = 0xFFFFFF,
                     .headerMuted = 0xEBDDF8,
                     .ribbonPillText = 0xFFFFFF},
         .ribbonTitle = {u"PAINT & DECORATION", u"BOYA & DEKORASYON"},
         .ribbonSentence = {u"A proposal focused on preparation, coating and execution",
                            u"Yüzey hazırlığı, boya sistemi ve uygulama planı odaklı sunum"},
         .scopeTitle = {u"Application scope", u"Uygulama alanı"},
         .scopeSentence = {u"Designed for coats, surface preparation and material details.",
                           u"Kat sayısı, yüzey hazırlığı ve malzeme detayları için tasarlandı."},
         .stepChips = {{{u"SURFACE", u"YÜZEY"}, {u"PAINT", u"BOYA"}, {u"HANDOVER", u"TESLİM"}}},
         .footerTag = {u"Boya", u"Boya"},
         .itemColumnLabel = {u"Application", u"Uygulama"},
     }},
    {PdfQuoteTemplate::electrician,
     OwnDesign{
         .colours = {.primary = 0x1F2937,
                     .accent = 0xFBBF24,
                     .pageBackground = 0xFFFEF8,
                     .surface = 0xFFF8DA,
                     .highlightSurface = 0xFFF3BD,
                     .totalsBackground = 0xFFF7D6,
                     .zebraRow = 0xFFFDF4,
                     .border = 0xE8D99A,
                     .ink = 0x1F2937,
                     .muted = 0x66604F,
                     .headerText = 0x1F2937,
                     .headerMuted = 0x6B7280,
                     .ribbonPillText = 0x1F2937},
         .ribbonTitle = {u"ELECTRICAL PROJECT", u"ELEKTRİK PROJESİ"},
         .ribbonSentence = {u"Technical format for materials, installation and commissioning",
                            u"Malzeme, montaj, ölçüm ve devreye alma kalemleri için teknik format"},
         .scopeTitle = {u"Technical scope", u"Teknik iş kapsamı"},
         .scopeSentence = {u"Organizes cabling, panels, fixtures, protection and tests.",
                           u"Kablo, pano, armatür, koruma ve test işlerini düzenler."},
         .stepChips = {{{u"DESIGN", u"PROJE"}, {u"INSTALL", u"MONTAJ"}, {u"TEST", u"ÖLÇÜM"}}},
         .footerTag = {u"Elektrik", u"Elektrik"},
         .itemColumnLabel = {u"Electrical item", u"Elektrik kalemi"},
     }},
    {PdfQuoteTemplate::executive,
     CorporateDesign{
         .primary = 0x132238,
         .displayName = u"Executive Gold",
         .page = 0xFCFBF8,
         .accent = 0xC7A45A,
         .soft = 0xF5F1E8,
         .sentence = {u"Prestigious presentation for executive and high-value proposals",
                      u"Yönetici sunumları ve yüksek bütçeli teklifler için prestijli tasarım"},
     }},
    {PdfQuoteTemplate::emerald,
     CorporateDesign{
         .primary = 0x0B5D4B,
         .displayName = u"Emerald Board",
         .page = 0xFBFDF9,
         .accent = 0x7FAE65,
         .soft = 0xEEF6EB,
         .sentence = {u"Sustainable, trustworthy and contemporary brand communication",
                      u"Sürdürülebilir, güvenilir ve çağdaş marka iletişimi"},
     }},
    {PdfQuoteTemplate::midnight,
     OwnDesign{
         .colours = {.primary = 0x171923,
                     .accent = 0xD28B5D,
                     .pageBackground = 0xFAFAFB,
                     .surface = 0xF0F0F3,
                     .highlightSurface = 0xF8EEE8,
                     .totalsBackground = 0xECECF0,
                     .zebraRow = 0xF5F5F7,
                     .border = 0xD4D4DA,
                     .ink = 0x171923,
                     .muted = 0x696A73,
                     .headerText = 0xFFFFFF,
                     .headerMuted = 0xD1D1D6,
                     .ribbonPillText = 0xFFFFFF},
         .ribbonTitle = {u"MIDNIGHT SERIES", u"MIDNIGHT SERİSİ"},
         .ribbonSentence = {u"Bold dark corporate style for technology and creative work",
                            u"Teknoloji ve yaratıcı sektörler için çarpıcı koyu kurumsal stil"},
         .scopeTitle = {u"Project brief", u"Proje özeti"},
         .scopeSentence = {u"Highlights scope, deliverables and commercial terms.",
                           u"Kapsam, teslimatlar ve ticari koşulları güçlü biçimde özetler."},
         .stepChips = {{{u"BRIEF", u"BRIEF"}, {u"BUILD", u"ÜRETİM"}, {u"DELIVER", u"TESLİM"}}},
         .footerTag = {u"Midnight", u"Midnight"},
     }},
    {PdfQuoteTemplate::blueprint,
     OwnDesign{
         .colours = {.primary = 0x0C4A6E,
                     .accent = 0x38BDF8,
                     .pageBackground = 0xF8FCFF,
                     .surface = 0xEAF6FD,
                     .highlightSurface = 0xE1F3FF,
                     .totalsBackground = 0xE9F5FC,
                     .zebraRow = 0xF2F9FD,
                     .border = 0xB9DDEE,
                     .ink = 0x153B50,
                     .muted = 0x577486,
                     .headerText = 0x0C4A6E,
                     .headerMuted = 0x5C7F92,
                     .ribbonPillText = 0x08344B},
         .ribbonTitle = {u"BLUEPRINT", u"BLUEPRINT"},
         .ribbonSentence = {u"Precise layout for engineering, production and technical services",
                            u"Mühendislik, üretim ve teknik hizmet teklifleri için hassas düzen"},
         .scopeTitle = {u"Technical scope", u"Teknik kapsam"},
         .scopeSentence = {u"Presents items, measures and delivery expectations with clarity.",
                           u"Kalemleri, ölçüleri ve teslim beklentilerini teknik netlikle sunar."},
         .stepChips = {{{u"ANALYZE", u"ANALİZ"}, {u"PLAN", u"PLAN"}, {u"DELIVER", u"TESLİM"}}},
         .footerTag = {u"Blueprint", u"Blueprint"},
     }},
    {PdfQuoteTemplate::atelier,
     CorporateDesign{
         .primary = 0x6F1D3A,
         .displayName = u"Atelier",
         .page = 0xFFFCF8,
         .accent = 0xD0AE82,
         .soft = 0xF7EFE7,
         .sentence = {u"Refined editorial look for architecture and boutique services",
                      u"Mimarlık, tasarım ve butik hizmetler için rafine editorial görünüm"},
     }},
}};

// Compares each entry's id with its position at compile time. If plumber and painter changed
// places, position 1 would hold painter, whose value is 2, and the result would be false. An entry
// left out at the end is found too, because the array fills up with zeros and id 0 is signature,
// not 8. A new design needs its entry at the position of its enumerator and a larger array size.
constexpr bool inTheOrderOfTheirIds() {
    for (std::size_t i = 0; i < kDesigns.size(); ++i) {
        if (kDesigns[i].id != PdfQuoteTemplate::Value(i))
            return false;
    }
    return true;
}
// styleFor does no search of its own, so a wrong order would silently give a document the look of
// another design. Here it stops the build instead.
static_assert(inTheOrderOfTheirIds(), "styleFor finds a design by its index");

// Turns a constant table entry into the runtime style: numbers become QColor and the texts are
// picked in one language. The entry is only read, so the style shares nothing with the table and
// the caller may change it freely.
TemplateStyle ownStyle(HeaderMode mode, const OwnDesign& d, bool turkish) {
    const Colours& c = d.colours;
    TemplateStyle style;
    // The layout is passed in by styleFor from PdfQuoteTemplate::headerMode, because the table
    // does not hold it. Moving a design to another header layout is done there, not in kDesigns.
    style.headerMode = mode;
    style.primary = rgb(c.primary);
    style.accent = rgb(c.accent);
    style.pageBackground = rgb(c.pageBackground);
    style.surface = rgb(c.surface);
    style.highlightSurface = rgb(c.highlightSurface);
    style.totalsBackground = rgb(c.totalsBackground);
    style.zebraRow = rgb(c.zebraRow);
    style.border = rgb(c.border);
    style.ink = rgb(c.ink);
    style.muted = rgb(c.muted);
    style.headerText = rgb(c.headerText);
    style.headerMuted = rgb(c.headerMuted);
    style.ribbonPillText = rgb(c.ribbonPillText);
    style.ribbonTitle = d.ribbonTitle.in(turkish);
    style.ribbonSentence = d.ribbonSentence.in(turkish);
    style.scopeTitle = d.scopeTitle.in(turkish);
    style.scopeSentence = d.scopeSentence.in(turkish);
    // Appends to a list that starts empty, so the chips keep the order of the table: for signature
    // in English REVIEW, EVALUATE, APPROVE.
    for (const Bilingual& chip : d.stepChips)
        style.stepChips << chip.in(turkish);
    style.footerTag = d.footerTag.in(turkish);
    // The English pointer stands for both languages, so an entry must give both texts or neither.
    // Without them the optional stays unset, which tells the reader of the style to keep the usual
    // label; assigning an empty string would count as a label. Plumber, painter and electrician
    // set one.
    if (d.itemColumnLabel.english)
        style.itemColumnLabel = d.itemColumnLabel.in(turkish);
    return style;
}

}  // namespace

// Returns a reference to one of the three shared constants, so nothing is copied and the reference
// stays good while the program runs. German has labels of its own here, although the design texts
// have no German: a "de-DE" quote combines German labels with the English texts of styleFor.
const PdfLabels& PdfQuoteService::labels(const QString& localeTag) {
    const QString tag = localeTag.toLower();
    if (tag.startsWith(QLatin1String("tr")))
        return PdfLabels::turkish;
    if (tag.startsWith(QLatin1String("de")))
        return PdfLabels::german;
    // Unknown languages and an empty tag end here, so a document is not left without labels.
    return PdfLabels::english;
}

// Spreads five given values over the many roles of a style and fills in the rest with greys and
// texts common to these designs. It does not read the table itself: styleFor hands it the values
// of a CorporateDesign, and the language is chosen here from the tag. The column label stays
// unset, so the table keeps its usual heading.
TemplateStyle PdfQuoteService::corporateStyle(const QString& localeTag, const QColor& primary,
                                              const QString& displayName, const QColor& page,
                                              const QColor& accent, const QColor& soft,
                                              const QString& sentenceEnglish,
                                              const QString& sentenceTurkish) {
    const bool turkish = isTurkish(localeTag);
    TemplateStyle style;
    // Fixed here rather than asked from the design, so it has to agree with headerMode(), which
    // returns split for executive, emerald and atelier.
    style.headerMode = HeaderMode::split;
    style.primary = primary;
    style.accent = accent;
    style.pageBackground = page;
    style.surface = soft;
    style.highlightSurface = soft;
    style.totalsBackground = soft;
    style.zebraRow = page;
    // This grey and the two below it, for muted text and for muted header text, do not depend on
    // the design's own colours. Changing one changes the three designs together.
    style.border = rgb(0xD8D6D0);
    style.ink = primary;
    style.muted = rgb(0x6C6A65);
    style.headerText = primary;
    style.headerMuted = rgb(0x77736C);
    style.ribbonPillText = primary;
    style.ribbonTitle = displayName.toUpper();
    style.ribbonSentence = turkish ? sentenceTurkish : sentenceEnglish;
    style.scopeTitle =
        turkish ? QStringLiteral("Ticari teklif") : QStringLiteral("Commercial proposal");
    style.scopeSentence =
        turkish ? QStringLiteral(
                      "Kapsam, yatırım ve teslim koşulları karar vericiler için özetlenmiştir.")
                : QStringLiteral(
                      "Scope, investment and delivery terms summarized for decision makers.");
    // Both lists need three entries, as TemplateStyle promises; here nothing but the literals
    // themselves keeps that count.
    style.stepChips = turkish ? QStringList{QStringLiteral("KAPSAM"), QStringLiteral("YATIRIM"),
                                            QStringLiteral("SONUÇ")}
                              : QStringList{QStringLiteral("SCOPE"), QStringLiteral("VALUE"),
                                            QStringLiteral("OUTCOME")};
    style.footerTag = displayName;
    return style;
}

// Looks the design up by its index and passes it to the builder that fits its kind. The two paths
// differ in where the language is settled: ownStyle gets a finished yes or no, while
// corporateStyle gets the tag and tests it itself.
TemplateStyle PdfQuoteService::styleFor(PdfQuoteTemplate pdfTemplate, const QString& localeTag) {
    // The index is the enumerator's value, so painter, value 2, reads the third entry. The access
    // is not range-checked; it relies on the order asserted above and on values that come from the
    // enumeration.
    const Design& design = kDesigns[pdfTemplate.index()];
    if (const auto* own = std::get_if<OwnDesign>(&design.look))
        return ownStyle(pdfTemplate.headerMode(), *own, isTurkish(localeTag));
    // get_if gave null, and the variant has just two alternatives, so this one must be held;
    // std::get would throw otherwise. A third kind of design would need a branch of its own before
    // this line.
    const auto& corporate = std::get<CorporateDesign>(design.look);
    // The table's raw numbers and literals are converted here, because the public function takes
    // Qt types. Both sentences are passed, English first; swapping them would compile and show the
    // wrong language.
    return corporateStyle(localeTag, rgb(corporate.primary),
                          QString::fromUtf16(corporate.displayName), rgb(corporate.page),
                          rgb(corporate.accent), rgb(corporate.soft),
                          QString::fromUtf16(corporate.sentence.english),
                          QString::fromUtf16(corporate.sentence.turkish));
}

}  // namespace dorvane::app
