#pragma once

#include <qcorotask.h>
#include <QString>
#include <chrono>
#include <optional>

#include "platform/pdf/pdf_image.h"

namespace dorvane::app {

struct PdfImageFetchLimits {
    std::chrono::milliseconds bound{8000};  // the whole fetch, not one read
    qint64 maxBytes = 20 * 1024 * 1024;     // an image body or inline data
};

// Loads a logo or signature image for a PDF from its stored address: an
// inline "data:image..." address is decoded from its Base64 part; an http or
// https address is fetched (status 200 only, within the bound). No other
// kind of address is read. Never fails: on any failure the answer is no
// image, and one debug line is written: failurePrefix followed by the
// reason. An empty address is no image without a line.
QCoro::Task<std::optional<platform::pdf::PdfImage>> loadPdfImage(QString address,
                                                                 QString failurePrefix,
                                                                 PdfImageFetchLimits limits = {});

}  // namespace dorvane::app
