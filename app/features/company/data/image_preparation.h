#pragma once

// Steps shared by the logo and the stamp/signature preparation. They run on
// a background worker: nothing here touches the UI or shared state.

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace dorvane::app::image_preparation {

// Nearest integer, halves away from zero.
int roundHalfAway(double value);

// Perceived brightness: (299 r + 587 g + 114 b) / 1000, truncated.
int luminance(int red, int green, int blue);

// An RGB colour with the derived values both preparations compare against.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    int luminance() const;
    int minChannel() const;
    int maxChannel() const;
};

// The average colour of four squares in the corners; their side is
// min(width, height) / 12, limited to 2 .. maxSide (and to the image).
Rgb averageCorners(const QImage& image, int maxSide);

// The largest of a pixel's three channel differences to `colour`.
inline int channelDistance(QRgb pixel, const Rgb& colour) {
    return std::max({std::abs(qRed(pixel) - colour.red), std::abs(qGreen(pixel) - colour.green),
                     std::abs(qBlue(pixel) - colour.blue)});
}

// round((distance - start) * 255 / span), limited to 0 .. 255.
int ramp(int distance, int start, int span);

// Alpha `alpha` scaled by `factor` (0 .. 255): round(factor * alpha / 255).
int scaleAlpha(int factor, int alpha);

// The picked bytes as an upright image, or a null image when they are no
// readable picture. A photo with more pixels than Qt's allocation limit
// admits is decoded scaled down (to fit kLargePhotoSide on both sides, and
// the limit) instead of being refused; smaller pictures are decoded whole.
inline constexpr int kLargePhotoSide = 4000;
QImage decodePickedImage(const QByteArray& bytes);

// A very large picture reduced so its longer side is `longSide` (linear).
QImage limitLongSide(const QImage& image, int longSide);

// An inclusive pixel box.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }

    bool operator==(const Box&) const = default;
};

// Widens `box` (none yet: made) to take in the pixel at (x, y). Pixels are
// taken in row order, so the first one found gives the top.
inline void include(std::optional<Box>& box, int x, int y) {
    if (!box) {
        box = Box{x, y, x, y};
        return;
    }
    box->left = std::min(box->left, x);
    box->right = std::max(box->right, x);
    box->bottom = y;
}

// The image cut to `box` widened by `margin` on every side, within the image.
QImage cropWithMargin(const QImage& image, const Box& box, int margin);

// The image resized to round(width * scale) by round(height * scale), each
// at least 1.
QImage scaleBy(const QImage& image, double scale, bool cubic);

// PNG bytes; while they exceed `limit` bytes and the image is wider than
// `minWidth`, the image shrinks by `factor` (linear) and is encoded again.
QByteArray encodeWithinLimit(QImage image, qint64 limit, double factor, int minWidth);

}  // namespace dorvane::app::image_preparation
