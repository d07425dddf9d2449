/*
 * Breaks text into a limited number of lines with QTextLayout and shows them in a label.
 * clampText() does the breaking and keeps no state; the label holds the full text apart from what
 * it displays, and refresh() hands the clamped lines, joined by newlines, to setText(). The height
 * is measured through the same clampText() call, so for one width and font the height asked for
 * matches the lines shown.
 */
#include "app/core/design_system/clamped_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>

#include "app/core/design_system/elided_label.h"

namespace dorvane::app {

QStringList clampText(const QString& text, const QFont& font, int width, int maxLines) {
    QStringList lines;
    if (text.isEmpty() || maxLines <= 0)
        return lines;
    // Margins wider than the label give a zero or negative width here; one pixel is the least a
    // line is laid out in.
    width = qMax(1, width);
    QString flowing = cutForShowing(text, width, maxLines);
    // QTextLayout breaks a line at LineSeparator, not at '\n'. The swap is one character for one,
    // so positions stay valid.
    flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        const int end = start + line.textLength();
        // With maxLines 3, this holds when two lines are stored and the third ends before the text
        // does. Everything from the third line's start then goes to elidedText(), which places the
        // ellipsis.
        if (lines.size() == maxLines - 1 && end < flowing.size()) {
            // The last line left: the rest of the text, cut to fit.
            QString rest = flowing.mid(start);
            rest.replace(QChar::LineSeparator, QLatin1Char(' '));
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        QString part = flowing.mid(start, end - start);
        // The separator counts in the length of the line it ends, and would break the shown line
        // again if kept.
        part.remove(QChar::LineSeparator);
        lines << part;
        if (lines.size() == maxLines)
            break;
    }
    layout.endLayout();
    return lines;
}

ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : AppLabel(parent), m_text(text), m_maxLines(maxLines) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    refresh();
}

void ClampedLabel::setFullText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    // Remembered heights belong to the old text, so they go before updateGeometry() makes the
    // layout ask again.
    forgetHeights();
    refresh();
    updateGeometry();
}

int ClampedLabel::measureHeightForWidth(int width) const {
    const QMargins m = contentsMargins();
    const int lines = static_cast<int>(
        clampText(m_text, font(), width - m.left() - m.right(), m_maxLines).size());
    // Empty text clamps to no lines but still takes the height of one.
    return qMax(1, lines) * fontMetrics().lineSpacing() + m.top() + m.bottom();
}

QSize ClampedLabel::sizeHint() const {
    // Text 900 pixels long asks for 400 and the height it wraps to there; text of 120 asks for
    // 121.
    const int width = qMin(fontMetrics().horizontalAdvance(m_text) + 1, 400);
    return QSize(width, heightForWidth(width));
}

QSize ClampedLabel::minimumSizeHint() const {
    return QSize(0, fontMetrics().lineSpacing());
}

void ClampedLabel::resizeEvent(QResizeEvent* event) {
    AppLabel::resizeEvent(event);
    refresh();
}

void ClampedLabel::changeEvent(QEvent* event) {
    AppLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refresh();
}

void ClampedLabel::refresh() {
    const QMargins m = contentsMargins();
    const int available = (width() > 0 ? width() : sizeHint().width()) - m.left() - m.right();
    setText(clampText(m_text, font(), available, m_maxLines).join(QLatin1Char('\n')));
}

}  // namespace dorvane::app
