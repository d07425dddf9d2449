#include "app/features/company/data/image_preparation.h"

#include <algorithm>
#include <cmath>

#include "platform/image/image_codec.h"
#include "platform/image/image_resample.h"

namespace dorvane::app::image_preparation {

int roundHalfAway(double value) {
    return int(std::lround(value));
}

int luminance(int red, int green, int blue) {
    return (299 * red + 587 * green + 114 * blue) / 1000;
}

int Rgb::luminance() const {
    return image_preparation::luminance(red, green, blue);
}
int Rgb::minChannel() const {
    return std::min({red, green, blue});
}
int Rgb::maxChannel() const {
    return std::max({red, green, blue});
}

Rgb averageCorners(const QImage& image, int maxSide) {
    const int w = image.width();
    const int h = image.height();
    const int side = std::min(std::clamp(std::min(w, h) / 12, 2, maxSide), std::min(w, h));
    if (side <= 0)
        return {};
    const QPoint origins[] = {{0, 0}, {w - side, 0}, {0, h - side}, {w - side, h - side}};
    qint64 red = 0, green = 0, blue = 0, count = 0;
    for (const QPoint& origin : origins) {
        for (int y = origin.y(); y < origin.y() + side; ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = origin.x(); x < origin.x() + side; ++x) {
                red += qRed(line[x]);
                green += qGreen(line[x]);
                blue += qBlue(line[x]);
                ++count;
            }
        }
    }
    return {int(red / count), int(green / count), int(blue / count)};
}

int ramp(int distance, int start, int span) {
    return std::clamp(roundHalfAway((distance - start) * 255.0 / span), 0, 255);
}

int scaleAlpha(int factor, int alpha) {
    return roundHalfAway(factor * alpha / 255.0);
}

QImage decodePickedImage(const QByteArray& bytes) {
    QImage image = platform::decodeImage(bytes);
    if (image.isNull()) {
        // Too many pixels to hold whole (or not a picture at all, which
        // fails here again).
        const qint64 maxPixels = platform::defaultMaxDecodedPixels();
        // A square box whose pixels are within the bound, at most the large
        // photo's side.
        const int side =
            int(std::min<qint64>(kLargePhotoSide, qint64(std::sqrt(double(maxPixels)))));
        image = platform::decodeImage(bytes, maxPixels, QSize(side, side));
    }
    return image;
}

QImage limitLongSide(const QImage& image, int longSide) {
    const int longer = std::max(image.width(), image.height());
    if (longer <= longSide)
        return image;
    return scaleBy(image, double(longSide) / longer, false);
}

QImage cropWithMargin(const QImage& image, const Box& box, int margin) {
    const int left = std::max(0, box.left - margin);
    const int top = std::max(0, box.top - margin);
    const int right = std::min(image.width() - 1, box.right + margin);
    const int bottom = std::min(image.height() - 1, box.bottom + margin);
    return image.copy(left, top, right - left + 1, bottom - top + 1);
}

QImage scaleBy(const QImage& image, double scale, bool cubic) {
    const QSize size(std::max(1, roundHalfAway(image.width() * scale)),
                     std::max(1, roundHalfAway(image.height() * scale)));
    return platform::resizeImage(
        image, size, cubic ? platform::ResampleFilter::Cubic : platform::ResampleFilter::Linear);
}

QByteArray encodeWithinLimit(QImage image, qint64 limit, double factor, int minWidth) {
    QByteArray png = platform::encodePng(image);
    while (png.size() > limit && image.width() > minWidth) {
        image = scaleBy(image, factor, false);
        png = platform::encodePng(image);
    }
    return png;
}

}  // namespace dorvane::app::image_preparation
