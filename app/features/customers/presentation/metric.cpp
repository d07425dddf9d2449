#include "app/features/customers/presentation/metric.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

FittedText::FittedText(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

double FittedText::scale() const {
    const double needed = QFontMetricsF(m_font).horizontalAdvance(m_text);
    if (needed <= 0 || needed <= width())
        return 1.0;
    return width() / needed;
}

QSize FittedText::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    return QSize(qCeil(metrics.horizontalAdvance(m_text)), qCeil(metrics.height()));
}

QSize FittedText::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void FittedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(palette().color(QPalette::WindowText));
    const double s = scale();
    // Scaled about the left of the line's middle, so that it stays centred
    // in its height.
    painter.translate(0, height() / 2.0);
    painter.scale(s, s);
    const QFontMetricsF metrics(m_font);
    painter.drawText(QPointF(0, (metrics.ascent() - metrics.descent()) / 2.0), m_text);
}

Metric::Metric(const QString& label, const QString& value, const QString& icon, QWidget* parent)
    : AppCard(nullptr, QMargins(16, 16, 16, 16), {}, std::nullopt, parent),
      m_label(label),
      m_value(value) {
    setObjectName(QStringLiteral("metric"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new TintedIconBox(icon, {.side = 36, .radius = 10, .iconSize = 20}, content));
    // Roboto's digits are tabular already: every digit is as wide as the others.
    const QFont font = AppTheme::current().textTheme.titleLarge.font();
    auto* shown = new FittedText(value, font, content);
    shown->setObjectName(QStringLiteral("metric-value"));
    column->addWidget(shown);
    QLabel* caption = makeLabel(label, TextRole::bodySmall, content);
    caption->setObjectName(QStringLiteral("metric-label"));
    column->addWidget(caption);
    setChild(content);
}

}  // namespace dorvane::app
