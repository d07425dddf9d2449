/*
 * Draws the standard combo box and then paints an arrow over its end.
 */
#include "app/core/design_system/components/choice_box.h"

#include <QPainter>

#include "app/core/design_system/app_icons.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {}

void ChoiceBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    // Opened after the base class has finished, as a widget takes one active painter at a time.
    QPainter painter(this);
    const QColor color = isEnabled() ? AppTheme::current().colorScheme.onSurfaceVariant
                                     : withOpacity(AppTheme::current().colorScheme.onSurface, 0.38);
    // Leaves 8 pixels at the end: at width 200 the arrow's box spans 168 to 192.
    AppIcons::paint(painter, QStringLiteral("expand_more"),
                    QRectF(width() - 32, (height() - 24) / 2.0, 24, 24), 22, color);
}

}  // namespace dorvane::app
