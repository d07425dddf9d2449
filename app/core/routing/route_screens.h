#pragma once

// The screens the routes and the gates open, one function each: the place
// where each later screen plugs in. Those whose screens are not built yet
// return a clearly marked PlaceholderScreen.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace dorvane::platform {
class NavigationShell;
}

namespace dorvane::app {

struct Quote;
struct ServiceForm;

using WidgetFactory = std::function<QWidget*()>;

QWidget* buildLandingPage();
QWidget* buildOnboardingScreen();
// `registerMode`: the registration form instead of the sign-in form.
QWidget* buildAuthScreen(bool registerMode);
QWidget* buildDesktopAuthScreen(const QString& id, const QString& provider);
// `document`: "privacy" or "terms".
QWidget* buildLegalScreen(const QString& document);
QWidget* buildSuperAdminScreen();
QWidget* buildEmailVerificationScreen();
QWidget* buildCompanySetupScreen();

QWidget* buildDashboardScreen();
QWidget* buildQuotesScreen();
QWidget* buildServiceFormsScreen();
QWidget* buildCustomersScreen();
QWidget* buildProductsScreen();
QWidget* buildSettingsScreen();

QWidget* buildQuoteEditorScreen(const std::optional<Quote>& quote);
QWidget* buildQuoteDetailScreen(const Quote& quote);
QWidget* buildServiceFormEditorScreen(const std::optional<ServiceForm>& form);
QWidget* buildServiceFormDetailScreen(const ServiceForm& form);
QWidget* buildPriceRemindersScreen();

// The app lock in front of signed-in content; the child is made when it
// may be shown.
QWidget* buildAppLockGate(WidgetFactory child);
// The routed shell around the router's navigation shell.
QWidget* buildAppShell(platform::NavigationShell* shell);
// The shell's frame around one screen at destination `index`; without a
// selection handler a destination replaces the location with its path.
QWidget* buildAppShellBody(QWidget* child, int index, std::function<void(int)> onSelect = {});

}  // namespace dorvane::app
