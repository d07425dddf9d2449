#pragma once

#include <QString>
#include <stdexcept>

namespace dorvane::platform::pdf {

// Laying out the pages failed: a block that cannot be split is taller than a
// page, or a page frame leaves no room for content.
class PdfLayoutError : public std::runtime_error {
public:
    explicit PdfLayoutError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Writing the laid-out pages failed: the output device refused, or an image's
// pixel data could not be decoded when it came to drawing it.
class PdfWriteError : public std::runtime_error {
public:
    explicit PdfWriteError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

}  // namespace dorvane::platform::pdf
