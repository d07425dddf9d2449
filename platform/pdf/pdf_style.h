#pragma once

#include <QColor>
#include <QMarginsF>

#include "platform/pdf/pdf_font.h"

namespace dorvane::platform::pdf {

// Sizes are in points (1/72 inch) throughout the writer.

// How a run of text looks. Text without a style of its own uses the
// document theme's defaults (regular face, 12 points, black).
struct TextStyle {
    double size = 12.0;
    bool bold = false;
    QColor color = Qt::black;
    double letterSpacing = 0.0;  // added after every character
    double lineSpacing = 0.0;    // added between two lines of a paragraph
};

// The faces a document draws with: every text is set in one of these two.
struct PdfTheme {
    PdfFont regular;
    PdfFont bold;
};

struct EdgeInsets {
    double left = 0, top = 0, right = 0, bottom = 0;

    static EdgeInsets all(double v) { return {v, v, v, v}; }
    static EdgeInsets symmetric(double horizontal, double vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    double horizontal() const { return left + right; }
    double vertical() const { return top + bottom; }
};

enum class TextAlign { left, center, right };
enum class MainAxisAlignment { start, end, center, spaceBetween };
enum class CrossAxisAlignment { start, center, end, stretch };
enum class HorizontalAlign { left, center, right };
enum class VerticalAlign { top, center, bottom };

// The alignment of a text that sits in a cell aligned horizontally so.
inline TextAlign textAlignFor(HorizontalAlign align) {
    switch (align) {
        case HorizontalAlign::center:
            return TextAlign::center;
        case HorizontalAlign::right:
            return TextAlign::right;
        case HorizontalAlign::left:
            break;
    }
    return TextAlign::left;
}

// A line of a given thickness and colour; thickness 0 draws nothing.
struct Stroke {
    double width = 0.0;
    QColor color;
    bool isNone() const { return width <= 0.0 || !color.isValid(); }
};

}  // namespace dorvane::platform::pdf
