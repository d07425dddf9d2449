#pragma once

#include <qcorotask.h>
#include <QString>
#include <chrono>
#include <optional>

#include "app/core/data/image_address_reader.h"
#include "platform/pdf/pdf_image.h"

namespace dorvane::app {

using PdfImageFetchLimits = ImageFetchLimits;

// Loads a logo or signature image for a PDF from its stored address, read as
// readImageAddress reads it (inline data, the program's own storage, or the
// web). Never fails: on any failure the answer is no image, and one debug
// line is written: failurePrefix followed by the reason. An empty address is
// no image without a line.
QCoro::Task<std::optional<platform::pdf::PdfImage>> loadPdfImage(QString address,
                                                                 QString failurePrefix,
                                                                 PdfImageFetchLimits limits = {});

}  // namespace dorvane::app
