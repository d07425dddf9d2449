/*
 * Decodes pictures from bytes into upright ARGB32 images, writes images as PNG and centres one
 * image on a transparent canvas. Decoding takes the format from the content, checks format and
 * size from the header, and only then reads pixels, scaled down if a box is given. For formats
 * other than JPEG the orientation is then looked up in the PNG or WebP chunks and applied by
 * turning or mirroring. Decoding and encoding report failure by a null image or an empty array.
 */
#include "platform/image/image_codec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <QtEndian>
#include <optional>

namespace dorvane::platform {

namespace {

// Raster formats only: vector and text formats (SVG, XPM) are programs more
// than pictures and have no place among photographed logos and signatures.
bool isAcceptedFormat(const QByteArray& format) {
    // The comparison is exact; content the reader does not recognise has an empty format and so
    // matches none.
    static const QByteArray accepted[] = {"png", "jpeg", "jpg", "webp", "gif", "bmp"};
    for (const QByteArray& f : accepted) {
        if (format == f)
            return true;
    }
    return false;
}

quint32 readBig32(const char* p) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(p));
}
quint32 readLittle32(const char* p) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(p));
}

// The orientation tag (0x0112) of IFD0 in a TIFF-structured EXIF block.
int orientationFromTiff(QByteArray tiff) {
    // Offsets in the block count from the TIFF header, so a leading Exif marker has to go first.
    // The length 6 is given because the marker ends in two null bytes.
    if (tiff.startsWith(QByteArray("Exif\0\0", 6)))
        tiff.remove(0, 6);
    if (tiff.size() < 8)
        return 1;
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM"))
        return 1;
    const uchar* d = reinterpret_cast<const uchar*>(tiff.constData());
    auto u16 = [&](qsizetype at) -> int {
        return little ? qFromLittleEndian<quint16>(d + at) : qFromBigEndian<quint16>(d + at);
    };
    auto u32 = [&](qsizetype at) -> quint32 {
        return little ? qFromLittleEndian<quint32>(d + at) : qFromBigEndian<quint32>(d + at);
    };
    if (u16(2) != 42)
        return 1;
    const quint32 ifd = u32(4);
    // The size is at least 8 here, so the subtraction cannot wrap, and the two bytes of the entry
    // count lie inside the block.
    if (ifd > quint32(tiff.size()) - 2)
        return 1;
    const int count = u16(ifd);
    for (int i = 0; i < count; ++i) {
        // Entries are 12 bytes each and follow the two-byte count: with the directory at 8, the
        // first starts at 10 and its value at 18.
        const qsizetype entry = qsizetype(ifd) + 2 + qsizetype(i) * 12;
        if (entry + 12 > tiff.size())
            return 1;
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3 /* SHORT */) {
            const int value = u16(entry + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

std::optional<QByteArray> pngExif(const QByteArray& bytes) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return std::nullopt;
    qsizetype at = signature.size();
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, 12 bytes besides
    // the data. An IHDR at 8 with 13 data bytes puts the next chunk at 33. The loop condition
    // keeps the subtraction below from going negative.
    while (at + 12 <= bytes.size()) {
        const quint32 length = readBig32(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (length > quint32(bytes.size() - at - 12))
            return std::nullopt;
        if (type == "eXIf")
            return bytes.mid(at + 8, length);
        if (type == "IDAT" || type == "IEND")
            return std::nullopt;  // eXIf comes before the data
        at += 12 + qsizetype(length);
    }
    return std::nullopt;
}

std::optional<QByteArray> webpExif(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WEBP") {
        return std::nullopt;
    }
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray type = bytes.mid(at, 4);
        const quint32 length = readLittle32(bytes.constData() + at + 4);
        if (length > quint32(bytes.size() - at - 8))
            return std::nullopt;
        if (type == "EXIF")
            return bytes.mid(at + 8, length);
        // The stored length leaves out the padding byte: a chunk of length 5 advances by 8 + 5 + 1
        // = 14.
        at += 8 + qsizetype(length) + (length & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace

qint64 defaultMaxDecodedPixels() {
    const qint64 limitMiB = QImageReader::allocationLimit();
    // No limit configured: keep Qt's default of 256 MiB rather than none.
    const qint64 bytes = (limitMiB > 0 ? limitMiB : 256) * 1024 * 1024;
    // Four bytes per pixel, as in ARGB32: 256 MiB allows 67,108,864 pixels.
    return bytes / 4;
}

// Bytes that are neither PNG nor WebP, or carry no EXIF block, give 1, which means no turning.
int exifOrientationOf(const QByteArray& bytes) {
    std::optional<QByteArray> exif = pngExif(bytes);
    if (!exif)
        exif = webpExif(bytes);
    return exif ? orientationFromTiff(*exif) : 1;
}

QImage applyExifOrientation(const QImage& image, int orientation) {
    // Orientation values: how the stored pixels must be turned for display.
    switch (orientation) {
        case 2:
            return image.mirrored(true, false);
        case 3:
            return image.transformed(QTransform().rotate(180));
        case 4:
            return image.mirrored(false, true);
        case 5:
            // A quarter turn clockwise and then a left-right mirror swaps rows and columns, taking
            // pixel (x, y) to (y, x). The order matters: mirroring first would give the result of
            // case 7.
            return image.transformed(QTransform().rotate(90)).mirrored(true, false);
        case 6:
            return image.transformed(QTransform().rotate(90));
        case 7:
            return image.transformed(QTransform().rotate(270)).mirrored(true, false);
        case 8:
            return image.transformed(QTransform().rotate(270));
        default:
            return image;
    }
}

QImage decodeImage(const QByteArray& bytes, qint64 maxPixels, QSize fitWithin) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (!isAcceptedFormat(format))
        return QImage();
    const QSize declared = reader.size();
    if (!declared.isValid())
        return QImage();
    QSize target = declared;
    if (fitWithin.isValid() &&
        (declared.width() > fitWithin.width() || declared.height() > fitWithin.height())) {
        // Keeps the proportions: 4000 x 3000 in an 800 x 800 box becomes 800 x 600. A very thin
        // picture could round to zero, as 10000 x 1 does in 100 x 100, so each side is at least 1.
        target = declared.scaled(fitWithin, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    }
    // Widened to 64 bits before multiplying, so that large sides cannot overflow int.
    if (qint64(target.width()) * target.height() > maxPixels)
        return QImage();
    if (target != declared)
        reader.setScaledSize(target);
    // Qt reads the JPEG orientation itself; PNG and WebP are read here.
    const bool qtOrients = format == "jpeg" || format == "jpg";
    // Exactly one side may apply the orientation; if both did, a picture stored at a quarter turn
    // would end up turned twice.
    reader.setAutoTransform(qtOrients);
    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    if (!qtOrients)
        image = applyExifOrientation(image, exifOrientationOf(bytes));
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32)))
        return QByteArray();
    return bytes;
}

QImage composeCentered(QSize canvasSize, const QImage& image) {
    QImage canvas(canvasSize, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the canvas is converted.
        QPainter painter(&canvas);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // An image larger than the canvas gets a negative offset and is cropped on both sides: 60
        // x 70 on 100 x 50 is drawn at (20, -10).
        painter.drawImage(QPoint((canvasSize.width() - image.width()) / 2,
                                 (canvasSize.height() - image.height()) / 2),
                          image);
    }
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace dorvane::platform
