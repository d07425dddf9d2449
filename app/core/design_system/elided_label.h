#pragma once

#include <QLabel>

namespace dorvane::app {

// As much of `text` as `lines` lines `width` pixels wide can show, with an
// ellipsis where it was cut. No glyph that takes room is narrower than a
// pixel, so such a line shows at most `width` characters: what is shown is
// the same as for the whole text, but a stored text of hundreds of thousands
// of characters (a name is whatever its owner typed) is not shaped whole on
// every paint.
QString cutForShowing(const QString& text, int width, int lines = 1);

// A message for a snack bar or a dialog as it is shown: a server's words or
// a link come whole up to kLongestMessage characters, far more than any
// sentence and as long as the web addresses browsers take; beyond that they
// are cut with an ellipsis, as laying out a megabyte of text holds the
// window for seconds, and no window shows more.
inline constexpr int kLongestMessage = 2000;
QString cutLongMessage(const QString& text);

// Wider than any screen: what a size hint measures at the most.
inline constexpr int kWidestLine = 16384;

// `text` on one line (line breaks as blanks), cut on the right with an
// ellipsis where it is wider than `width` in `font`.
QString elidedLine(const QString& text, const QFont& font, int width);

// A single line of plain text cut with an ellipsis when it does not fit.
// text() is what is shown; fullText() what was given. Line breaks in the
// given text show as blanks.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return m_full; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateElided();

    QString m_full;
};

}  // namespace dorvane::app
