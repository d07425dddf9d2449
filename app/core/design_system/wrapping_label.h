#pragma once

#include "app/core/design_system/app_label.h"

class QTextLayout;

namespace dorvane::app {

// Plain text wrapped at blanks and, where one word is wider than the line
// (a link, an address or a code without blanks, as servers and records
// hand them over), inside that word. It shows all of its text and never
// asks for more width than it is given, so such a word cannot push what
// stands beside or below it out of a scrolling page.
//
// With TextSelectableByMouse it is selected by dragging or a double click;
// QLabel's own selection (selectedText(), copying, its context menu and
// keys) follows what is marked.
//
// The height for each width is remembered (as every AppLabel does) until the
// text, font, margins or style change: a list of many such labels is laid
// out again on every change to it, and shaping each text anew each time made
// a long list take seconds.
class WrappingLabel : public AppLabel {
    Q_OBJECT
public:
    explicit WrappingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    // A few characters wide and one line high: the height it needs comes
    // from heightForWidth at the width it gets.
    QSize minimumSizeHint() const override;

    // The lines the text takes at the label's width, as shown.
    QStringList shownLines() const;

protected:
    int measureHeightForWidth(int width) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Lays the text out at `width`, lines from y 0 down; answers its height.
    int layOut(QTextLayout& layout, int width) const;
    // Where the text is drawn: the contents less the label's margin.
    QRect textRect() const;
    // The top of the text inside textRect(), following the vertical alignment.
    int textTop(int textHeight) const;
    // The position in the text nearest to `point`.
    int positionAt(const QPoint& point) const;
    bool selectsByMouse() const;
    // The margins around the text, the label's margin included.
    QMargins textMargins() const;

    int m_dragStart = -1;
};

}  // namespace dorvane::app
