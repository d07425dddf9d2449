// The nine designs as data: PdfQuoteService::labels, styleFor and
// corporateStyle.

#include "app/core/pdf/pdf_quote_service.h"

namespace dorvane::app {

namespace {

bool isTurkish(const QString& localeTag) {
    return localeTag.toLower().startsWith(QLatin1String("tr"));
}

QColor rgb(QRgb value) {
    return QColor::fromRgb(value);
}

// Colours of a design with its own texts, in the style's order.
struct Colours {
    QRgb primary, accent, pageBackground, surface, highlightSurface, totalsBackground, zebraRow,
        border, ink, muted, headerText, headerMuted, ribbonPillText;
};

// Texts of a design: English first, Turkish second.
struct Texts {
    const char16_t* ribbonTitle[2];
    const char16_t* ribbonSentence[2];
    const char16_t* scopeTitle[2];
    const char16_t* scopeSentence[2];
    const char16_t* stepChips[2][3];
    const char16_t* footerTag[2];
    const char16_t* itemColumnLabel[2];  // null: none
};

TemplateStyle ownStyle(HeaderMode mode, const Colours& c, const Texts& t, bool turkish) {
    const int l = turkish ? 1 : 0;
    TemplateStyle style;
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
    style.ribbonTitle = QString::fromUtf16(t.ribbonTitle[l]);
    style.ribbonSentence = QString::fromUtf16(t.ribbonSentence[l]);
    style.scopeTitle = QString::fromUtf16(t.scopeTitle[l]);
    style.scopeSentence = QString::fromUtf16(t.scopeSentence[l]);
    for (const char16_t* chip : t.stepChips[l])
        style.stepChips << QString::fromUtf16(chip);
    style.footerTag = QString::fromUtf16(t.footerTag[l]);
    if (t.itemColumnLabel[l])
        style.itemColumnLabel = QString::fromUtf16(t.itemColumnLabel[l]);
    return style;
}

}  // namespace

const PdfLabels& PdfQuoteService::labels(const QString& localeTag) {
    const QString tag = localeTag.toLower();
    if (tag.startsWith(QLatin1String("tr")))
        return PdfLabels::turkish;
    if (tag.startsWith(QLatin1String("de")))
        return PdfLabels::german;
    return PdfLabels::english;
}

TemplateStyle PdfQuoteService::corporateStyle(const QString& localeTag, const QColor& primary,
                                              const QString& displayName, const QColor& page,
                                              const QColor& accent, const QColor& soft,
                                              const QString& sentenceEnglish,
                                              const QString& sentenceTurkish) {
    const bool turkish = isTurkish(localeTag);
    TemplateStyle style;
    style.headerMode = HeaderMode::split;
    style.primary = primary;
    style.accent = accent;
    style.pageBackground = page;
    style.surface = soft;
    style.highlightSurface = soft;
    style.totalsBackground = soft;
    style.zebraRow = page;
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
    style.stepChips = turkish ? QStringList{QStringLiteral("KAPSAM"), QStringLiteral("YATIRIM"),
                                            QStringLiteral("SONUÇ")}
                              : QStringList{QStringLiteral("SCOPE"), QStringLiteral("VALUE"),
                                            QStringLiteral("OUTCOME")};
    style.footerTag = displayName;
    return style;
}

TemplateStyle PdfQuoteService::styleFor(PdfQuoteTemplate pdfTemplate, const QString& localeTag) {
    const bool turkish = isTurkish(localeTag);
    switch (pdfTemplate) {
        case PdfQuoteTemplate::signature:
            return ownStyle(
                pdfTemplate.headerMode(),
                {0x123047, 0xD5A848, 0xFCFDFD, 0xF2F6F8, 0xFFF8E8, 0xF3F7F9, 0xF7F9FA, 0xD7E0E5,
                 0x102A3A, 0x5C6F7B, 0xFFFFFF, 0xD9E5EB, 0x123047},
                {{u"BUSINESS PROPOSAL", u"KURUMSAL TEKLİF"},
                 {u"Review the scope and pricing, then share your decision",
                  u"Kapsamı ve fiyatları inceleyin, kararınızı güvenle iletin"},
                 {u"Proposal scope", u"Teklif kapsamı"},
                 {u"Pricing, delivery and execution details are listed below.",
                  u"Fiyat, teslim ve uygulama ayrıntıları aşağıda sunulmuştur."},
                 {{u"REVIEW", u"EVALUATE", u"APPROVE"}, {u"İNCELE", u"DEĞERLENDİR", u"ONAYLA"}},
                 {u"Business Proposal", u"Kurumsal Fiyat Teklifi"},
                 {nullptr, nullptr}},
                turkish);
        case PdfQuoteTemplate::plumber:
            return ownStyle(pdfTemplate.headerMode(),
                            {0x075985, 0x22C4D6, 0xF8FDFF, 0xEAF8FC, 0xE5FAFD, 0xE8F7FA, 0xF1FBFD,
                             0xBDE5EC, 0x103B52, 0x4F7281, 0xFFFFFF, 0xCBEAF1, 0x073B4C},
                            {{u"PLUMBING SOLUTIONS", u"TESİSAT ÇÖZÜMLERİ"},
                             {u"Survey, materials, labor and warranty in one document",
                              u"Keşif, malzeme, işçilik ve garanti detayları tek belgede"},
                             {u"Service scope", u"Servis ve keşif kapsamı"},
                             {u"Clearly presents lines, fixtures, installation and testing.",
                              u"Hat, armatür, montaj ve test işlemlerini net biçimde sunar."},
                             {{u"SURVEY", u"INSTALL", u"TEST"}, {u"KEŞİF", u"MONTAJ", u"TEST"}},
                             {u"Tesisat", u"Tesisat"},
                             {u"Plumbing item", u"Tesisat kalemi"}},
                            turkish);
        case PdfQuoteTemplate::painter:
            return ownStyle(pdfTemplate.headerMode(),
                            {0x6D28D9, 0xFB7185, 0xFFFBFE, 0xF7F0FF, 0xFFF0F3, 0xF8F1FF, 0xFCF8FF,
                             0xE5D4F5, 0x382356, 0x735F82, 0xFFFFFF, 0xEBDDF8, 0xFFFFFF},
                            {{u"PAINT & DECORATION", u"BOYA & DEKORASYON"},
                             {u"A proposal focused on preparation, coating and execution",
                              u"Yüzey hazırlığı, boya sistemi ve uygulama planı odaklı sunum"},
                             {u"Application scope", u"Uygulama alanı"},
                             {u"Designed for coats, surface preparation and material details.",
                              u"Kat sayısı, yüzey hazırlığı ve malzeme detayları için tasarlandı."},
                             {{u"SURFACE", u"PAINT", u"HANDOVER"}, {u"YÜZEY", u"BOYA", u"TESLİM"}},
                             {u"Boya", u"Boya"},
                             {u"Application", u"Uygulama"}},
                            turkish);
        case PdfQuoteTemplate::electrician:
            return ownStyle(
                pdfTemplate.headerMode(),
                {0x1F2937, 0xFBBF24, 0xFFFEF8, 0xFFF8DA, 0xFFF3BD, 0xFFF7D6, 0xFFFDF4, 0xE8D99A,
                 0x1F2937, 0x66604F, 0x1F2937, 0x6B7280, 0x1F2937},
                {{u"ELECTRICAL PROJECT", u"ELEKTRİK PROJESİ"},
                 {u"Technical format for materials, installation and commissioning",
                  u"Malzeme, montaj, ölçüm ve devreye alma kalemleri için teknik format"},
                 {u"Technical scope", u"Teknik iş kapsamı"},
                 {u"Organizes cabling, panels, fixtures, protection and tests.",
                  u"Kablo, pano, armatür, koruma ve test işlerini düzenler."},
                 {{u"DESIGN", u"INSTALL", u"TEST"}, {u"PROJE", u"MONTAJ", u"ÖLÇÜM"}},
                 {u"Elektrik", u"Elektrik"},
                 {u"Electrical item", u"Elektrik kalemi"}},
                turkish);
        case PdfQuoteTemplate::executive:
            return corporateStyle(
                localeTag, rgb(0x132238), QStringLiteral("Executive Gold"), rgb(0xFCFBF8),
                rgb(0xC7A45A), rgb(0xF5F1E8),
                QStringLiteral("Prestigious presentation for executive and high-value proposals"),
                QStringLiteral(
                    "Yönetici sunumları ve yüksek bütçeli teklifler için prestijli tasarım"));
        case PdfQuoteTemplate::emerald:
            return corporateStyle(
                localeTag, rgb(0x0B5D4B), QStringLiteral("Emerald Board"), rgb(0xFBFDF9),
                rgb(0x7FAE65), rgb(0xEEF6EB),
                QStringLiteral("Sustainable, trustworthy and contemporary brand communication"),
                QStringLiteral("Sürdürülebilir, güvenilir ve çağdaş marka iletişimi"));
        case PdfQuoteTemplate::midnight:
            return ownStyle(pdfTemplate.headerMode(),
                            {0x171923, 0xD28B5D, 0xFAFAFB, 0xF0F0F3, 0xF8EEE8, 0xECECF0, 0xF5F5F7,
                             0xD4D4DA, 0x171923, 0x696A73, 0xFFFFFF, 0xD1D1D6, 0xFFFFFF},
                            {{u"MIDNIGHT SERIES", u"MIDNIGHT SERİSİ"},
                             {u"Bold dark corporate style for technology and creative work",
                              u"Teknoloji ve yaratıcı sektörler için çarpıcı koyu kurumsal stil"},
                             {u"Project brief", u"Proje özeti"},
                             {u"Highlights scope, deliverables and commercial terms.",
                              u"Kapsam, teslimatlar ve ticari koşulları güçlü biçimde özetler."},
                             {{u"BRIEF", u"BUILD", u"DELIVER"}, {u"BRIEF", u"ÜRETİM", u"TESLİM"}},
                             {u"Midnight", u"Midnight"},
                             {nullptr, nullptr}},
                            turkish);
        case PdfQuoteTemplate::blueprint:
            return ownStyle(
                pdfTemplate.headerMode(),
                {0x0C4A6E, 0x38BDF8, 0xF8FCFF, 0xEAF6FD, 0xE1F3FF, 0xE9F5FC, 0xF2F9FD, 0xB9DDEE,
                 0x153B50, 0x577486, 0x0C4A6E, 0x5C7F92, 0x08344B},
                {{u"BLUEPRINT", u"BLUEPRINT"},
                 {u"Precise layout for engineering, production and technical services",
                  u"Mühendislik, üretim ve teknik hizmet teklifleri için hassas düzen"},
                 {u"Technical scope", u"Teknik kapsam"},
                 {u"Presents items, measures and delivery expectations with clarity.",
                  u"Kalemleri, ölçüleri ve teslim beklentilerini teknik netlikle sunar."},
                 {{u"ANALYZE", u"PLAN", u"DELIVER"}, {u"ANALİZ", u"PLAN", u"TESLİM"}},
                 {u"Blueprint", u"Blueprint"},
                 {nullptr, nullptr}},
                turkish);
        case PdfQuoteTemplate::atelier:
            return corporateStyle(
                localeTag, rgb(0x6F1D3A), QStringLiteral("Atelier"), rgb(0xFFFCF8), rgb(0xD0AE82),
                rgb(0xF7EFE7),
                QStringLiteral("Refined editorial look for architecture and boutique services"),
                QStringLiteral(
                    "Mimarlık, tasarım ve butik hizmetler için rafine editorial görünüm"));
    }
    return {};
}

}  // namespace dorvane::app
