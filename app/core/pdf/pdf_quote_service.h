#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_quote_template.h"
#include "platform/pdf/pdf_image.h"

namespace dorvane::app {

struct Customer;
struct Organization;
struct Quote;

// Builds the quote PDF in the organisation's design. Stateless.
class PdfQuoteService {
public:
    // The quote as a PDF in memory: in the given design, or the
    // organisation's own (`pdfTemplate`) when none is given; labels in
    // Turkish, German or English by the locale tag; the organisation's logo
    // and stamp or signature when includeBrandAssets is set (every caller
    // sets it). Laying out and writing run off the calling thread. When
    // writing fails with images in the document, it is built once more
    // without them.
    static QCoro::Task<QByteArray> generate(
        Customer customer, bool includeBrandAssets, QString localeTag, Organization organization,
        Quote quote, std::optional<PdfQuoteTemplate> pdfTemplate = std::nullopt);

    // A quantity in thousandths as printed: no grouping, the fraction's
    // trailing zeros dropped, "." as the mark for "en..." tags, "," otherwise.
    static QString formatQuantity(qint64 quantityMilli, const QString& localeTag);

    // The font pair of every quote PDF (PdfAssetFonts).
    static QCoro::Task<PdfFonts> loadFonts();

    // The logo or signature image (kind "logo" or "signature") from its
    // stored address, or nothing; never fails. A failure is written to the
    // debug output as "PDF <kind> image download failed: <reason>".
    static QCoro::Task<std::optional<platform::pdf::PdfImage>> loadImage(QString address,
                                                                         QString kind);

    // A long text cut into blocks of at most 900 characters, at the last
    // white space before the limit where there is one; blank text gives none.
    static QStringList textChunks(const QString& text);

    // The text itself when it has at most `maximum` characters, else its
    // start up to the last white space within the limit (or the limit),
    // trimmed, followed by "...".
    static QString summary(const QString& text, int maximum);

    // The labels for a locale tag: Turkish for "tr...", German for "de...",
    // English otherwise (case-insensitive).
    static const PdfLabels& labels(const QString& localeTag);

    // A design's style for a locale tag; its texts are Turkish for "tr..."
    // and English otherwise (German documents use the English texts).
    static TemplateStyle styleFor(PdfQuoteTemplate pdfTemplate, const QString& localeTag);

    // The style of the three split-header designs, from their few values.
    static TemplateStyle corporateStyle(const QString& localeTag, const QColor& primary,
                                        const QString& displayName, const QColor& page,
                                        const QColor& accent, const QColor& soft,
                                        const QString& sentenceEnglish,
                                        const QString& sentenceTurkish);
};

}  // namespace dorvane::app
