#pragma once

#include <QImage>
#include <QSize>

namespace dorvane::platform {

enum class ResampleFilter {
    Linear,  // triangle filter: bilinear when enlarging
    Cubic,   // Keys cubic convolution (a = -0.5), sharper than linear
};

// Resizes `image` to exactly `size` (each side at least 1) and returns a
// Format_ARGB32 image. Qt's own smooth scaling is bilinear only and works on
// premultiplied colour, which loses the colour kept under transparent pixels;
// this resampler keeps it:
// - colour is weighted by alpha, so transparent neighbours do not bleed into
//   the edges of what is visible;
// - where every contributing pixel is transparent, the colour stored there is
//   interpolated as is (image preparation reads it back as background);
// - when reducing, the filter widens with the reduction so that every source
//   pixel contributes (no aliasing of fine lines such as pen strokes).
// A null image or an empty size gives a null image.
QImage resizeImage(const QImage& image, QSize size, ResampleFilter filter);

}  // namespace dorvane::platform
