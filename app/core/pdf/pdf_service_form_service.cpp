/*
 * Supplies the fonts, images and shortened item texts of the service-form PDF by handing each
 * request on to the shared PDF helpers.
 */
#include "app/core/pdf/pdf_service_form_service.h"

#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_image_loader.h"
#include "app/core/pdf/pdf_quote_service.h"

namespace dorvane::app {

QCoro::Task<std::pair<platform::pdf::PdfFont, platform::pdf::PdfFont>>
PdfServiceFormService::fonts() {
    const PdfFonts fonts = co_await PdfAssetFonts::load();
    co_return std::pair{fonts.regular, fonts.bold};
}

QCoro::Task<std::optional<platform::pdf::PdfImage>> PdfServiceFormService::image(QString address,
                                                                                 QString kind) {
    // A kind of "logo" makes the prefix "Service PDF logo failed: ".
    co_return co_await loadPdfImage(
        std::move(address), QStringLiteral("Service PDF ") + kind + QStringLiteral(" failed: "));
}

QString PdfServiceFormService::summary(const QString& text) {
    // Trimming comes first, so blanks at the ends use up none of the 360 characters.
    return PdfQuoteService::summary(text.trimmed(), kMaxDescriptionInTable);
}

}  // namespace dorvane::app
