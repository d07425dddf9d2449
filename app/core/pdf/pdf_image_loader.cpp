/*
 * Reads an image address and decodes the bytes, both inside one try, so that a failed fetch and a
 * failed decoding alike end as a log line and no image.
 */
#include "app/core/pdf/pdf_image_loader.h"

#include <QDebug>

namespace dorvane::app {

QCoro::Task<std::optional<platform::pdf::PdfImage>> loadPdfImage(QString address,
                                                                 QString failurePrefix,
                                                                 PdfImageFetchLimits limits) {
    // An address of spaces alone counts as empty too.
    if (address.trimmed().isEmpty())
        co_return std::nullopt;
    QString failure;
    try {
        const QByteArray bytes = co_await readImageAddress(std::move(address), limits);
        co_return platform::pdf::PdfImage::fromEncoded(bytes);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    qDebug().noquote() << failurePrefix + failure;
    co_return std::nullopt;
}

}  // namespace dorvane::app
