#include "platform/pdf/pdf_widget.h"

#include <QPainter>
#include <algorithm>

#include "platform/pdf/pdf_image.h"

namespace dorvane::platform::pdf {

namespace {
// The writer's device works at 96 dots per inch and the painter is scaled so
// that one unit is one point. Qt adds absolute letter spacing in device
// pixels only at this resolution, so fonts are sized for it.
constexpr double kPointsPerDevicePixel = 72.0 / 96.0;
}  // namespace

Constraints Constraints::deflate(const EdgeInsets& insets) const {
    const double h = insets.horizontal();
    const double v = insets.vertical();
    return {std::max(0.0, minWidth - h), std::max(0.0, maxWidth - h), std::max(0.0, minHeight - v),
            std::max(0.0, maxHeight - v)};
}

double Constraints::constrainWidth(double width) const {
    return std::clamp(width, minWidth, std::max(minWidth, maxWidth));
}

double Constraints::constrainHeight(double height) const {
    return std::clamp(height, minHeight, std::max(minHeight, maxHeight));
}

LayoutContext::LayoutContext(QPaintDevice* device, PdfTheme theme)
    : m_device(device), m_theme(std::move(theme)) {}

LayoutContext::Entry& LayoutContext::entry(const TextStyle& style) {
    for (const std::unique_ptr<Entry>& known : m_entries)
        if (known->bold == style.bold && known->size == style.size &&
            known->letterSpacing == style.letterSpacing)
            return *known;
    const PdfFont& face = style.bold ? m_theme.bold : m_theme.regular;
    QFont font(face.family());
    font.setWeight(QFont::Weight(face.weight()));
    font.setStyle(QFont::StyleNormal);
    font.setPointSizeF(style.size * kPointsPerDevicePixel);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A character missing from the face prints as the face's own missing
    // glyph: no other font is ever pulled in. Latin text is set without
    // ligatures, so that "fi" is copied and searched in the document as the
    // two letters it is.
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline | QFont::PreferNoShaping));
    if (style.letterSpacing != 0.0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    m_entries.push_back(std::make_unique<Entry>(
        Entry{style.bold, style.size, style.letterSpacing, font, QFontMetricsF(font, m_device)}));
    return *m_entries.back();
}

const QFont& LayoutContext::font(const TextStyle& style) {
    return entry(style).font;
}

const QFontMetricsF& LayoutContext::metrics(const TextStyle& style) {
    return entry(style).metrics;
}

const QImage& PaintContext::decoded(const PdfImage& image) {
    auto it = m_images.find(image.identity());
    if (it == m_images.end())
        it = m_images.insert(image.identity(), image.decode());
    return *it;
}

const QSizeF& Widget::layout(LayoutContext& context, const Constraints& constraints) {
    const QSizeF wanted = performLayout(context, constraints);
    m_size = QSizeF(constraints.constrainWidth(wanted.width()),
                    constraints.constrainHeight(wanted.height()));
    return m_size;
}

std::pair<WidgetPtr, WidgetPtr> Widget::split(LayoutContext&, const SplitRoom&) const {
    return {nullptr, nullptr};
}

}  // namespace dorvane::platform::pdf
