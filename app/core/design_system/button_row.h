#pragma once

#include <QList>

class QWidget;

namespace dorvane::app {

// Lays `buttons` out side by side, `spacing` apart, in a row that keeps every
// label whole: layouts give the row its full width hint, never less, also
// when labels change later. Squeezed, buttons would cut their labels: the
// app's style sheet gives each a min-width, which a layout takes as the
// button's minimum even where its label needs more. Where the room can run
// short, put the row in a sideways scrolling area, or beside something that
// can give way (a title that elides).
QWidget* makeButtonRow(const QList<QWidget*>& buttons, int spacing, QWidget* parent = nullptr);

}  // namespace dorvane::app
