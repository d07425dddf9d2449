#pragma once

#include <QColor>

namespace dorvane::app {

enum class Brightness { Light, Dark };

// The colour roles of the design system, derived from one seed colour by
// tonal palettes: each role is a tone (lightness L*) of the seed's hue at a
// chroma fitting that role, so light and dark schemes share one hue family.
struct ColorScheme {
    Brightness brightness = Brightness::Light;

    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor inverseSurface, onInverseSurface, inversePrimary;
    QColor shadow, scrim;

    static ColorScheme fromSeed(const QColor& seed, Brightness brightness);
};

// A hue and chroma (CIE LCh) whose tones can be asked for: tone 0 is black,
// 100 white; the chroma is reduced where the tone cannot carry it in sRGB.
class TonalPalette {
public:
    TonalPalette(double hue, double chroma) : m_hue(hue), m_chroma(chroma) {}
    static TonalPalette of(const QColor& color);

    QColor tone(double lightness) const;
    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }

private:
    double m_hue;
    double m_chroma;
};

// CIE L*a*b* of an sRGB colour, for tests and the palette.
struct Lab {
    double l = 0, a = 0, b = 0;
    double chroma() const;
    double hue() const;  // degrees, 0..360
};
Lab toLab(const QColor& color);

// Mixes `overlay` at `opacity` over `base` (both opaque results).
QColor blend(const QColor& base, const QColor& overlay, double opacity);
// The colour with an alpha of `opacity` (0..1).
QColor withOpacity(QColor color, double opacity);

}  // namespace dorvane::app
