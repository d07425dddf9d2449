#pragma once

#include <QWidget>

namespace dorvane::app {

// A line of height 1 in the theme's divider colour, between two rows.
class DashboardDivider : public QWidget {
    Q_OBJECT
public:
    explicit DashboardDivider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dorvane::app
