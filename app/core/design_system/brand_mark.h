#pragma once

#include <QRectF>

class QPainter;

namespace dorvane::app {

// The workspace's mark: a rounded square with a white quote icon on a green
// gradient, painted into `square`. The shell's sidebar and the landing page
// show it.
void paintBrandMark(QPainter& painter, const QRectF& square);

}  // namespace dorvane::app
