/*
 * Fetches the two brand images side by side, and writes a finished document in such a way that a
 * failed write can be answered by a second attempt without images.
 */
#include "app/core/pdf/pdf_brand_images.h"

#include "platform/pdf/pdf_errors.h"

namespace dorvane::app {

QCoro::Task<PdfBrandImages> loadBrandImages(Organization organization, PdfImageLoader loader) {
    // Tasks run as soon as they are made: both fetches are under way before
    // the first is awaited.
    auto logo = loader(organization.logoUrl, QStringLiteral("logo"));
    // Starting this load only after awaiting the logo would make the two waits add up.
    auto signature = loader(organization.signatureUrl, QStringLiteral("signature"));
    PdfBrandImages images;
    images.logo = co_await std::move(logo);
    images.signature = co_await std::move(signature);
    co_return images;
}

QCoro::Task<std::optional<QByteArray>> saveOrRetryWithoutImages(platform::pdf::PdfDocument document,
                                                                bool includeBrandAssets,
                                                                bool imagesObtained,
                                                                QString retryLogPrefix) {
    QString failure;
    try {
        co_return co_await document.save();
    } catch (const platform::pdf::PdfWriteError& error) {
        // Without images a second attempt would draw the same document again, so the error goes on
        // to the caller.
        if (!includeBrandAssets || !imagesObtained)
            throw;
        failure = QString::fromUtf8(error.what());
    }
    qDebug().noquote() << retryLogPrefix + failure;
    co_return std::nullopt;
}

}  // namespace dorvane::app
