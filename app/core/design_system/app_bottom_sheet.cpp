/*
 * Lays out, paints and drags a panel that sits on the bottom edge of its overlay. A sheet works in
 * one of two modes, told apart by m_fraction: above 0 its height is that share of the overlay and
 * a drag changes the share; at 0 the content decides the height and a drag moves the panel down by
 * m_dragOffset. The event filter on the handle changes these two fields, layoutPanel turns them
 * into a geometry, and paintEvent draws the surface behind wherever the panel then lies.
 */
#include "app/core/design_system/app_bottom_sheet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {

// The handle's pill: 32 x 4, in the middle of a 48 high strip.
class DragHandle : public QWidget {
public:
    explicit DragHandle(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("sheet-drag-handle"));
        setFixedHeight(48);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppTheme::current().colorScheme.onSurfaceVariant, 0.4));
        // 22 above, 4 of pill and 22 below make up the 48; 16 is half the pill's width. In a
        // handle 640 wide it runs from 304 to 336.
        const QRectF pill(width() / 2.0 - 16, 22, 32, 4);
        painter.drawRoundedRect(pill, 2, 2);
    }
};

}  // namespace

AppBottomSheet* AppBottomSheet::show(QWidget* anchor, QWidget* content,
                                     const BottomSheetOptions& options) {
    return new AppBottomSheet(anchor, content, options);
}

// The share starts at initialFraction, which also settles the mode. The handle is a plain widget,
// so its mouse events are taken by this object through an event filter.
AppBottomSheet::AppBottomSheet(QWidget* anchor, QWidget* content, const BottomSheetOptions& options)
    : AppOverlay(anchor, options.dismissible),
      m_options(options),
      m_fraction(options.initialFraction) {
    if (!options.objectName.isEmpty())
        setObjectName(options.objectName);
    m_panel->setObjectName(QStringLiteral("sheet-panel"));
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_handle = new DragHandle(m_panel);
    m_handle->installEventFilter(this);
    layout->addWidget(m_handle);
    if (content)
        layout->addWidget(content, 1);
    // Last, so that the handle and the content are already in the panel's layout when the base
    // class opens the sheet.
    open();
}

void AppBottomSheet::layoutPanel() {
    const int width = qMin(m_options.maxWidth, rect().width());
    // In an overlay 800 high the limit is 450 unless scrollControlled lifts it to 800. It bounds
    // only a sheet of its content's height; a share of 0.9 gives 720 either way.
    const int limit = m_options.scrollControlled ? rect().height() : rect().height() * 9 / 16;
    const int height =
        m_fraction > 0 ? qRound(rect().height() * m_fraction) : panelHeightFor(width, limit);
    // QRect's centre and bottom fall one short of the geometric ones, hence the two + 1. For a
    // sheet 640 wide in an overlay 1000 wide, 499 - 320 + 1 puts the left edge at 180 and leaves
    // 180 on the right.
    m_panel->setGeometry(QRect(rect().center().x() - width / 2 + 1,
                               rect().bottom() + 1 - height + m_dragOffset, width, height));
    // The surface is painted by this widget and not by the panel, so moving the panel alone would
    // leave the old shape behind.
    update();
}

void AppBottomSheet::paintEvent(QPaintEvent* event) {
    AppOverlay::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // As a QRectF the right and bottom edges are the true ones, without QRect's missing pixel.
    // Only the top corners are curved; the bottom ones stay square against the edge.
    const QRectF r = m_panel->geometry();
    const double radius = AppThemeData::kSheetTopRadius;
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    painter.fillPath(path, AppTheme::current().colorScheme.surface);
}

bool AppBottomSheet::eventFilter(QObject* watched, QEvent* event) {
    // A sheet that is not dismissible ignores the handle altogether, so it cannot be resized by
    // dragging either.
    if (watched == m_handle && isDismissible()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // Global coordinates, because the handle moves along with the panel and a position
                // within it would shift during the drag.
                m_dragStartY = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
                m_dragStartFraction = m_fraction;
                return true;
            case QEvent::MouseMove:
                // -1 means that no drag is under way; moves and releases without a press before
                // them change nothing.
                if (m_dragStartY >= 0) {
                    const int moved =
                        static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y() -
                        m_dragStartY;
                    if (m_fraction > 0 && rect().height() > 0) {
                        // Up grows the sheet to its largest share, down
                        // shrinks it (below the least it follows the pointer).
                        m_fraction =
                            qBound(0.01, m_dragStartFraction - double(moved) / rect().height(),
                                   m_options.maxFraction);
                    } else {
                        // A sheet of its content's height cannot be pulled above its resting
                        // place.
                        m_dragOffset = qMax(0, moved);
                    }
                    layoutPanel();
                }
                return true;
            case QEvent::MouseButtonRelease:
                if (m_dragStartY >= 0) {
                    m_dragStartY = -1;
                    if (m_fraction > 0) {
                        if (m_fraction < m_options.minFraction)
                            dismiss();
                        else
                            layoutPanel();
                        return true;
                    }
                    // Let go past a third of its height: the sheet closes.
                    if (m_dragOffset > m_panel->height() / 3) {
                        dismiss();
                    } else {
                        m_dragOffset = 0;
                        layoutPanel();
                    }
                }
                return true;
            default:
                break;
        }
    }
    return AppOverlay::eventFilter(watched, event);
}

}  // namespace dorvane::app
