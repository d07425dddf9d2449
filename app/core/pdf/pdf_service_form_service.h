#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>

#include "platform/pdf/pdf_font.h"
#include "platform/pdf/pdf_image.h"

namespace dorvane::app {

struct Customer;
struct Organization;
struct ServiceForm;

// Builds the service-form PDF in its one design. Stateless.
class PdfServiceFormService {
public:
    // The form as a PDF in memory, in Turkish for "tr..." locale tags and in
    // English otherwise; with the organisation's logo and stamp or
    // signature when includeBrandAssets is set (every caller sets it).
    // Laying out and writing run off the calling thread. When writing fails
    // with images in the document, it is built once more without them.
    static QCoro::Task<QByteArray> generate(Customer customer, ServiceForm form,
                                            bool includeBrandAssets, QString localeTag,
                                            Organization organization);

    // The font pair (regular, bold) of every PDF (PdfAssetFonts).
    static QCoro::Task<std::pair<platform::pdf::PdfFont, platform::pdf::PdfFont>> fonts();

    // The logo or signature image (kind "logo" or "signature") from its
    // stored address, or nothing; never fails. A failure is written to the
    // debug output as "Service PDF <kind> failed: <reason>".
    static QCoro::Task<std::optional<platform::pdf::PdfImage>> image(QString address, QString kind);

    // The longest item description the materials table prints in full;
    // longer ones are summarised there and printed whole below it.
    static constexpr int kMaxDescriptionInTable = 360;

    // The trimmed text, shortened to kMaxDescriptionInTable characters as
    // PdfQuoteService::summary shortens.
    static QString summary(const QString& text);
};

}  // namespace dorvane::app
