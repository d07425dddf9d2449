#pragma once

// Image files made inside tests: no binary fixtures in the tree, every byte
// of every picture is made here on purpose.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

namespace dorvane::test {

QByteArray encodeImage(const QImage& image, const char* format, int quality = -1);

// A sheet of `paper` with filled rectangles of the given colours on it.
struct Mark {
    QRect rect;
    QColor color;
};
QImage paperWithMarks(QSize size, QColor paper, const QList<Mark>& marks = {});

// JPEG bytes with an EXIF block recording `orientation` (1 to 8).
QByteArray jpegWithExifOrientation(const QImage& stored, int orientation);
// PNG bytes with an eXIf chunk recording `orientation`.
QByteArray pngWithExifOrientation(const QImage& stored, int orientation);
// A PNG whose header declares `width` x `height`, with no pixels behind it.
QByteArray pngDeclaringSize(quint32 width, quint32 height);

QImage decodePng(const QByteArray& bytes);
// The smallest rectangle holding every pixel with alpha of at least
// `minAlpha`; nothing when there is none.
std::optional<QRect> alphaBox(const QImage& image, int minAlpha);
// Random pixels (fixed seed): about as incompressible as a PNG gets.
QImage noiseImage(QSize size, quint32 seed = 7);

}  // namespace dorvane::test
