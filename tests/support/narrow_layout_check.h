#pragma once

// What a person sees cut on a narrow window: buttons narrower than their
// label, labels narrower than their text or one of its words, and named
// widgets that reach past the right edge of the part looked at.

#include <QStringList>

class QLineEdit;
class QScrollArea;
class QWidget;

namespace dorvane::test {

// Everything cut under `root` (shown widgets only), one line each: the
// buttons of cutButtons (app_world.h); the labels that neither wrap nor
// elide on purpose and are narrower than their widest line; the labels
// that wrap at blanks only and are narrower than their widest word; and the named
// widgets that stand past `root`'s right edge, unless a row that scrolls
// sideways holds them. Empty when nothing is cut.
QStringList cutTexts(QWidget* root);

// What a page that scrolls up and down shows cut: what cutTexts finds in
// its viewport; the page itself when it is wider than the viewport (its
// right part out of reach, as it never scrolls sideways); and the named
// widgets that reach past their parent's edges (a card given less height
// than its wrapped texts take).
QStringList cutOnPage(QScrollArea* page);

// Whether a one-line field without actions shows all of its text at its
// present width, with its frame, padding and text margins (a suffix) taken
// off, rather than a part of it scrolled into view.
bool lineShowsWhole(const QLineEdit* field);

// The texts of the shown fitting labels (amounts) named `name` under
// `root`, in order, each followed by " (drawn smaller)" where it is drawn
// below its own size.
QStringList fittedTexts(const QWidget* root, const QString& name);

}  // namespace dorvane::test
