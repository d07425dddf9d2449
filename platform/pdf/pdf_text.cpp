/*
 * Breaks a text into lines for a given width, paints them, and divides them between pages. The
 * constructor normalizes line ends, layout breaks the text and keeps each line with its visible
 * width, and painting and splitting work from those stored lines, so both need a layout first. A
 * part made by a split carries finished lines and no source text, and is therefore not broken
 * again. Measuring and drawing use the same face from the layout context, which keeps alignment
 * exact.
 */
#include "platform/pdf/pdf_text.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace dorvane::platform::pdf {

namespace {

// The two no-break spaces excluded here count as part of the word, so trimming a line end leaves
// them in place.
bool isBreakingSpace(QChar c) {
    return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F);
}

QString withoutTrailingSpace(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && isBreakingSpace(s.at(end - 1)))
        --end;
    return s.left(end);
}

// Positions where a line may break, from the Unicode line-breaking rules.
std::vector<qsizetype> breakOpportunities(const QString& text) {
    std::vector<qsizetype> positions;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    // toNextBoundary answers -1 when there is nothing further. The end of the text is kept out of
    // the loop and added once below, so the last entry is the text's full length.
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < text.size();
         p = finder.toNextBoundary())
        positions.push_back(p);
    positions.push_back(text.size());
    return positions;
}

// Cutting a word only at these ends keeps a letter together with its combining marks and does not
// separate a surrogate pair.
std::vector<qsizetype> graphemeEnds(const QString& text) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        ends.push_back(p);
    return ends;
}

}  // namespace

Text::Text(QString text, TextStyle style, TextAlign align, int maxLines)
    : m_text(std::move(text)), m_style(style), m_align(align), m_maxLines(maxLines) {
    // The pair has to go first; otherwise it would turn into two line ends and add a blank line.
    m_text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

// m_text stays null here, which tells performLayout to keep these lines. The line limit was
// applied when they were broken, hence 0.
Text::Text(std::vector<Line> lines, TextStyle style, TextAlign align, double wrapWidth)
    : m_style(style),
      m_align(align),
      m_maxLines(0),
      m_lines(std::move(lines)),
      m_wrapWidth(wrapWidth) {}

void Text::breakLines(LayoutContext& context, double maxWidth) {
    const TextFace& fm = context.face(m_style);
    // The advance includes the spacing after the last letter, which is not
    // part of the visible line (a right-aligned title ends at the edge).
    auto visibleWidth = [&](const QString& line) {
        if (line.isEmpty())
            return 0.0;
        return std::max(0.0, fm.horizontalAdvance(line) - m_style.letterSpacing);
    };
    m_lines.clear();
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        if (m_maxLines > 0 && int(m_lines.size()) >= m_maxLines)
            break;
        {
            // Most texts are one short line: measured once, no breaking.
            const QString line = withoutTrailingSpace(paragraph);
            const double width = visibleWidth(line);
            // A blank paragraph also ends here, as an empty line of width 0, so it still takes up
            // its height.
            if (line.isEmpty() || !std::isfinite(maxWidth) || width <= maxWidth + kFitTolerance) {
                m_lines.push_back({line, width});
                continue;
            }
        }
        const std::vector<qsizetype> breaks = breakOpportunities(paragraph);
        qsizetype lineStart = 0;
        qsizetype lineEnd = 0;   // end of the last segment on the line
        double lineWidth = 0.0;  // width up to lineEnd, spaces included
        auto finishLine = [&](qsizetype end) {
            const QString line = withoutTrailingSpace(paragraph.mid(lineStart, end - lineStart));
            m_lines.push_back({line, visibleWidth(line)});
            lineStart = end;
            lineEnd = end;
            lineWidth = 0.0;
        };
        std::size_t i = 0;
        while (i < breaks.size()) {
            if (m_maxLines > 0 && int(m_lines.size()) >= m_maxLines)
                break;
            const qsizetype segEnd = breaks[i];
            const QString segment = paragraph.mid(lineEnd, segEnd - lineEnd);
            const QString word = withoutTrailingSpace(segment);
            // Trailing space is left out of the fit test but counts once another word follows: in
            // a width of 50, a word of 30, a space of 5 and a word of 15 just fit, and a space
            // after them may hang over.
            const double visible = fm.horizontalAdvance(word);
            if (lineWidth + visible <= maxWidth + kFitTolerance) {
                lineWidth +=
                    word.size() == segment.size() ? visible : fm.horizontalAdvance(segment);
                lineEnd = segEnd;
                ++i;
                continue;
            }
            if (lineEnd > lineStart) {  // the segment starts the next line
                // i is not advanced: the same segment is tried again on the new, empty line, where
                // it either fits or is cut.
                finishLine(lineEnd);
                continue;
            }
            // A word wider than the line: as many characters as fit, at
            // least one, then the rest of the word on the next lines.
            const std::vector<qsizetype> ends = graphemeEnds(segment);
            std::size_t lo = 0, hi = ends.size();  // count of graphemes that fit
            while (lo < hi) {
                // Rounding up makes lo = mid always move forward. With 7 graphemes of which 3 fit,
                // the search tries 4, 2 and 3.
                const std::size_t mid = (lo + hi + 1) / 2;
                if (fm.horizontalAdvance(segment.left(ends[mid - 1])) <= maxWidth + kFitTolerance)
                    lo = mid;
                else
                    hi = mid - 1;
            }
            // At least one grapheme is taken, since a cut of 0 would add empty lines without
            // getting any further into the word.
            const qsizetype cut = ends[std::max<std::size_t>(lo, 1) - 1];
            if (cut >= segment.size()) {  // one character wider than the line
                lineEnd = segEnd;
                ++i;
                finishLine(lineEnd);
                continue;
            }
            // The line is empty at this point, so lineStart is also where the segment begins. i
            // stays, and the next round reads the rest of the word from the new lineEnd.
            finishLine(lineStart + cut);
        }
        if (!(m_maxLines > 0 && int(m_lines.size()) >= m_maxLines) && lineEnd > lineStart)
            finishLine(lineEnd);
    }
    if (m_maxLines > 0 && int(m_lines.size()) > m_maxLines)
        m_lines.resize(m_maxLines);
}

double Text::heightOf(std::size_t lineCount) const {
    if (lineCount == 0)
        return 0.0;
    // Spacing lies only between lines: 3 lines of 12 with a spacing of 2 are 40 high.
    return lineCount * m_lineHeight + (lineCount - 1) * m_style.lineSpacing;
}

QSizeF Text::performLayout(LayoutContext& context, const Constraints& constraints) {
    const TextFace& fm = context.face(m_style);
    // Set on every layout, because a part made by split() starts with both at 0.
    m_ascent = fm.ascent();
    m_lineHeight = fm.ascent() + fm.descent();
    if (!m_text.isNull() || m_lines.empty()) {
        if (m_wrapWidth != constraints.maxWidth || m_lines.empty()) {
            breakLines(context, constraints.maxWidth);
            m_wrapWidth = constraints.maxWidth;
        }
    }
    double widest = 0.0;
    for (const Line& line : m_lines)
        widest = std::max(widest, line.width);
    // Aligned text spans the width it is given, so that the alignment shows.
    if (m_align != TextAlign::left && constraints.hasBoundedWidth())
        widest = constraints.maxWidth;
    return {widest, heightOf(m_lines.size())};
}

void Text::paint(PaintContext& context, const QPointF& topLeft) const {
    const TextFace& face = context.layout().face(m_style);
    QPainter& painter = context.painter();
    painter.setPen(m_style.color);
    const double width = size().width();
    double y = topLeft.y();
    for (const Line& line : m_lines) {
        if (!line.text.isEmpty()) {
            double x = topLeft.x();
            if (m_align == TextAlign::right)
                x += width - line.width;
            else if (m_align == TextAlign::center)
                x += (width - line.width) / 2.0;
            face.draw(painter, QPointF(x, y + m_ascent), line.text);
        }
        y += m_lineHeight + m_style.lineSpacing;
    }
}

std::pair<WidgetPtr, WidgetPtr> Text::split(LayoutContext&, const SplitRoom& room) const {
    std::size_t fit = 0;
    // With lines of 12, a spacing of 2 and 30 available, heights of 12 and 26 fit but 40 does not,
    // so fit ends at 2.
    while (fit < m_lines.size() && heightOf(fit + 1) <= room.available + kFitTolerance)
        ++fit;
    if (fit >= m_lines.size())
        return {nullptr, nullptr};
    std::vector<Line> first(m_lines.begin(), m_lines.begin() + fit);
    std::vector<Line> rest(m_lines.begin() + fit, m_lines.end());
    WidgetPtr head =
        fit == 0 ? nullptr : WidgetPtr(new Text(std::move(first), m_style, m_align, m_wrapWidth));
    return {head, WidgetPtr(new Text(std::move(rest), m_style, m_align, m_wrapWidth))};
}

}  // namespace dorvane::platform::pdf
