#pragma once

#include <QLabel>

namespace dorvane::app {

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
