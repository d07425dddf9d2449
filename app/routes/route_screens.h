#pragma once

// The screens that the routes and the gates open, one builder each, grouped
// by the feature that owns the screen. Each group is defined in a file of
// its own here (app/routes/<feature>_routes.cpp), so that a screen replaces
// its placeholder builder without touching another feature's lines. Those
// whose screens are not built yet return a clearly marked PlaceholderScreen.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/routing/gate_screens.h"

namespace dorvane::platform {
class NavigationShell;
}

namespace dorvane::app {

struct Quote;
struct ServiceForm;

// --- Shell (shell_routes.cpp) ---
// The routed shell around the router's navigation shell.
QWidget* buildAppShell(platform::NavigationShell* shell);
// The shell's frame around one screen at destination `index`; without a
// selection handler a destination replaces the location with its path.
QWidget* buildAppShellBody(QWidget* child, int index, std::function<void(int)> onSelect = {});
// Opens the notifications sheet over `context` and lets it run to its end
// (the read report after it closes included). The shell's bell uses it; a
// screen of another feature (the dashboard's greeting) is handed it by its
// builder here, since features do not open each other's screens.
void openNotificationsSheet(QWidget* context);

// --- Landing, onboarding and legal pages (landing_routes.cpp) ---
QWidget* buildLandingPage();
QWidget* buildOnboardingScreen();
// `document`: "privacy" or "terms".
QWidget* buildLegalScreen(const QString& document);

// --- Auth (auth_routes.cpp) ---
// `registerMode`: the registration form instead of the sign-in form.
QWidget* buildAuthScreen(bool registerMode);
QWidget* buildDesktopAuthScreen(const QString& id, const QString& provider);
QWidget* buildEmailVerificationScreen();

// --- App lock (lock_routes.cpp) ---
// The app lock in front of signed-in content; the child is made when it
// may be shown.
QWidget* buildAppLockGate(WidgetFactory child);
// The security settings page, which the settings push on their navigator.
QWidget* buildSecuritySettingsScreen();

// --- Quotes (quotes_routes.cpp) ---
QWidget* buildQuotesScreen();
QWidget* buildQuoteEditorScreen(const std::optional<Quote>& quote);
QWidget* buildQuoteDetailScreen(const Quote& quote);

// --- Service forms (service_forms_routes.cpp) ---
QWidget* buildServiceFormsScreen();
QWidget* buildServiceFormEditorScreen(const std::optional<ServiceForm>& form);
QWidget* buildServiceFormDetailScreen(const ServiceForm& form);

// --- Customers (customers_routes.cpp) ---
QWidget* buildCustomersScreen();

// --- Products (products_routes.cpp) ---
QWidget* buildProductsScreen();

// --- Price reminders (price_reminders_routes.cpp) ---
QWidget* buildPriceRemindersScreen();

// --- Dashboard (dashboard_routes.cpp) ---
QWidget* buildDashboardScreen();

// --- Company (company_routes.cpp) ---
QWidget* buildCompanySetupScreen();

// --- Settings (settings_routes.cpp) ---
QWidget* buildSettingsScreen();

// --- Console (console_routes.cpp) ---
QWidget* buildSuperAdminScreen();

}  // namespace dorvane::app
