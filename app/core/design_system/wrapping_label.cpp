/*
 * Wraps, measures, paints and selects plain text with QTextLayout in place of QLabel's own
 * drawing. Sizing, painting and hit testing each build a fresh layout through layOut(), so they
 * agree on the line breaks as long as they pass the same width. Mouse events are turned into text
 * positions by positionAt() and stored through QLabel's setSelection(), from which paintEvent
 * reads back what to highlight. m_dragStart holds the fixed end of a drag and is -1 when none is
 * under way.
 */
#include "app/core/design_system/wrapping_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace dorvane::app {

namespace {

// Without a width to wrap at, a label offers lines of about this many
// characters, as QLabel does.
constexpr int kPreferredLineCharacters = 80;
// The least width it asks for, in characters.
constexpr int kMinimumCharacters = 4;

// Line breaks of the text as breaks inside one layout, so that positions in
// the layout are positions in the text.
QString flowing(QString text) {
    // QTextLayout starts a new line at this separator but not at a bare newline; swapping one
    // character for one keeps the length.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

}  // namespace

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : AppLabel(parent) {
    // Keeps QLabel from taking text that looks like markup for rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
}

QMargins WrappingLabel::textMargins() const {
    const int m = margin();
    return contentsMargins() + QMargins(m, m, m, m);
}

QRect WrappingLabel::textRect() const {
    return rect().marginsRemoved(textMargins());
}

int WrappingLabel::layOut(QTextLayout& layout, int width) const {
    layout.setText(flowing(text()));
    layout.setFont(font());
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    // Breaks between words where it can and inside a word only when that word alone is too wide.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        // The width must be set before the next createLine(), since it decides where this line
        // ends and the next begins; at least 1 covers margins wider than the label.
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    // Rounded up so that a fraction of a pixel does not cut the last line.
    return qCeil(y);
}

int WrappingLabel::measureHeightForWidth(int width) const {
    const QMargins m = textMargins();
    QTextLayout layout;
    // The width given is the whole label's: with margins of 10 all round, 200 wraps the text at
    // 180, and a text 40 high answers 60.
    return layOut(layout, width - m.left() - m.right()) + m.top() + m.bottom();
}

QSize WrappingLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    int natural = 0;
    for (const QString& paragraph : text().split(QLatin1Char('\n')))
        natural = qMax(natural, metrics.horizontalAdvance(paragraph));
    const QMargins m = textMargins();
    // The widest paragraph sets the width, up to the preferred line: at an average of 7 pixels a
    // character that is 560. The extra pixel makes up for the advance being rounded to whole
    // pixels, which could otherwise wrap a text at its own width.
    const int width = qMin(natural + 1, metrics.averageCharWidth() * kPreferredLineCharacters) +
                      m.left() + m.right();
    return QSize(width, heightForWidth(width));
}

QSize WrappingLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    const QMargins m = textMargins();
    // The margins come off the hint before comparing, as both sides are text widths; a text
    // shorter than the minimum asks only for its own width.
    const int width = qMin(sizeHint().width() - m.left() - m.right(),
                           metrics.averageCharWidth() * kMinimumCharacters);
    return QSize(width + m.left() + m.right(), metrics.lineSpacing() + m.top() + m.bottom());
}

QStringList WrappingLabel::shownLines() const {
    QTextLayout layout;
    layOut(layout, textRect().width());
    QStringList lines;
    const QString shown = layout.text();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString part = shown.mid(line.textStart(), line.textLength());
        // The separator belongs to the line it ends, so it would show up in the result.
        part.remove(QChar::LineSeparator);
        lines << part;
    }
    return lines;
}

int WrappingLabel::textTop(int textHeight) const {
    const QRect area = textRect();
    if (alignment() & Qt::AlignBottom)
        return area.bottom() + 1 - textHeight;
    if (alignment() & Qt::AlignVCenter)
        return area.top() + (area.height() - textHeight) / 2;
    return area.top();
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // QLabel's paintEvent is not called, as it would draw the text a second time, so the frame has
    // to be drawn here.
    drawFrame(&painter);
    const QRect area = textRect();
    QTextLayout layout;
    const int height = layOut(layout, area.width());
    QList<QTextLayout::FormatRange> marked;
    if (hasSelectedText()) {
        QTextLayout::FormatRange range;
        // QLabel's positions serve the layout unchanged, because flowing() keeps the length of the
        // text.
        range.start = selectionStart();
        range.length = static_cast<int>(selectedText().size());
        range.format.setBackground(palette().brush(QPalette::Highlight));
        range.format.setForeground(palette().brush(QPalette::HighlightedText));
        marked << range;
    }
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(area.left(), textTop(height)), marked);
}

bool WrappingLabel::selectsByMouse() const {
    return textInteractionFlags() & Qt::TextSelectableByMouse;
}

int WrappingLabel::positionAt(const QPoint& point) const {
    const QRect area = textRect();
    QTextLayout layout;
    const int height = layOut(layout, area.width());
    if (layout.lineCount() == 0)
        return 0;
    const QPointF at = QPointF(point) - QPointF(area.left(), textTop(height));
    QTextLine line = layout.lineAt(0);
    // Stops at the first line whose lower edge is below the point: a point above the text falls on
    // the first line, one beneath it on the last.
    for (int i = 0; i < layout.lineCount(); ++i) {
        line = layout.lineAt(i);
        if (at.y() < line.y() + line.height())
            break;
    }
    return line.xToCursor(at.x());
}

void WrappingLabel::mousePressEvent(QMouseEvent* event) {
    if (!selectsByMouse() || event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_dragStart = positionAt(event->position().toPoint());
    // An empty selection drops the earlier mark and leaves the anchor for mouseMoveEvent.
    setSelection(m_dragStart, 0);
    update();
    event->accept();
}

void WrappingLabel::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragStart < 0 || !(event->buttons() & Qt::LeftButton)) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    // Dragging back past the anchor still gives a start and a positive length: from 12 to 5
    // selects 7 characters from 5.
    setSelection(qMin(m_dragStart, at), qAbs(at - m_dragStart));
    update();
    event->accept();
}

void WrappingLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragStart < 0) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // Ends the drag only; the selection stays for copying.
    m_dragStart = -1;
    event->accept();
}

void WrappingLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!selectsByMouse() || event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer: the run between blanks.
    const QString shown = text();
    const int at = qBound(0, positionAt(event->position().toPoint()), int(shown.size()));
    // In "ab cd" position 4 widens to 3 and 5 and selects "cd"; between two blanks neither end
    // moves and the selection is empty.
    int start = at;
    while (start > 0 && !shown.at(start - 1).isSpace())
        --start;
    int end = at;
    while (end < shown.size() && !shown.at(end).isSpace())
        ++end;
    setSelection(start, end - start);
    update();
    event->accept();
}

}  // namespace dorvane::app
