/*
 * Works out which entries the settings drop-downs show as selected, with a fallback wherever the
 * preferences are missing.
 */
#include "app/features/settings/domain/settings_choices.h"

#include "app/core/services/preferences_controller.h"

namespace dorvane::app::settings_choices {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QList<LanguageChoice>& languages() {
    static const QList<LanguageChoice> choices{
        {QStringLiteral("tr"), QStringLiteral("Türkçe")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
    };
    return choices;
}

// With "de" stored the answer is "de"; with "fr" stored no entry matches and the page's language
// is answered. That fallback is not itself checked against the list, so a page in an unlisted
// language gives a value without an entry.
QString languageValue(const std::optional<AppPreferences>& preferences, const QLocale& pageLocale) {
    if (preferences && preferences->locale) {
        const QString stored = currentLanguageCode(*preferences->locale);
        // A language the list does not offer shows as the one on screen.
        for (const LanguageChoice& choice : languages()) {
            if (choice.code == stored)
                return stored;
        }
    }
    return currentLanguageCode(pageLocale);
}

ThemeMode themeValue(const std::optional<AppPreferences>& preferences) {
    return preferences ? preferences->themeMode : ThemeMode::System;
}

}  // namespace dorvane::app::settings_choices
