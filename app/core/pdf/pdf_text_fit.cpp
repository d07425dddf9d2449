/*
 * Measures widgets and text against the page of one flow, so that long text can be cut into blocks
 * that fit. The constructor fixes the page size and the layout context, and each later measurement
 * goes through that same context.
 */
#include "app/core/pdf/pdf_text_fit.h"

#include <algorithm>
#include <cmath>

namespace dorvane::app {

using namespace platform::pdf;

// The class declares m_context before m_height, so the context is ready when contentHeight
// measures with it.
PdfTextFit::PdfTextFit(const MultiPage& flow)
    : m_context(nullptr, flow.theme),
      m_width(contentWidth(flow)),
      m_height(contentHeight(flow, m_context, 1)) {}

double PdfTextFit::height(const WidgetPtr& widget, double width) {
    return widget ? widget->layout(m_context, Constraints::loose(width)).height() : 0.0;
}

int PdfTextFit::linesIn(const TextStyle& style, double height) {
    const TextFace& face = m_context.face(style);
    const double line = face.ascent() + face.descent();
    if (line <= 0.0 || height < line)
        return 0;
    return int(
        std::floor((height + kFitTolerance + style.lineSpacing) / (line + style.lineSpacing)));
}

QStringList PdfTextFit::cut(const QString& text, const TextStyle& style, double width,
                            int maxLines) {
    Text laidOut(text, style);
    laidOut.layout(m_context, Constraints::loose(width));
    const std::vector<Text::Line>& lines = laidOut.lines();
    // A limit below one would keep the loop from advancing.
    maxLines = std::max(maxLines, 1);
    if (int(lines.size()) <= maxLines)
        return {text};
    QStringList pieces;
    // Seven lines with a limit of 3 give pieces of 3, 3 and 1.
    for (std::size_t start = 0; start < lines.size(); start += std::size_t(maxLines)) {
        const std::size_t end = std::min(lines.size(), start + std::size_t(maxLines));
        QStringList piece;
        for (std::size_t i = start; i < end; ++i)
            piece << lines[i].text;
        // Blank lines go from the edges of a piece but stay inside it.
        while (!piece.isEmpty() && piece.front().trimmed().isEmpty())
            piece.removeFirst();
        while (!piece.isEmpty() && piece.back().trimmed().isEmpty())
            piece.removeLast();
        if (!piece.isEmpty())
            pieces << piece.join(QLatin1Char('\n'));
    }
    return pieces;
}

}  // namespace dorvane::app
