// The dashboard screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/features/dashboard/presentation/dashboard_screen.h"

namespace dorvane::app {

QWidget* buildDashboardScreen() {
    DashboardLinks links;
    // Where no router is present the dashboard pushes these pages itself.
    links.newQuotePage = [] { return buildQuoteEditorScreen(std::nullopt); };
    links.newServiceFormPage = [] { return buildServiceFormEditorScreen(std::nullopt); };
    links.priceRemindersPage = buildPriceRemindersScreen;
    // The greeting's bell opens the sheet the shell's bell opens.
    links.openNotifications = openNotificationsSheet;
    return new DashboardScreen(std::move(links));
}

}  // namespace dorvane::app
