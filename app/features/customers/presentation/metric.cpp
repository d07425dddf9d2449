/*
 * Lays out one figure as a card: icon, value and caption in a column that becomes the card's
 * child. Everything happens in the constructor, and label() and value() return the texts it was
 * given.
 */
#include "app/features/customers/presentation/metric.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/tinted_icon_box.h"
#include "app/core/design_system/fit_label.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

// The base gets no child at first, because the content is only built in the body; setChild() hands
// it over once it is complete.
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
    auto* shown = new FitLabel(font, QColor(), content);
    shown->setText(value);
    // The card's width comes from the grid, never from the amount.
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    shown->setObjectName(QStringLiteral("metric-value"));
    column->addWidget(shown);
    QLabel* caption = makeLabel(label, TextRole::bodySmall, content);
    caption->setObjectName(QStringLiteral("metric-label"));
    column->addWidget(caption);
    setChild(content);
}

}  // namespace dorvane::app
