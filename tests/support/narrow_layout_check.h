#pragma once

// What a person sees cut on a narrow window: buttons narrower than their
// label, one-line labels narrower than their text, and named widgets that
// reach past the right edge of the part looked at.

#include <QStringList>

class QScrollArea;
class QWidget;

namespace dorvane::test {

// Everything cut under `root` (shown widgets only), one line each: the
// buttons of cutButtons (app_world.h); the labels that neither wrap nor
// elide on purpose and are narrower than their widest line; and the named
// widgets that stand past `root`'s right edge, unless a row that scrolls
// sideways holds them. Empty when nothing is cut.
QStringList cutTexts(QWidget* root);

// What a page that scrolls up and down shows cut: what cutTexts finds in
// its viewport; the page itself when it is wider than the viewport (its
// right part out of reach, as it never scrolls sideways); and the named
// widgets that reach past their parent's edges (a card given less height
// than its wrapped texts take).
QStringList cutOnPage(QScrollArea* page);

}  // namespace dorvane::test
