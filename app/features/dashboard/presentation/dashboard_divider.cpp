/*
 * Fills its whole rect with the divider colour, read from the current theme at each paint, so a
 * repaint is enough to show a new theme.
 */
#include "app/features/dashboard/presentation/dashboard_divider.h"

#include <QPainter>

#include "app/core/theme/app_theme.h"

namespace dorvane::app {

DashboardDivider::DashboardDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-divider"));
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashboardDivider::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), AppTheme::current().palette.divider);
}

}  // namespace dorvane::app
