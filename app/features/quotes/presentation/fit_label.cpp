/*
 * Paints one line of text itself and shrinks the font when the widget is narrower than the text.
 * The size hint asks for the natural width, the minimum hint allows any width, and painting works
 * out the factor anew from the current width.
 */
#include "app/features/quotes/presentation/fit_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "app/core/theme/app_theme.h"

namespace dorvane::app {

FitLabel::FitLabel(const QString& text, TextRole role, int weight, Qt::Alignment alignment,
                   QWidget* parent)
    : QWidget(parent), m_text(text), m_role(role), m_weight(weight), m_alignment(alignment) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(text);
}

void FitLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void FitLabel::setColor(const QColor& color) {
    m_color = color;
    update();
}

QFont FitLabel::naturalFont() const {
    TextStyle style = textStyle(AppTheme::current().textTheme, m_role);
    if (m_weight > 0)
        style = style.withWeight(m_weight);
    return style.font();
}

// Natural 200 px in a 150 px widget gives 0.75; empty text or text that fits gives 1, which also
// avoids dividing by zero.
double FitLabel::scale() const {
    const double natural = QFontMetricsF(naturalFont()).horizontalAdvance(m_text);
    if (natural <= 0 || natural <= width())
        return 1.0;
    return qMax(0.0, width() / natural);
}

QSize FitLabel::sizeHint() const {
    const QFontMetricsF metrics(naturalFont());
    return QSize(qCeil(metrics.horizontalAdvance(m_text)) + 1, qCeil(metrics.height()));
}

QSize FitLabel::minimumSizeHint() const {
    // Zero width lets a layout squeeze the label, which is what makes the shrinking happen.
    return QSize(0, sizeHint().height());
}

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = naturalFont();
    const double factor = scale();
    // Rounds down so the text does not outgrow the width: 16 px at 0.7 becomes 11 px. One pixel is
    // the floor.
    if (factor < 1.0)
        font.setPixelSize(qMax(1, qFloor(font.pixelSize() * factor)));
    painter.setFont(font);
    painter.setPen(m_color.value_or(AppTheme::current().palette.ink));
    // Roboto's figures are tabular: amounts keep their columns.
    painter.drawText(rect(), int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, m_text);
}

}  // namespace dorvane::app
