// The landing, onboarding and legal screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"
#include "app/features/landing/presentation/landing_page.h"

namespace dorvane::app {

QWidget* buildLandingPage() {
    return new LandingPage;
}

QWidget* buildOnboardingScreen() {
    return new PlaceholderScreen(QStringLiteral("OnboardingScreen"));
}

QWidget* buildLegalScreen(const QString& document) {
    return new PlaceholderScreen(QStringLiteral("LegalScreen"),
                                 QStringLiteral("Document: ") + document);
}

}  // namespace dorvane::app
