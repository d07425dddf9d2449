#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace dorvane::app {

// What the dashboard opens that other features own. The route's builder
// hands these in, so that the dashboard includes no other feature's
// screens.
struct DashboardLinks {
    // Opens the notifications sheet over `context` (the header's bell).
    std::function<void(QWidget* context)> openNotifications;
    // The pages pushed where no router is present: a new quote, a new
    // service form, the price reminder list. With a router the dashboard
    // pushes their routes instead.
    std::function<QWidget*()> newQuotePage;
    std::function<QWidget*()> newServiceFormPage;
    std::function<QWidget*()> priceRemindersPage;
};

}  // namespace dorvane::app
