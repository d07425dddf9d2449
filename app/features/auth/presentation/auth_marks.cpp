/*
 * Draws the two marks at run time instead of loading images. paintedIcon prepares a transparent
 * pixmap and lets the caller's function draw into it, once for the normal and once for the
 * disabled state. The colour is fixed in the pixmaps, so a change of theme needs a new icon.
 */
#include "app/features/auth/presentation/auth_marks.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/core/theme/app_typography.h"

namespace dorvane::app {

namespace {

template <typename Draw>
QIcon paintedIcon(int size, const QColor& color, Draw draw) {
    auto pixmapIn = [&](const QColor& c) {
        const qreal dpr = qApp->devicePixelRatio();
        // The pixmap holds device pixels while drawing stays in logical ones: size 18 at a ratio
        // of 2 gives 36 by 36 pixels, still painted as 18 by 18.
        QPixmap pixmap(QSize(size, size) * dpr);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, QRectF(0, 0, size, size), c);
        return pixmap;
    };
    QIcon icon;
    icon.addPixmap(pixmapIn(color), QIcon::Normal);
    QColor disabled = color;
    disabled.setAlphaF(0.38f);
    icon.addPixmap(pixmapIn(disabled), QIcon::Disabled);
    return icon;
}

}  // namespace

QIcon googleMarkIcon(const QColor& color, int size) {
    return paintedIcon(size, color, [size](QPainter& painter, const QRectF& area, QColor c) {
        QFont font(QString::fromLatin1(AppTypography::kFontFamily));
        font.setPixelSize(size);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(c);
        painter.drawText(area, Qt::AlignCenter, QStringLiteral("G"));
    });
}

QIcon appleMarkIcon(const QColor& color, int size) {
    return paintedIcon(size, color, [](QPainter& painter, const QRectF& area, QColor c) {
        const qreal w = area.width();
        // Two round halves make the fruit; a circle takes the bite out of
        // its right side; a leaf stands above.
        QPainterPath fruit;
        fruit.addEllipse(QRectF(w * 0.10, w * 0.28, w * 0.46, w * 0.66));
        fruit.addEllipse(QRectF(w * 0.44, w * 0.28, w * 0.46, w * 0.66));
        // The halves overlap from 0.44 to 0.56 of the width; winding fill keeps that strip solid,
        // where the default odd-even rule would leave a hole.
        fruit.setFillRule(Qt::WindingFill);
        QPainterPath bite;
        bite.addEllipse(QRectF(w * 0.74, w * 0.38, w * 0.30, w * 0.30));
        fruit = fruit.simplified().subtracted(bite);
        QPainterPath leaf;
        leaf.addEllipse(QRectF(-w * 0.07, -w * 0.15, w * 0.14, w * 0.30));
        QTransform turn;
        // The leaf is centred on the origin, so it is turned about its own middle first and then
        // moved, at size 18 to (10.08, 2.88).
        turn.translate(w * 0.56, w * 0.16);
        turn.rotate(40);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        painter.drawPath(fruit);
        painter.drawPath(turn.map(leaf));
    });
}

}  // namespace dorvane::app
