/*
 * Applies a partial set of changes to a copy of the preferences.
 */
#include "app/core/services/app_preferences.h"

namespace dorvane::app {

AppPreferences AppPreferences::copyWith(const Changes& changes) const {
    AppPreferences copy = *this;
    if (changes.onboardingComplete)
        copy.onboardingComplete = *changes.onboardingComplete;
    if (changes.themeMode)
        copy.themeMode = *changes.themeMode;
    if (changes.locale)
        copy.locale = *changes.locale;
    // Presence decides, so a given 0 is a value like any other and replaces 2000.
    if (changes.defaultTaxBasisPoints)
        copy.defaultTaxBasisPoints = *changes.defaultTaxBasisPoints;
    return copy;
}

}  // namespace dorvane::app
