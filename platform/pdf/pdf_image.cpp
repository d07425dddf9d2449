/*
 * Checks encoded image bytes by their header alone and keeps them, still encoded, in a shared
 * block; decode() later opens the same bytes again to get the pixels.
 */
#include "platform/pdf/pdf_image.h"

#include <QBuffer>
#include <QImageReader>

#include "platform/pdf/pdf_errors.h"

namespace dorvane::platform::pdf {

PdfImage PdfImage::fromEncoded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (bytes.isEmpty() || !reader.canRead())
        throw std::runtime_error("The data is not an image in a format that can be read.");
    const QByteArray format = reader.format().toLower();
    QSize size = reader.size();
    if (!size.isValid())
        throw std::runtime_error("The image has no readable size.");
    // Multiplied in 64 bits, since int sides of 65536 x 65536 would overflow. 8000 x 5000 is
    // exactly 40,000,000 and still passes.
    if (qint64(size.width()) * size.height() > kMaxPixels)
        throw std::runtime_error("The image is too large.");
    auto data = std::make_shared<Data>();
    data->bytes = bytes;
    data->size = size;
    data->lossless = format != "jpeg" && format != "jpg";
    return PdfImage(std::move(data));
}

QImage PdfImage::decode() const {
    QBuffer buffer;
    buffer.setData(m_data->bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so a picture turned by 90 degrees comes out with
    // its sides swapped against pixelSize().
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw PdfWriteError(QStringLiteral("The image data cannot be drawn: ") +
                            reader.errorString());
    return image;
}

}  // namespace dorvane::platform::pdf
