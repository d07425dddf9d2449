#include "app/core/routing/route_screens.h"

#include <QVBoxLayout>

#include "app/core/routing/placeholder_screen.h"
#include "app/features/quotes/domain/quote.h"
#include "app/features/service_forms/domain/service_form.h"
#include "platform/router/navigation_shell.h"

namespace dorvane::app {

namespace {

// PLACEHOLDER for the app lock until it arrives: shows its child at once.
class PlaceholderAppLockGate : public QWidget {
public:
    // Calls the factory during construction. An empty factory, or one that returns null, leaves
    // the gate without content rather than failing.
    explicit PlaceholderAppLockGate(const WidgetFactory& child) {
        setObjectName(QStringLiteral("AppLockGate"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (QWidget* content = child ? child() : nullptr)
            layout->addWidget(content);
    }
};

}  // namespace

QWidget* buildLandingPage() {
    return new PlaceholderScreen(QStringLiteral("LandingPage"));
}

QWidget* buildOnboardingScreen() {
    return new PlaceholderScreen(QStringLiteral("OnboardingScreen"));
}

QWidget* buildAuthScreen(bool registerMode) {
    return new PlaceholderScreen(
        QStringLiteral("AuthScreen"),
        registerMode ? QStringLiteral("Registration mode") : QStringLiteral("Sign-in mode"));
}

// The quotes make an empty id or provider visible as "". Both values go into one arg() call, which
// replaces the markers in a single pass, so an id that itself contains "%2" is shown as it is.
QWidget* buildDesktopAuthScreen(const QString& id, const QString& provider) {
    return new PlaceholderScreen(
        QStringLiteral("DesktopAuthScreen"),
        QStringLiteral("Request id: \"%1\", provider: \"%2\"").arg(id, provider));
}

// The text is appended unchecked, so an unexpected document name shows up on the card.
QWidget* buildLegalScreen(const QString& document) {
    return new PlaceholderScreen(QStringLiteral("LegalScreen"),
                                 QStringLiteral("Document: ") + document);
}

QWidget* buildSuperAdminScreen() {
    return new PlaceholderScreen(QStringLiteral("SuperAdminScreen"));
}

QWidget* buildEmailVerificationScreen() {
    return new PlaceholderScreen(QStringLiteral("EmailVerificationScreen"));
}

QWidget* buildCompanySetupScreen() {
    return new PlaceholderScreen(QStringLiteral("CompanySetupScreen"));
}

QWidget* buildDashboardScreen() {
    return new PlaceholderScreen(QStringLiteral("DashboardScreen"));
}

QWidget* buildQuotesScreen() {
    return new PlaceholderScreen(QStringLiteral("QuotesScreen"));
}

QWidget* buildServiceFormsScreen() {
    return new PlaceholderScreen(QStringLiteral("ServiceFormsScreen"));
}

QWidget* buildCustomersScreen() {
    return new PlaceholderScreen(QStringLiteral("CustomersScreen"));
}

QWidget* buildProductsScreen() {
    return new PlaceholderScreen(QStringLiteral("ProductsScreen"));
}

QWidget* buildSettingsScreen() {
    return new PlaceholderScreen(QStringLiteral("SettingsScreen"));
}

// An empty optional means a new quote; a filled one is being edited. Only the id is read, and it
// is copied into the text, so the quote need not outlive the call.
QWidget* buildQuoteEditorScreen(const std::optional<Quote>& quote) {
    return new PlaceholderScreen(
        QStringLiteral("QuoteEditorScreen"),
        quote ? QStringLiteral("Editing quote %1").arg(quote->id) : QStringLiteral("New quote"));
}

QWidget* buildQuoteDetailScreen(const Quote& quote) {
    return new PlaceholderScreen(QStringLiteral("QuoteDetailScreen"),
                                 QStringLiteral("Quote %1").arg(quote.id));
}

// Follows the same convention as the quote editor: no form means a new one.
QWidget* buildServiceFormEditorScreen(const std::optional<ServiceForm>& form) {
    return new PlaceholderScreen(QStringLiteral("ServiceFormEditorScreen"),
                                 form ? QStringLiteral("Editing service form %1").arg(form->id)
                                      : QStringLiteral("New service form"));
}

QWidget* buildServiceFormDetailScreen(const ServiceForm& form) {
    return new PlaceholderScreen(QStringLiteral("ServiceFormDetailScreen"),
                                 QStringLiteral("Service form %1").arg(form.id));
}

QWidget* buildPriceRemindersScreen() {
    return new PlaceholderScreen(QStringLiteral("PriceRemindersScreen"));
}

QWidget* buildAppLockGate(WidgetFactory child) {
    return new PlaceholderAppLockGate(child);
}

// `shell` is dereferenced at once and must not be null. It becomes the content, and thereby a
// child, of the frame, so the pointer held by the handler stays valid while the frame's buttons
// can be clicked.
QWidget* buildAppShell(platform::NavigationShell* shell) {
    auto* frame = new PlaceholderShellFrame(
        QStringLiteral("AppShell"), shell, shell->currentIndex(), [shell](int index) {
            // The section shown again returns to its first page.
            shell->goBranch(index, index == shell->currentIndex());
        });
    // Closes the circle: the frame does not move its highlight on a click, so without this
    // connection the rail would stay on the first index. It also follows changes of section that
    // did not start in the rail.
    QObject::connect(shell, &platform::NavigationShell::currentIndexChanged, frame,
                     &PlaceholderShellFrame::setCurrentIndex);
    return frame;
}

// An empty `onSelect` is passed on as it is, and the frame then turns to the router. A null child
// gives a frame with the rail only.
QWidget* buildAppShellBody(QWidget* child, int index, std::function<void(int)> onSelect) {
    return new PlaceholderShellFrame(QStringLiteral("AppShellBody"), child, index,
                                     std::move(onSelect));
}

}  // namespace dorvane::app
