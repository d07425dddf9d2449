#include "app/core/services/app_preferences.h"

namespace dorvane::app {

QString themeModeName(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light:
            return QStringLiteral("light");
        case ThemeMode::dark:
            return QStringLiteral("dark");
        case ThemeMode::system:
            break;
    }
    return QStringLiteral("system");
}

std::optional<ThemeMode> themeModeFromName(const QString& name) {
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        if (themeModeName(mode) == name) return mode;
    }
    return std::nullopt;
}

AppPreferences AppPreferences::copyWith(const Changes& changes) const {
    AppPreferences copy = *this;
    if (changes.onboardingComplete) copy.onboardingComplete = *changes.onboardingComplete;
    if (changes.themeMode) copy.themeMode = *changes.themeMode;
    if (changes.locale) copy.locale = *changes.locale;
    if (changes.defaultTaxBasisPoints) copy.defaultTaxBasisPoints = *changes.defaultTaxBasisPoints;
    return copy;
}

}  // namespace dorvane::app
