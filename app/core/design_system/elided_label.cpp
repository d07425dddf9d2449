#include "app/core/design_system/elided_label.h"

#include <QFontMetrics>

namespace dorvane::app {

namespace {
QString oneLine(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The first `most` characters of `text` and an ellipsis, never half a
// letter outside the basic plane; `text` itself when it is not longer.
QString cutAfter(const QString& text, qint64 most) {
    if (text.size() <= most)
        return text;
    qsizetype cut = qsizetype(most);
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}
}  // namespace

QString cutForShowing(const QString& text, int width, int lines) {
    // One more character than fits, and room for a line's break.
    return cutAfter(
        text, qMin<qint64>((qint64(qMax(1, width)) + 2) * qMax(1, lines), kWidestLine * 64LL));
}

QString cutLongMessage(const QString& text) {
    return cutAfter(text, kLongestMessage);
}

QString elidedLine(const QString& text, const QFont& font, int width) {
    return QFontMetrics(font).elidedText(oneLine(cutForShowing(text, width)), Qt::ElideRight,
                                         qMax(0, width));
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString& text) {
    // Unchanged text asks for no new layout: a long list of kept rows is
    // given its texts again on every refresh.
    if (text == m_full)
        return;
    m_full = text;
    setToolTip(QString());
    updateElided();
    updateGeometry();
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(0, QLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(oneLine(cutForShowing(m_full, kWidestLine))) + 2,
                 QLabel::sizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateElided();
}

void ElidedLabel::updateElided() {
    const QString shown = elidedLine(m_full, font(), width());
    if (shown != text())
        QLabel::setText(shown);
}

}  // namespace dorvane::app
