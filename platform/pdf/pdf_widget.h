#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <QSizeF>
#include <limits>
#include <memory>
#include <utility>

#include "platform/pdf/pdf_style.h"

class QPainter;
class QPaintDevice;

namespace dorvane::platform::pdf {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Measured sizes may differ from a sum of parts by rounding of the metrics:
// whatever overshoots the room by no more than this still fits.
inline constexpr double kFitTolerance = 0.01;

class PdfImage;
class Widget;
using WidgetPtr = std::shared_ptr<Widget>;

// The room a widget may take: the box-constraint model of flow layouts.
struct Constraints {
    double minWidth = 0.0;
    double maxWidth = kInfinity;
    double minHeight = 0.0;
    double maxHeight = kInfinity;

    static Constraints tight(double width, double height) { return {width, width, height, height}; }
    static Constraints loose(double maxWidth, double maxHeight = kInfinity) {
        return {0.0, maxWidth, 0.0, maxHeight};
    }
    Constraints deflate(const EdgeInsets& insets) const;
    Constraints loosened() const { return {0.0, maxWidth, 0.0, maxHeight}; }
    double constrainWidth(double width) const;
    double constrainHeight(double height) const;
    bool hasBoundedWidth() const { return maxWidth < kInfinity; }
    bool hasBoundedHeight() const { return maxHeight < kInfinity; }
};

// What the page flow offers a block that does not fit whole: the height left
// on the current page and the height of an empty page.
struct SplitRoom {
    double available = 0.0;
    double pageHeight = 0.0;
};

// How one text style is measured and drawn. Glyphs are looked up, measured
// and placed here, with the face's own advances and kerning, so that a text
// is drawn exactly where it was measured and prints at its exact size: Qt's
// own text drawing would size fonts in whole units of the painter (points
// here) and print 8.5 or 7.8 points as 9 and 8. Advances are taken from the
// face at a fixed pixel size, where Qt keeps them in its glyph cache, and
// scaled to the style's size.
class TextFace {
public:
    static constexpr int kMeasurePixels = 64;

    // `font` is the face at kMeasurePixels pixels.
    TextFace(const QFont& font, double size, double letterSpacing);

    // In points; the letter spacing follows every character, the last one
    // included.
    double horizontalAdvance(const QString& text) const;
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }

    // Draws one line with the left end of its baseline at `origin`.
    void draw(QPainter& painter, const QPointF& origin, const QString& text) const;

private:
    QRawFont m_measure;  // at kMeasurePixels
    QRawFont m_print;    // at the style's size
    double m_scale;      // points per pixel of m_measure
    double m_letterSpacing;
    double m_ascent;
    double m_descent;
};

// The text faces of one document, one per text style. One per document
// build, on one thread.
class LayoutContext {
public:
    // Text is measured in points whatever the device.
    LayoutContext(QPaintDevice* device, PdfTheme theme);

    const TextFace& face(const TextStyle& style);

private:
    struct Entry {
        bool bold;
        double size;
        double letterSpacing;
        TextFace face;
    };

    PdfTheme m_theme;
    // A document uses a dozen or two text styles: a short list searched in
    // order beats hashing a key for every text measured.
    std::vector<std::unique_ptr<Entry>> m_entries;
};

// The painter of one page and the images already decoded for the document
// (each decoded once, so that the file embeds it once however often drawn).
class PaintContext {
public:
    PaintContext(QPainter* painter, LayoutContext* layout) : m_painter(painter), m_layout(layout) {}

    QPainter& painter() const { return *m_painter; }
    LayoutContext& layout() const { return *m_layout; }
    const QImage& decoded(const PdfImage& image);

private:
    QPainter* m_painter;
    LayoutContext* m_layout;
    QHash<const void*, QImage> m_images;
};

// A piece of a page: laid out under constraints, then painted at a position.
class Widget {
public:
    virtual ~Widget() = default;

    const QSizeF& layout(LayoutContext& context, const Constraints& constraints);
    const QSizeF& size() const { return m_size; }

    virtual void paint(PaintContext& context, const QPointF& topLeft) const = 0;

    // Paragraphs, tables and columns of them can be continued on the next
    // page. Called after layout(); answers the part that fits into
    // room.available (null when nothing does) and the rest (null when all
    // of it fits). Both parts are laid out again by the caller.
    virtual bool canSplit() const { return false; }
    virtual std::pair<WidgetPtr, WidgetPtr> split(LayoutContext& context,
                                                  const SplitRoom& room) const;

    // Empty space only: dropped, not carried over, where a page ends.
    virtual bool isSpacer() const { return false; }

protected:
    virtual QSizeF performLayout(LayoutContext& context, const Constraints& constraints) = 0;

private:
    QSizeF m_size;
};

}  // namespace dorvane::platform::pdf
