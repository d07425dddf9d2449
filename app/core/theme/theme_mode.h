#pragma once

#include <QString>
#include <optional>

namespace dorvane::app {

// How the app picks its brightness: the desktop's preference, or fixed.
enum class ThemeMode { System, Light, Dark };

// The mode's stored name: "system", "light" or "dark".
inline QString themeModeName(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::Light:
            return QStringLiteral("light");
        case ThemeMode::Dark:
            return QStringLiteral("dark");
        case ThemeMode::System:
            break;
    }
    return QStringLiteral("system");
}

// The mode of a stored name; nothing for any other text.
inline std::optional<ThemeMode> themeModeFromName(const QString& name) {
    if (name == QLatin1String("system"))
        return ThemeMode::System;
    if (name == QLatin1String("light"))
        return ThemeMode::Light;
    if (name == QLatin1String("dark"))
        return ThemeMode::Dark;
    return std::nullopt;
}

}  // namespace dorvane::app
