#pragma once

#include <QWidget>

namespace dorvane::app {

// What the dashboard shows while its first quote list loads: four pulsing
// blocks in the places of the header, the hero and two sections.
class DashboardSkeleton : public QWidget {
    Q_OBJECT
public:
    explicit DashboardSkeleton(QWidget* parent = nullptr);
};

}  // namespace dorvane::app
