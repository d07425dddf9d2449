/*
 * Stacks fixed-height placeholder blocks in one column, built once in the constructor and holding
 * no state.
 */
#include "app/features/dashboard/presentation/dashboard_skeleton.h"

#include <QVBoxLayout>

#include "app/core/design_system/components/app_skeleton.h"

namespace dorvane::app {

DashboardSkeleton::DashboardSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-skeleton"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    // gaps[i - 1] goes above block i, so gaps needs one entry fewer than heights.
    const int heights[] = {48, 190, 120, 120};
    const int gaps[] = {24, 16, 12};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            column->addSpacing(gaps[i - 1]);
        column->addWidget(new AppSkeleton(heights[i], this));
    }
    column->addStretch(1);
}

}  // namespace dorvane::app
