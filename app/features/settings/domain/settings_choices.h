#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "app/core/services/app_preferences.h"

namespace dorvane::app {

// What the settings page shows of the preferences and the organisation.
namespace settings_choices {

struct LanguageChoice {
    QString code;
    QString label;  // in its own language, the same everywhere
};

// "Türkçe" (tr), "English" (en), "Deutsch" (de), in that order.
const QList<LanguageChoice>& languages();

// The language drop-down's value: the stored language in its current form,
// or the page's own language when none is stored, the stored one is not
// offered, or the preferences are not available.
QString languageValue(const std::optional<AppPreferences>& preferences, const QLocale& pageLocale);

// The theme drop-down's value: the stored mode, system while the
// preferences are not available.
ThemeMode themeValue(const std::optional<AppPreferences>& preferences);

// Whether a stored picture address counts as a picture: any text at all,
// blanks included.
inline bool hasPicture(const QString& url) {
    return !url.isEmpty();
}

}  // namespace settings_choices

}  // namespace dorvane::app
