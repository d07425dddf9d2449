/*
 * Draws one line of text and shrinks its font when the widget is narrower than the text.
 * naturalFont() gives the full-size font, scale() compares the text's width in it with the
 * widget's, and paintEvent() applies that ratio. The size hints measure the natural font too, so
 * shrinking never feeds back into the layout.
 */
#include "app/core/design_system/fit_label.h"

#include <QFontMetrics>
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

FitLabel::FitLabel(const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), m_font(font), m_alignment(Qt::AlignLeft) {
    if (color.isValid())
        m_color = color;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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
    // An invalid colour goes back to the default one, as in the constructor.
    m_color = color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    update();
}

// A fixed font wins over role and weight; otherwise the style is looked up on each call and so
// follows the current theme.
QFont FitLabel::naturalFont() const {
    if (m_font)
        return *m_font;
    TextStyle style = textStyle(AppTheme::current().textTheme, m_role);
    if (m_weight > 0)
        style = style.withWeight(m_weight);
    return style.font();
}

QColor FitLabel::penColor() const {
    if (m_color)
        return *m_color;
    if (m_font)
        return palette().color(QPalette::WindowText);
    return AppTheme::current().palette.ink;
}

double FitLabel::scale() const {
    const double natural = QFontMetricsF(naturalFont()).horizontalAdvance(m_text);
    // Empty text has no width and must not reach the division. Text 200 wide in a widget of 150
    // gives 0.75.
    if (natural <= 0 || natural <= width())
        return 1.0;
    return qMax(0.0, width() / natural);
}

QSize FitLabel::sizeHint() const {
    if (m_font) {
        // A fixed font is measured in whole pixels, as a label measures it.
        const QFontMetrics metrics(*m_font);
        return QSize(metrics.horizontalAdvance(m_text), metrics.height());
    }
    const QFontMetricsF metrics(naturalFont());
    // Rounding up and adding a pixel keeps scale() at 1 when the label gets the width it asks for.
    return QSize(qCeil(metrics.horizontalAdvance(m_text)) + 1, qCeil(metrics.height()));
}

QSize FitLabel::minimumSizeHint() const {
    // The zero width lets a layout squeeze the label below its text, which is when shrinking
    // starts.
    return QSize(0, sizeHint().height());
}

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = naturalFont();
    const double factor = scale();
    // Rounded down so as not to exceed the ratio: 15 pixels at 0.75 become 11. The floor of 1 is
    // there because a font refuses a pixel size of 0.
    if (factor < 1.0)
        font.setPixelSize(qMax(1, qFloor(font.pixelSize() * factor)));
    painter.setFont(font);
    painter.setPen(penColor());
    // Roboto's figures are tabular: amounts keep their columns.
    painter.drawText(rect(), int(m_alignment | Qt::AlignVCenter) | Qt::TextSingleLine, m_text);
}

}  // namespace dorvane::app
