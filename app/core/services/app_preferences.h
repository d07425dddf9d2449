#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "app/core/theme/theme_mode.h"

namespace dorvane::app {

// The choices of the person at this machine, as loaded from the local
// preferences file.
struct AppPreferences {
    bool onboardingComplete = false;
    ThemeMode themeMode = ThemeMode::System;
    // A language alone (any country in it is not stored); absent: the
    // platform's language is followed.
    std::optional<QLocale> locale;
    qint64 defaultTaxBasisPoints = 2000;  // 2000 = 20 %, for new catalogue products

    // The fields to replace in a copy; what is not given keeps its value, so
    // a copy never makes the locale absent again.
    struct Changes {
        std::optional<bool> onboardingComplete = std::nullopt;
        std::optional<ThemeMode> themeMode = std::nullopt;
        std::optional<QLocale> locale = std::nullopt;
        std::optional<qint64> defaultTaxBasisPoints = std::nullopt;
    };
    AppPreferences copyWith(const Changes& changes) const;

    bool operator==(const AppPreferences&) const = default;
};

}  // namespace dorvane::app
