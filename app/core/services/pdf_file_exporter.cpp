/*
 * Sends finished PDF bytes out through the platform messenger, along one of two paths. The class
 * methods are a thin front over the free functions: export turns a negative answer into an
 * exception, while sharing packs the bytes and texts into one request and waits for the call to
 * end.
 */
#include "app/core/services/pdf_file_exporter.h"

#include "app/core/errors/app_errors.h"
#include "platform/channels/channel_client.h"
#include "platform/printing/pdf_hand_off.h"
#include "platform/share/share_sheet.h"

namespace dorvane::app {

QCoro::Task<void> PdfFileExporter::exportPdf(QByteArray pdfBytes, QString fileName) {
    const bool handled = co_await exportPdfFile(std::move(pdfBytes), std::move(fileName));
    // Raised as an error so that a caller that merely awaits cannot mistake a refusal for success.
    if (!handled)
        throw StateError(QStringLiteral("PDF export was not handled by the platform."));
}

QCoro::Task<void> PdfFileExporter::share(QByteArray pdfBytes, QString fileName, QRectF origin,
                                         QString subject, QString text, QString title) {
    co_await sharePdfFile(std::move(pdfBytes), std::move(fileName), origin, std::move(subject),
                          std::move(text), std::move(title));
}

QCoro::Task<bool> exportPdfFile(QByteArray pdfBytes, QString fileName) {
    co_return co_await platform::handOffPdf(platform::defaultMessenger(), std::move(pdfBytes),
                                            std::move(fileName));
}

QCoro::Task<void> sharePdfFile(QByteArray pdfBytes, QString fileName, QRectF origin,
                               QString subject, QString text, QString title) {
    platform::ShareRequest request;
    // The MIME type is declared here, not derived from the bytes or the name.
    request.files.append(
        {std::move(fileName), std::move(pdfBytes), QStringLiteral("application/pdf")});
    request.subject = std::move(subject);
    request.text = std::move(text);
    request.title = std::move(title);
    request.origin = origin;
    co_await platform::shareFiles(platform::defaultMessenger(), std::move(request));
}

}  // namespace dorvane::app
