#pragma once

#include <QString>
#include <vector>

#include "platform/pdf/pdf_widget.h"

namespace dorvane::platform::pdf {

// A paragraph: wrapped at the width it is given, at the places where lines
// may break; a word longer than a line is broken inside the word. Lines
// after `maxLines` (when not 0) are left out. It can be continued on the next
// page between any two lines. Left-aligned text is as wide as its longest
// line; centred and right-aligned text take all the width they are offered.
class Text : public Widget {
public:
    Text(QString text, TextStyle style, TextAlign align = TextAlign::left, int maxLines = 0);

    void paint(PaintContext& context, const QPointF& topLeft) const override;
    bool canSplit() const override { return true; }
    std::pair<WidgetPtr, WidgetPtr> split(LayoutContext& context,
                                          const SplitRoom& room) const override;

    struct Line {
        QString text;
        double width = 0.0;
    };
    const std::vector<Line>& lines() const { return m_lines; }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    Text(std::vector<Line> lines, TextStyle style, TextAlign align, double wrapWidth);
    void breakLines(LayoutContext& context, double maxWidth);
    double heightOf(std::size_t lineCount) const;

    QString m_text;
    TextStyle m_style;
    TextAlign m_align;
    int m_maxLines;
    std::vector<Line> m_lines;
    double m_wrapWidth = -1.0;  // the width the lines were broken for
    double m_lineHeight = 0.0;
    double m_ascent = 0.0;
};

}  // namespace dorvane::platform::pdf
