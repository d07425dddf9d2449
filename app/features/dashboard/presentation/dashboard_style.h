#pragma once

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace dorvane::app {

// The dashboard's fixed colours, the same in both themes.
namespace dashboard_colors {
inline const QColor brandStart{0x06, 0x4E, 0x3B};
inline const QColor brandEnd{0x0F, 0x9F, 0x75};
inline const QColor accepted{0x15, 0x80, 0x3D};
inline const QColor pending{0xB5, 0x47, 0x08};
inline const QColor pendingBadge{0xFF, 0xFA, 0xEB};
inline const QColor rate{0x0E, 0x74, 0x90};
inline const QColor serviceForm{0x0F, 0x76, 0x6E};
}  // namespace dashboard_colors

// The brand gradient, from the top left to the bottom right of `rect`.
QLinearGradient brandGradient(const QRectF& rect);

// The height `widget` takes at `width`: its height for that width when it
// has one, else its preferred height.
int heightAt(const QWidget* widget, int width);

// Fills the widget with a rounded box on the brand gradient.
void paintBrandBox(QWidget* widget, qreal radius);

// Roboto at a pixel size and weight.
QFont dashboardFont(double pixelSize, int weight);

}  // namespace dorvane::app
