#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace dorvane::app {

// The marks of the two sign-in providers' buttons: a bold letter G, and an
// apple.
QIcon googleMarkIcon(const QColor& color, int size = 18);
QIcon appleMarkIcon(const QColor& color, int size = 18);

}  // namespace dorvane::app
