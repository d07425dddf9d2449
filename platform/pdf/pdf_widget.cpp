/*
 * Holds what the widgets share: constraint arithmetic, text measuring and drawing, the caches for
 * faces and decoded images, and the layout step that fixes a widget's size. A widget asks the
 * layout context for a face and measures with it, layout() clamps the size it wants, and painting
 * later draws with the same face at positions derived from that size.
 */
#include "platform/pdf/pdf_widget.h"

#include <QGlyphRun>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/pdf/pdf_image.h"

namespace dorvane::platform::pdf {

Constraints Constraints::deflate(const EdgeInsets& insets) const {
    const double h = insets.horizontal();
    const double v = insets.vertical();
    // Clamping at 0 keeps insets larger than the room from giving negative sizes; an infinite
    // maximum stays infinite.
    return {std::max(0.0, minWidth - h), std::max(0.0, maxWidth - h), std::max(0.0, minHeight - v),
            std::max(0.0, maxHeight - v)};
}

double Constraints::constrainWidth(double width) const {
    // std::clamp needs its lower bound not to exceed the upper one, so the minimum wins in a
    // conflict: 50 to 30 gives 50.
    return std::clamp(width, minWidth, std::max(minWidth, maxWidth));
}

double Constraints::constrainHeight(double height) const {
    return std::clamp(height, minHeight, std::max(minHeight, maxHeight));
}

TextFace::TextFace(const QFont& font, double size, double letterSpacing)
    : m_measure(QRawFont::fromFont(font)),
      m_print(m_measure),
      m_scale(size / kMeasurePixels),
      m_letterSpacing(letterSpacing),
      m_ascent(m_measure.ascent() * m_scale),
      m_descent(m_measure.descent() * m_scale) {
    // The same face at the exact size: the document embeds the face once
    // and prints each text at its own size.
    m_print.setPixelSize(size);
}

double TextFace::horizontalAdvance(const QString& text) const {
    if (text.isEmpty())
        return 0.0;
    const QList<quint32> glyphs = m_measure.glyphIndexesForString(text);
    const QList<QPointF> advances =
        m_measure.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    double width = 0.0;
    for (const QPointF& advance : advances)
        width += advance.x();
    // Letter spacing is already in points and is not scaled. At size 8 the scale is 8 / 64 =
    // 0.125, so 5 glyphs of 320 pixels in all with a spacing of 0.5 measure 40 + 2.5 = 42.5.
    return width * m_scale + m_letterSpacing * double(glyphs.size());
}

void TextFace::draw(QPainter& painter, const QPointF& origin, const QString& text) const {
    const QList<quint32> glyphs = m_measure.glyphIndexesForString(text);
    if (glyphs.isEmpty() || !m_print.isValid())
        return;
    const QList<QPointF> advances =
        m_measure.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    double x = 0.0;
    for (const QPointF& advance : advances) {
        positions.append(QPointF(x, 0.0));
        // Must add up the same way as horizontalAdvance, or the drawn text would drift from the
        // width it was aligned by.
        x += advance.x() * m_scale + m_letterSpacing;
    }
    QGlyphRun run;
    run.setRawFont(m_print);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(origin, run);
}

LayoutContext::LayoutContext(QPaintDevice*, PdfTheme theme) : m_theme(std::move(theme)) {}

const TextFace& LayoutContext::face(const TextStyle& style) {
    // Colour is not compared, as it does not affect the face. Entries are held by pointer, so a
    // returned reference stays valid when the list grows.
    for (const std::unique_ptr<Entry>& known : m_entries)
        if (known->bold == style.bold && known->size == style.size &&
            known->letterSpacing == style.letterSpacing)
            return known->face;
    const PdfFont& face = style.bold ? m_theme.bold : m_theme.regular;
    QFont font(face.family());
    font.setWeight(QFont::Weight(face.weight()));
    font.setStyle(QFont::StyleNormal);
    font.setPixelSize(TextFace::kMeasurePixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Only this face: a character missing from it prints as the face's own
    // missing glyph, no other font is ever pulled in. Glyphs are looked up
    // one per character, without ligatures, so that "fi" is copied and
    // searched in the document as the two letters it is.
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline | QFont::PreferNoShaping));
    m_entries.push_back(std::make_unique<Entry>(
        Entry{style.bold, style.size, style.letterSpacing,
              TextFace(font, std::max(style.size, 0.0), style.letterSpacing)}));
    return m_entries.back()->face;
}

const QImage& PaintContext::decoded(const PdfImage& image) {
    auto it = m_images.find(image.identity());
    // The result is stored whatever decode() gives. Use the returned reference before the next
    // call, since inserting into a QHash may move its values.
    if (it == m_images.end())
        it = m_images.insert(image.identity(), image.decode());
    return *it;
}

const QSizeF& Widget::layout(LayoutContext& context, const Constraints& constraints) {
    const QSizeF wanted = performLayout(context, constraints);
    // The clamped size is what size() reports from here on, and it may differ from what
    // performLayout asked for.
    m_size = QSizeF(constraints.constrainWidth(wanted.width()),
                    constraints.constrainHeight(wanted.height()));
    return m_size;
}

std::pair<WidgetPtr, WidgetPtr> Widget::split(LayoutContext&, const SplitRoom&) const {
    return {nullptr, nullptr};
}

}  // namespace dorvane::platform::pdf
