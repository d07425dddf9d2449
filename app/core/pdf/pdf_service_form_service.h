#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcorotask.h>
#include <utility>

#include "platform/pdf/pdf_font.h"
#include "platform/pdf/pdf_image.h"

namespace dorvane::app {

// Builds the service-form PDF in its one design. Stateless.
class PdfServiceFormService {
public:
    // The font pair (regular, bold) of every PDF (PdfAssetFonts).
    static QCoro::Task<std::pair<platform::pdf::PdfFont, platform::pdf::PdfFont>> fonts();

    // The logo or signature image (kind "logo" or "signature") from its
    // stored address, or nothing; never fails. A failure is written to the
    // debug output as "Service PDF <kind> failed: <reason>".
    static QCoro::Task<std::optional<platform::pdf::PdfImage>> image(QString address, QString kind);

    // The trimmed text, shortened to 360 characters as
    // PdfQuoteService::summary shortens.
    static QString summary(const QString& text);
};

}  // namespace dorvane::app
