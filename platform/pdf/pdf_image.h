#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>

namespace dorvane::platform::pdf {

// An encoded image (PNG, JPEG, ...) for a document. Making one reads only the
// header; the pixels are decoded when the page is written, off the UI thread,
// and a PNG is embedded without loss. Copies share the data, and one image
// drawn on many pages is embedded once.
class PdfImage {
public:
    // Larger images are refused: a logo or signature never needs them and a
    // hostile file must not make the writer allocate gigabytes.
    static constexpr qint64 kMaxPixels = 40'000'000;

    // Throws std::runtime_error with the reason when the bytes are not an
    // image format the writer reads, or its size is missing or too large.
    static PdfImage fromEncoded(const QByteArray& bytes);

    QSize pixelSize() const { return m_data->size; }
    // JPEG sources may be stored as JPEG again; every other one losslessly.
    bool lossless() const { return m_data->lossless; }
    const QByteArray& bytes() const { return m_data->bytes; }

    // The pixels; throws PdfWriteError when the data cannot be decoded.
    QImage decode() const;
    const void* identity() const { return m_data.get(); }

private:
    struct Data {
        QByteArray bytes;
        QSize size;
        bool lossless = true;
    };
    explicit PdfImage(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

    std::shared_ptr<const Data> m_data;
};

}  // namespace dorvane::platform::pdf
