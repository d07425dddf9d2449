#include "app/features/dashboard/presentation/dashboard_style.h"

#include <QPainter>
#include <QPainterPath>

#include "app/core/theme/app_typography.h"

namespace dorvane::app {

QLinearGradient brandGradient(const QRectF& rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    gradient.setColorAt(0, dashboard_colors::brandStart);
    gradient.setColorAt(1, dashboard_colors::brandEnd);
    return gradient;
}

int heightAt(const QWidget* widget, int width) {
    if (!widget || widget->isHidden())
        return 0;
    if (widget->hasHeightForWidth())
        return widget->heightForWidth(width);
    return widget->sizeHint().height();
}

void paintBrandBox(QWidget* widget, qreal radius) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brandGradient(QRectF(widget->rect())));
    painter.drawRoundedRect(QRectF(widget->rect()), radius, radius);
}

QFont dashboardFont(double pixelSize, int weight) {
    QFont font(QString::fromLatin1(AppTypography::kFontFamily));
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

ScaledLine::ScaledLine(const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), m_font(font), m_color(color) {
    // Roboto's digits are tabular by default: amounts keep their width as
    // their digits change.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ScaledLine::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ScaledLine::setColor(const QColor& color) {
    m_color = color;
    update();
}

qreal ScaledLine::shownPixelSize() const {
    const QFontMetricsF metrics(m_font);
    const qreal natural = metrics.horizontalAdvance(m_text);
    const qreal size = m_font.pixelSize();
    if (natural <= width() || natural <= 0)
        return size;
    return qMax<qreal>(1, size * width() / natural);
}

QSize ScaledLine::sizeHint() const {
    const QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(m_text), metrics.height());
}

QSize ScaledLine::minimumSizeHint() const {
    return QSize(0, QFontMetrics(m_font).height());
}

void ScaledLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = m_font;
    const qreal size = shownPixelSize();
    if (size < m_font.pixelSize())
        font.setPixelSize(qMax(1, static_cast<int>(size)));
    painter.setFont(font);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    painter.drawText(rect(), static_cast<int>(m_alignment) | Qt::TextSingleLine, m_text);
}

}  // namespace dorvane::app
