#pragma once

#include <QSizeF>

namespace dorvane::app {

// Window-size rules that choose between the desktop and the mobile shell,
// on the space available in logical pixels.
class AppBreakpoints {
public:
    static bool useDesktopShell(const QSizeF& size) {
        return size.width() >= 900 && size.height() >= 560;
    }
    static bool useExpandedDesktopShell(const QSizeF& size) {
        return size.width() >= 1180 && size.height() >= 720;
    }
    static bool isShortWindow(const QSizeF& size) { return size.height() < 520; }
};

}  // namespace dorvane::app
