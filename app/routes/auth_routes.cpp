// The sign-in screens' builders; see route_screens.h.

#include "app/routes/route_screens.h"

#include "app/core/routing/placeholder_screen.h"

namespace dorvane::app {

QWidget* buildAuthScreen(bool registerMode) {
    return new PlaceholderScreen(
        QStringLiteral("AuthScreen"),
        registerMode ? QStringLiteral("Registration mode") : QStringLiteral("Sign-in mode"));
}

QWidget* buildDesktopAuthScreen(const QString& id, const QString& provider) {
    return new PlaceholderScreen(
        QStringLiteral("DesktopAuthScreen"),
        QStringLiteral("Request id: \"%1\", provider: \"%2\"").arg(id, provider));
}

QWidget* buildEmailVerificationScreen() {
    return new PlaceholderScreen(QStringLiteral("EmailVerificationScreen"));
}

}  // namespace dorvane::app
