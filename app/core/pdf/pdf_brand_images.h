#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "app/core/domain/organization.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_image.h"

namespace dorvane::app {

// The organisation's logo and stamp or signature for one document, each
// present or absent.
struct PdfBrandImages {
    std::optional<platform::pdf::PdfImage> logo;
    std::optional<platform::pdf::PdfImage> signature;

    bool any() const { return logo || signature; }
};

using PdfImageLoader = std::function<QCoro::Task<std::optional<platform::pdf::PdfImage>>(
    QString address, QString kind)>;

// Starts the logo ("logo") and signature ("signature") loads at the same
// time and waits for both.
QCoro::Task<PdfBrandImages> loadBrandImages(Organization organization, PdfImageLoader loader);

// Writes the laid-out document. When writing it out fails while brand images
// were part of it, writes one debug line (retryLogPrefix and the error) and
// answers nothing: the builder then runs once more without images. Any other
// failure, and a write failure of a document without images, reaches the
// caller as it is.
QCoro::Task<std::optional<QByteArray>> saveOrRetryWithoutImages(platform::pdf::PdfDocument document,
                                                                bool includeBrandAssets,
                                                                bool imagesObtained,
                                                                QString retryLogPrefix);

}  // namespace dorvane::app
