#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace dorvane::platform {

// The largest pixel count decodeImage accepts by default: what Qt's image
// allocation limit admits at four bytes per pixel. Checked against the size
// the file declares, before any pixel is decoded.
qint64 defaultMaxDecodedPixels();

// Decodes PNG, JPEG, WebP, GIF or BMP bytes, recognised from their content
// (not from a name), turns the image upright by the orientation its EXIF
// data records (JPEG, PNG eXIf, WebP EXIF), and returns it as Format_ARGB32
// with the colour under transparent pixels kept. Returns a null image for
// anything else: bytes that are no such image, a damaged file, or a file that
// declares more than `maxPixels` pixels.
//
// With a valid `fitWithin`, an image larger than that box (in its stored
// orientation) is decoded scaled down to fit inside it, aspect kept, and
// `maxPixels` applies to the scaled size: a JPEG decoder scales while it
// decodes, so a large photo never needs its full size in memory. Formats
// that cannot do that are decoded whole first, within Qt's allocation
// limit, and fail beyond it.
QImage decodeImage(const QByteArray& bytes, qint64 maxPixels = defaultMaxDecodedPixels(),
                   QSize fitWithin = QSize());

// The EXIF orientation (1 to 8) that PNG or WebP bytes record, 1 when none.
int exifOrientationOf(const QByteArray& bytes);

// `image` turned upright for an EXIF orientation value (1 to 8).
QImage applyExifOrientation(const QImage& image, int orientation);

// PNG bytes of the image (8 bits per channel, alpha kept).
QByteArray encodePng(const QImage& image);

// A fully transparent canvas of `canvasSize` with `image` drawn centred on it
// (offsets rounded down) with alpha blending; Format_ARGB32.
QImage composeCentered(QSize canvasSize, const QImage& image);

}  // namespace dorvane::platform
