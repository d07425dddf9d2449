/*
 * Animates a page change with still pictures while the real page already sits in its place. play()
 * grabs the entering page and gives a PictureLayer over the same area a painting callback, which
 * asks frameAt() for opacity and offset at each paint. One process-wide switch turns play() into a
 * no-op.
 */
#include "app/core/theme/app_page_transitions.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "app/core/theme/picture_layer.h"

namespace dorvane::app {

namespace {

bool g_animationsEnabled = true;

}  // namespace

AppPageTransitionsBuilder::Frame AppPageTransitionsBuilder::frameAt(double progress,
                                                                    const QSizeF& pageSize) {
    // Progress outside 0..1 is clamped. For a 1000 by 800 page at 0.5, OutCubic gives 0.875, so
    // the offset is (3.125, 1.8); at 1 it is zero.
    const double t =
        QEasingCurve(QEasingCurve::OutCubic).valueForProgress(qBound(0.0, progress, 1.0));
    return {t,
            QPointF((1.0 - t) * 0.025 * pageSize.width(), (1.0 - t) * 0.018 * pageSize.height())};
}

void AppPageTransitionsBuilder::play(QWidget* entering, const QPixmap& covered) {
    if (!g_animationsEnabled || !entering || !entering->parentWidget() || !entering->isVisible()) {
        return;
    }
    // The covered page stays still under the entering page's frame, which
    // moves with the linear time through the transition's own curve.
    QPointer<QWidget> page = entering;
    const QPixmap picture = entering->grab();
    auto* layer = new PictureLayer(
        entering->parentWidget(), entering->geometry(), kDurationMs, QEasingCurve::Linear,
        [page, covered, picture](QPainter& painter, double progress) {
            // The page may be deleted or hidden during the animation; then nothing is painted.
            if (!page || !page->isVisible())
                return;
            if (!covered.isNull())
                painter.drawPixmap(0, 0, covered);
            const Frame frame = frameAt(progress, picture.deviceIndependentSize());
            painter.setOpacity(frame.opacity);
            painter.drawPixmap(frame.offset, picture);
        },
        QStringLiteral("page-transition"));
    Q_UNUSED(layer);
}

void AppPageTransitionsBuilder::setAnimationsEnabled(bool enabled) {
    g_animationsEnabled = enabled;
}

bool AppPageTransitionsBuilder::animationsEnabled() {
    return g_animationsEnabled;
}

}  // namespace dorvane::app
