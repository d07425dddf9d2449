/*
 * Builds pictures in memory and reads them back. encodeImage runs Qt's image writer into a byte
 * array; the orientation helpers take that output and splice in a small TIFF block, wrapped as a
 * JPEG segment or a PNG chunk. pngChunk frames the PNG pieces and relies on big32 and crc32 for
 * byte order and checksum. decodePng and alphaBox go the other way, from bytes to pixels and from
 * pixels to a bounding box.
 */
#include "tests/support/image_fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

namespace dorvane::test {

namespace {

// The CRC-32 that PNG chunks carry, worked bit by bit, lowest bit first. 0u - (crc & 1u) is a
// mask: all ones when the low bit is set, so the polynomial is mixed in, and zero otherwise.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray big32(quint32 v) {
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// With empty data the chunk is still 12 bytes long.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    return big32(quint32(data.size())) + type + data + big32(crc32(type + data));
}

// A big-endian TIFF block whose first directory holds only the orientation.
QByteArray tiffWithOrientation(int orientation) {
    QByteArray t("MM\0\x2a", 4);
    t += big32(8);                         // first directory
    t += QByteArray("\0\x01", 2);          // one entry
    t += QByteArray("\x01\x12\0\x03", 4);  // tag 0x0112, type SHORT
    t += big32(1);                         // count
    // A SHORT sits at the front of its four-byte value field in big-endian order: orientation 6
    // gives 00 06 00 00.
    t += char(0) + QByteArray(1, char(orientation)) + QByteArray(2, '\0');
    t += big32(0);  // no next directory
    return t;
}

}  // namespace

QByteArray encodeImage(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QImage paperWithMarks(QSize size, QColor paper, const QList<Mark>& marks) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(paper);
    for (const Mark& mark : marks) {
        // bottom() and right() are the last row and column inside the rectangle, hence <=. Later
        // marks replace earlier ones, alpha included, with no blending.
        for (int y = mark.rect.top(); y <= mark.rect.bottom(); ++y) {
            for (int x = mark.rect.left(); x <= mark.rect.right(); ++x)
                image.setPixelColor(x, y, mark.color);
        }
    }
    return image;
}

QByteArray jpegWithExifOrientation(const QImage& stored, int orientation) {
    QByteArray jpeg = encodeImage(stored.convertToFormat(QImage::Format_RGB32), "jpeg", 95);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiffWithOrientation(orientation);
    QByteArray segment("\xff\xe1", 2);
    // The segment length counts its own two bytes but not the marker: 6 + 26 bytes of payload give
    // 34, written 00 22.
    segment += char((payload.size() + 2) >> 8);
    segment += char((payload.size() + 2) & 0xff);
    segment += payload;
    jpeg.insert(2, segment);  // right after the start-of-image marker
    return jpeg;
}

QByteArray pngWithExifOrientation(const QImage& stored, int orientation) {
    QByteArray png = encodeImage(stored, "png");
    // Signature (8) and the header chunk (25) come first; eXIf goes after them.
    png.insert(33, pngChunk("eXIf", tiffWithOrientation(orientation)));
    return png;
}

QByteArray pngDeclaringSize(quint32 width, quint32 height) {
    QByteArray header = big32(width) + big32(height);
    header += QByteArray("\x08\x06\0\0\0", 5);  // 8-bit RGBA, no interlace
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray::fromHex("789c030000000001")) +
           pngChunk("IEND", QByteArray());
}

QImage decodePng(const QByteArray& bytes) {
    QImage image;
    image.loadFromData(bytes, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::optional<QRect> alphaBox(const QImage& source, int minAlpha) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // The box starts inside out, so the first matching pixel sets all four edges and right stays
    // -1 when none matches. Pixels at (2, 5) and (4, 3) give a 3 by 3 box from (2, 3).
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) < minAlpha)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage noiseImage(QSize size, quint32 seed) {
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Whole 32-bit words are random, so alpha varies too; the same seed and size give the same
        // picture.
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate();
    }
    return image;
}

}  // namespace dorvane::test
