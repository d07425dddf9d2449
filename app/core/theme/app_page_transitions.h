#pragma once

#include <QPixmap>
#include <QPointF>
#include <QSizeF>

class QWidget;

namespace dorvane::app {

// The one page transition of the app: the entering page fades in while it
// slides from a little right and below into its place; the page it covers
// stays still.
class AppPageTransitionsBuilder {
public:
    static constexpr int kDurationMs = 300;

    struct Frame {
        double opacity = 1;
        QPointF offset;  // from the page's place, in pixels
    };
    // The entering page at `progress` (0..1, linear time) of the transition.
    static Frame frameAt(double progress, const QSizeF& pageSize);

    // Plays the transition of `entering`, which is already in place, over a
    // picture of the page it covers. Purely visual: the pages below take
    // input as usual meanwhile.
    static void play(QWidget* entering, const QPixmap& covered);

    // Transitions and other decorative animations end at once when off
    // (screenshots, tests).
    static void setAnimationsEnabled(bool enabled);
    static bool animationsEnabled();
};

}  // namespace dorvane::app
