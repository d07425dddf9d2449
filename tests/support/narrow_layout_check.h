#pragma once

// What a person sees cut on a narrow window: buttons narrower than their
// label, one-line labels narrower than their text, and named widgets that
// reach past the right edge of the part looked at.

#include <QStringList>

class QWidget;

namespace dorvane::test {

// Everything cut under `root` (shown widgets only), one line each: the
// buttons of cutButtons (app_world.h); the labels that neither wrap nor
// elide on purpose and are narrower than their widest line; and the named
// widgets that stand past `root`'s right edge, unless a row that scrolls
// sideways holds them. Empty when nothing is cut.
QStringList cutTexts(QWidget* root);

}  // namespace dorvane::test
