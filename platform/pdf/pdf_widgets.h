/*
 * Wraps the widget constructors in short functions that return a shared WidgetPtr, so that page
 * content can be written as one nested expression. Inner calls produce the pointers that outer
 * ones take as children, and nothing is measured or drawn until the finished tree is laid out and
 * painted. Arguments taken by value are moved on into the widget.
 */
#pragma once

// Short factories for building page content:
//   column({text("Title", {.size = 12, .bold = true}), gap(4), text(body, {})})

#include "platform/pdf/pdf_layout.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/pdf_text.h"

namespace dorvane::platform::pdf {

inline WidgetPtr text(QString content, const TextStyle& style, TextAlign align = TextAlign::left,
                      int maxLines = 0) {
    return std::make_shared<Text>(std::move(content), style, align, maxLines);
}

inline WidgetPtr column(std::vector<WidgetPtr> children,
                        CrossAxisAlignment cross = CrossAxisAlignment::start,
                        MainAxisAlignment main = MainAxisAlignment::start) {
    // Flex takes the main alignment before the cross alignment, the reverse of the parameters
    // here, so keep the swap when editing. A column starts its children at the cross-axis start,
    // while row() centres them by default.
    return std::make_shared<Flex>(Flex::Axis::vertical, std::move(children), main, cross);
}

inline WidgetPtr row(std::vector<WidgetPtr> children,
                     CrossAxisAlignment cross = CrossAxisAlignment::center,
                     MainAxisAlignment main = MainAxisAlignment::start) {
    return std::make_shared<Flex>(Flex::Axis::horizontal, std::move(children), main, cross);
}

inline WidgetPtr expanded(WidgetPtr child = nullptr, double flex = 1.0) {
    return std::make_shared<Expanded>(std::move(child), flex);
}

// Empty space: vertical in a column, horizontal in a row.
inline WidgetPtr gap(double height) {
    // Only the height is given; the width is left unset, and hgap() does the opposite.
    return std::make_shared<SizedBox>(std::nullopt, height);
}
inline WidgetPtr hgap(double width) {
    return std::make_shared<SizedBox>(width, std::nullopt);
}

inline WidgetPtr sized(double width, double height, WidgetPtr child = nullptr) {
    return std::make_shared<SizedBox>(width, height, std::move(child));
}

inline WidgetPtr box(BoxStyle style, WidgetPtr child = nullptr) {
    return std::make_shared<Box>(std::move(style), std::move(child));
}

inline WidgetPtr image(PdfImage source) {
    return std::make_shared<ImageBox>(std::move(source));
}

inline WidgetPtr rule(Stroke stroke, double bandHeight) {
    return std::make_shared<HorizontalRule>(std::move(stroke), bandHeight);
}

inline WidgetPtr painted(Painted::PaintFunction paint) {
    return std::make_shared<Painted>(std::move(paint));
}

}  // namespace dorvane::platform::pdf
