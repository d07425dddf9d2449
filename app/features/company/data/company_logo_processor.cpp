/*
 * Turns picked image bytes into a PNG logo centred on a fixed canvas. `prepare` runs the whole
 * pipeline on a background worker, and `prepareCompanyLogo` takes the steps in order: decode, size
 * check, reduction, background removal, crop, fit and encode. Background removal must come before
 * the crop, because the content box is found from alpha alone.
 */
#include "app/features/company/data/company_logo_processor.h"

#include <algorithm>

#include "app/features/company/data/image_preparation.h"
#include "platform/async/background.h"
#include "platform/image/image_codec.h"

namespace dorvane::app {

namespace prep = image_preparation;

namespace {
constexpr int kMinSide = 32;
constexpr int kMaxLongSide = 1000;
constexpr int kCornerMaxSide = 20;
constexpr int kNearWhiteLuminance = 232;  // background luminance must be above
constexpr int kNearWhiteSpread = 22;      // channel spread must be below
constexpr int kRampStart = 7;
constexpr int kRampSpan = 38;
constexpr int kContentAlpha = 20;  // content is alpha above this
// Centred on the canvas below, a logo filling this box keeps 60 px free left and right and 40 px
// above and below.
constexpr QSize kFitBox(1080, 520);
constexpr QSize kCanvas(1200, 600);
// 560 KiB, below the repository's 700 KiB inline limit, so a PNG within it also passes the inline
// fallback of `uploadLogo`.
constexpr qint64 kPngLimit = 573440;
constexpr double kShrinkFactor = 0.84;
constexpr int kShrinkMinWidth = 480;
}  // namespace

// Built on first use, which C++ makes thread-safe; `throw` copies it, so the shared instance stays
// unchanged.
const CompanyLogoException& CompanyLogoException::unreadableImage() {
    static const CompanyLogoException e(
        QStringLiteral("Bu görsel biçimi okunamadı. PNG, JPG veya WebP dosyası deneyin."));
    return e;
}

const CompanyLogoException& CompanyLogoException::resolutionTooLow() {
    static const CompanyLogoException e(QStringLiteral("Logo çözünürlüğü çok düşük."));
    return e;
}

QCoro::Task<QByteArray> CompanyLogoProcessor::prepare(QByteArray bytes) {
    // The work is a named value: g++ 12 destroys a capturing lambda made
    // inside an awaited expression twice.
    auto work = [bytes]() { return prepareCompanyLogo(bytes); };
    co_return co_await platform::runInBackground(std::move(work));
}

namespace company_logo {

LogoColor cornerBackground(const QImage& image) {
    const prep::Rgb c =
        prep::averageCorners(image.convertToFormat(QImage::Format_ARGB32), kCornerMaxSide);
    return {c};
}

QImage normalizeBackground(const QImage& source) {
    // The `QRgb` casts below need this 32-bit, unpremultiplied layout.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const LogoColor bg = cornerBackground(image);
    // Both tests must pass: corners averaging (255, 250, 225) are bright, but their spread of 30
    // keeps the background.
    const bool nearWhite = bg.luminance() > kNearWhiteLuminance &&
                           bg.maxChannel() - bg.minChannel() < kNearWhiteSpread;
    if (!nearWhite)
        return image;
    QImage out(image.size(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int k = prep::ramp(prep::channelDistance(in[x], bg), kRampStart, kRampSpan);
            // Only alpha changes; the colour is copied, so soft edges keep their own tint.
            line[x] =
                qRgba(qRed(in[x]), qGreen(in[x]), qBlue(in[x]), prep::scaleAlpha(k, qAlpha(in[x])));
        }
    }
    return out;
}

std::optional<LogoBounds> contentBounds(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    std::optional<LogoBounds> box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > kContentAlpha)
                prep::include(box, x, y);
        }
    }
    return box;
}

QByteArray encodeLogo(const QImage& image) {
    return prep::encodeWithinLimit(image, kPngLimit, kShrinkFactor, kShrinkMinWidth);
}

}  // namespace company_logo

QByteArray prepareCompanyLogo(const QByteArray& bytes) {
    using namespace company_logo;
    QImage image = prep::decodePickedImage(bytes);
    if (image.isNull())
        throw CompanyLogoException::unreadableImage();
    // Checked on the picked size, before the reduction: 2000x40 passes although it is then
    // reduced.
    if (image.width() < kMinSide || image.height() < kMinSide) {
        throw CompanyLogoException::resolutionTooLow();
    }
    image = prep::limitLongSide(image, kMaxLongSide);
    image = normalizeBackground(image);

    // With no pixel above the alpha threshold, as in a blank white image, the whole picture is the
    // box; its edges are inclusive, hence the -1.
    const LogoBounds box =
        contentBounds(image).value_or(LogoBounds{0, 0, image.width() - 1, image.height() - 1});
    // A 1000 px box gets 35 px; a 200 px one would get 7, so the minimum of 8 applies.
    const int margin =
        std::max(8, prep::roundHalfAway(0.035 * std::max(box.width(), box.height())));
    const QImage crop = prep::cropWithMargin(image, box, margin);

    // Always fitted: small logos are enlarged as well as large ones reduced.
    const double scale =
        std::min(double(kFitBox.width()) / crop.width(), double(kFitBox.height()) / crop.height());
    // The smaller ratio keeps both sides inside: a 200x100 crop gives min(5.4, 5.2) = 5.2, so
    // 1040x520.
    const QImage fitted = prep::scaleBy(crop, scale, false);
    return encodeLogo(platform::composeCentered(kCanvas, fitted));
}

}  // namespace dorvane::app
