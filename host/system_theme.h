#pragma once

#include <functional>

class QObject;
class QWidget;

namespace dorvane::host {

// The desktop's light or dark preference for applications.
enum class ColorSchemePreference { Unknown, Light, Dark };

// Asks the desktop for its preference without blocking: the answer arrives on
// the UI thread through `done`, tied to `context` (dropped when it is gone).
// Where the desktop cannot tell (no portal, no session bus) the answer is
// Unknown.
void readColorSchemePreference(QObject* context, std::function<void(ColorSchemePreference)> done);

// Marks the window's title bar dark or light for the window manager. Does
// nothing for Unknown or where the platform has no such mark.
void applyTitleBarTheme(QWidget* window, ColorSchemePreference preference);

}  // namespace dorvane::host
