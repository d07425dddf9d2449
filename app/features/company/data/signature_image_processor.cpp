#include "app/features/company/data/signature_image_processor.h"

#include <algorithm>
#include <optional>

#include "app/features/company/data/image_preparation.h"
#include "platform/async/background.h"
#include "platform/image/image_codec.h"

namespace dorvane::app {

namespace prep = image_preparation;

namespace {
constexpr int kMinSide = 24;
constexpr int kMaxLongSide = 1200;
constexpr int kCornerMaxSide = 18;
constexpr int kLightLuminance = 179;  // paper luminance at least
constexpr int kLightSpread = 54;      // paper channel spread at most
constexpr int kRampStart = 10;
constexpr int kRampSpan = 42;
constexpr int kInkAlpha = 23;  // ink is alpha of at least this
constexpr QSize kFitBox(1080, 440);
constexpr int kEnlargeBelowWidth = 540;
constexpr QSize kCanvas(1200, 520);
constexpr qint64 kPngLimit = 1843200;
constexpr double kShrinkFactor = 0.82;
constexpr int kShrinkMinWidth = 640;
}  // namespace

const SignatureImageException& SignatureImageException::unreadableImage() {
    static const SignatureImageException e(
        QStringLiteral("Bu görsel biçimi okunamadı. PNG veya JPG dosyası deneyin."));
    return e;
}

const SignatureImageException& SignatureImageException::resolutionTooLow() {
    static const SignatureImageException e(QStringLiteral("Görsel çözünürlüğü çok düşük."));
    return e;
}

const SignatureImageException& SignatureImageException::noInkFound() {
    static const SignatureImageException e(
        QStringLiteral("Kaşe veya imza algılanamadı. Daha net bir fotoğraf deneyin."));
    return e;
}

QCoro::Task<QByteArray> SignatureImageProcessor::prepare(QByteArray bytes) {
    // The work is a named value: g++ 12 destroys a capturing lambda made
    // inside an awaited expression twice.
    auto work = [bytes]() { return prepareSignatureImage(bytes); };
    co_return co_await platform::runInBackground(std::move(work));
}

namespace signature_image {

BackgroundColor cornerBackground(const QImage& image) {
    const prep::Rgb c =
        prep::averageCorners(image.convertToFormat(QImage::Format_ARGB32), kCornerMaxSide);
    return {c};
}

int inkAlpha(QRgb pixel, const BackgroundColor& bg) {
    const int distance = prep::channelDistance(pixel, bg);
    const int darkness =
        std::max(0, bg.luminance() - prep::luminance(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    const int k = prep::ramp(std::max(distance, darkness), kRampStart, kRampSpan);
    return prep::scaleAlpha(k, qAlpha(pixel));
}

QByteArray encodeForUpload(const QImage& image) {
    return prep::encodeWithinLimit(image, kPngLimit, kShrinkFactor, kShrinkMinWidth);
}

}  // namespace signature_image

QByteArray prepareSignatureImage(const QByteArray& bytes) {
    QImage image = prep::decodePickedImage(bytes);
    if (image.isNull())
        throw SignatureImageException::unreadableImage();
    if (image.width() < kMinSide || image.height() < kMinSide) {
        throw SignatureImageException::resolutionTooLow();
    }
    image = prep::limitLongSide(image, kMaxLongSide);

    const BackgroundColor bg = signature_image::cornerBackground(image);
    const bool light =
        bg.luminance() >= kLightLuminance && bg.maxChannel() - bg.minChannel() <= kLightSpread;

    // Background removal and the ink search in one pass.
    QImage inked(image.size(), QImage::Format_ARGB32);
    std::optional<prep::Box> ink;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(inked.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = light ? signature_image::inkAlpha(in[x], bg) : qAlpha(in[x]);
            out[x] = qRgba(qRed(in[x]), qGreen(in[x]), qBlue(in[x]), alpha);
            if (alpha >= kInkAlpha)
                prep::include(ink, x, y);
        }
    }
    if (!ink)
        throw SignatureImageException::noInkFound();

    const int margin =
        std::max(10, prep::roundHalfAway(0.055 * std::max(ink->width(), ink->height())));
    QImage crop = prep::cropWithMargin(inked, *ink, margin);

    // Reduced to the box when larger; enlarged only when narrow, so a wide
    // crop keeps its own pixels.
    const double scale =
        std::min(double(kFitBox.width()) / crop.width(), double(kFitBox.height()) / crop.height());
    if (scale < 1.0 || crop.width() < kEnlargeBelowWidth)
        crop = prep::scaleBy(crop, scale, true);
    return signature_image::encodeForUpload(platform::composeCentered(kCanvas, crop));
}

}  // namespace dorvane::app
