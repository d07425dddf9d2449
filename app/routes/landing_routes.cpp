// The landing, onboarding and legal screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"
#include "app/features/landing/presentation/landing_page.h"
#include "app/features/legal/presentation/legal_screen.h"
#include "app/features/onboarding/presentation/onboarding_screen.h"

namespace dorvane::app {

QWidget* buildLandingPage() {
    return new LandingPage;
}

QWidget* buildOnboardingScreen() {
    return new OnboardingScreen;
}

QWidget* buildLegalScreen(const QString& document) {
    // The two routes pass "privacy" and "terms".
    return new LegalScreen(legalDocumentNamed(document).value_or(LegalDocument::privacy));
}

}  // namespace dorvane::app
