#pragma once

#include <QMargins>

class QVBoxLayout;
class QWidget;

namespace dorvane::app {

struct CentredColumn {
    QWidget* widget;
    QVBoxLayout* layout;
};

// Lays `host` out as a column at most `maxWidth` wide, centred between two
// stretches with `margins` around it: narrower windows give it their whole
// width, wider ones the empty sides. The column's layout has no margins and
// `spacing` between its items.
CentredColumn centredColumn(QWidget* host, int maxWidth, const QMargins& margins, int spacing);

}  // namespace dorvane::app
