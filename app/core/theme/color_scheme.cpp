/*
 * Turns one seed colour into a full set of light or dark interface colours by working in CIE Lab.
 * The seed goes from sRGB through linear light and XYZ to Lab, where its hue and chroma are kept
 * as a palette and its lightness is dropped. Each role then asks a palette for a tone, which
 * travels the same path backwards and gives up chroma until sRGB can show it. Both directions must
 * share one white point and matching matrices and thresholds, or greys pick up a tint.
 */
#include "app/core/theme/color_scheme.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dorvane::app {

namespace {

// D65 white point.
constexpr double kWhiteX = 95.047;
constexpr double kWhiteY = 100.0;
constexpr double kWhiteZ = 108.883;

// Undoes the sRGB transfer curve for a channel in 0..1, so 0.5 becomes about 0.214. The XYZ
// matrices hold only for such linear values.
double toLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double fromLinear(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// Near black a straight line replaces the cube root. At t = 0 it yields 16/116, which makes L* =
// 116 * 16/116 - 16 = 0.
double labF(double t) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

double labInvF(double f) {
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    const double cube = f * f * f;
    return cube > e ? cube : (116.0 * f - 16.0) / k;
}

struct LinearRgb {
    double r, g, b;
    bool inGamut() const {
        // Allows for rounding noise, so that a channel landing a hair outside 0..1 does not reject
        // a displayable colour.
        constexpr double eps = 1e-9;
        return r >= -eps && r <= 1 + eps && g >= -eps && g <= 1 + eps && b >= -eps && b <= 1 + eps;
    }
};

// Inverse of toLab, but unclamped: a channel outside 0..1 is how tone() learns that sRGB cannot
// show the colour.
LinearRgb labToLinear(double l, double a, double b) {
    const double fy = (l + 16.0) / 116.0;
    const double fx = fy + a / 500.0;
    const double fz = fy - b / 200.0;
    const double x = labInvF(fx) * kWhiteX / 100.0;
    const double y = labInvF(fy) * kWhiteY / 100.0;
    const double z = labInvF(fz) * kWhiteZ / 100.0;
    return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
            -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
            0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

QColor toColor(const LinearRgb& rgb) {
    auto channel = [](double linear) {
        return std::clamp(
            static_cast<int>(std::lround(fromLinear(std::clamp(linear, 0.0, 1.0)) * 255.0)), 0,
            255);
    };
    return QColor(channel(rgb.r), channel(rgb.g), channel(rgb.b));
}

}  // namespace

double Lab::chroma() const {
    return std::hypot(a, b);
}

double Lab::hue() const {
    double h = std::atan2(b, a) * 180.0 / std::numbers::pi;
    return h < 0 ? h + 360.0 : h;
}

Lab toLab(const QColor& color) {
    const double r = toLinear(color.redF());
    const double g = toLinear(color.greenF());
    const double b = toLinear(color.blueF());
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) * 100.0;
    const double y = (0.2126729 * r + 0.7151522 * g + 0.0721750 * b) * 100.0;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) * 100.0;
    const double fx = labF(x / kWhiteX);
    const double fy = labF(y / kWhiteY);
    const double fz = labF(z / kWhiteZ);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// The colour's own lightness is discarded, so no tone is bound to equal the colour passed in.
TonalPalette TonalPalette::of(const QColor& color) {
    const Lab lab = toLab(color);
    return TonalPalette(lab.hue(), lab.chroma());
}

QColor TonalPalette::tone(double lightness) const {
    if (lightness <= 0)
        return QColor(0, 0, 0);
    if (lightness >= 100)
        return QColor(255, 255, 255);
    const double radians = m_hue * std::numbers::pi / 180.0;
    auto at = [&](double chroma) {
        return labToLinear(lightness, chroma * std::cos(radians), chroma * std::sin(radians));
    };
    // Grey of this lightness, the result if no tried chroma fits.
    LinearRgb best = at(0);
    if (at(m_chroma).inGamut())
        return toColor(at(m_chroma));
    // The largest chroma up to the wanted one that this tone can show.
    double low = 0, high = m_chroma;
    // low stays a chroma that fits and high one that does not, so each pass halves the gap; from
    // 48, thirty passes leave less than 0.0000001.
    for (int i = 0; i < 30; ++i) {
        const double mid = (low + high) / 2;
        const LinearRgb candidate = at(mid);
        if (candidate.inGamut()) {
            low = mid;
            best = candidate;
        } else {
            high = mid;
        }
    }
    return toColor(best);
}

ColorScheme ColorScheme::fromSeed(const QColor& seed, Brightness brightness) {
    const TonalPalette source = TonalPalette::of(seed);
    // A pale seed is lifted to chroma 48 so that the accent stays colourful; a stronger one keeps
    // its own.
    const TonalPalette a1(source.hue(), std::max(48.0, source.chroma()));
    const TonalPalette a2(source.hue(), 16.0);
    // The hue wraps round the circle: 330 + 60 = 390 becomes 30.
    const TonalPalette a3(std::fmod(source.hue() + 60.0, 360.0), 24.0);
    const TonalPalette n1(source.hue(), 4.0);
    const TonalPalette n2(source.hue(), 8.0);
    // Independent of the seed, so error colours differ only between light and dark.
    const TonalPalette e(25.0, 84.0);

    ColorScheme s;
    s.brightness = brightness;
    const bool light = brightness == Brightness::Light;
    auto pick = [light](const TonalPalette& p, double lightTone, double darkTone) {
        return p.tone(light ? lightTone : darkTone);
    };
    // In the accent groups a text tone stays at least 60 from its background, such as 100 on 40 in
    // light and 20 on 80 in dark. Moving one tone means checking its partner.
    s.primary = pick(a1, 40, 80);
    s.onPrimary = pick(a1, 100, 20);
    s.primaryContainer = pick(a1, 90, 30);
    s.onPrimaryContainer = pick(a1, 10, 90);
    s.secondary = pick(a2, 40, 80);
    s.onSecondary = pick(a2, 100, 20);
    s.secondaryContainer = pick(a2, 90, 30);
    s.onSecondaryContainer = pick(a2, 10, 90);
    s.tertiary = pick(a3, 40, 80);
    s.onTertiary = pick(a3, 100, 20);
    s.tertiaryContainer = pick(a3, 90, 30);
    s.onTertiaryContainer = pick(a3, 10, 90);
    s.error = pick(e, 40, 80);
    s.onError = pick(e, 100, 20);
    s.errorContainer = pick(e, 90, 30);
    s.onErrorContainer = pick(e, 10, 90);
    s.surface = pick(n1, 98, 6);
    s.onSurface = pick(n1, 10, 90);
    s.onSurfaceVariant = pick(n2, 30, 80);
    s.surfaceContainerLowest = pick(n1, 100, 4);
    s.surfaceContainerLow = pick(n1, 96, 10);
    s.surfaceContainer = pick(n1, 94, 12);
    s.surfaceContainerHigh = pick(n1, 92, 17);
    s.surfaceContainerHighest = pick(n1, 90, 22);
    s.outline = pick(n2, 50, 60);
    s.outlineVariant = pick(n2, 80, 30);
    s.inverseSurface = pick(n1, 20, 90);
    s.onInverseSurface = pick(n1, 95, 20);
    s.inversePrimary = pick(a1, 80, 40);
    s.shadow = QColor(0, 0, 0);
    s.scrim = QColor(0, 0, 0);
    return s;
}

QColor blend(const QColor& base, const QColor& overlay, double opacity) {
    const double o = std::clamp(opacity, 0.0, 1.0);
    // Rounds to the nearest step: 255 over 0 at 0.12 gives 30.6, stored as 31. The alpha of both
    // inputs is ignored.
    auto mix = [o](int b, int t) { return static_cast<int>(std::lround(b + (t - b) * o)); };
    return QColor(mix(base.red(), overlay.red()), mix(base.green(), overlay.green()),
                  mix(base.blue(), overlay.blue()));
}

QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

}  // namespace dorvane::app
