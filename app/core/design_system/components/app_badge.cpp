/*
 * Paints a short label, with an icon before it if one is named, on a rounded coloured background.
 * The constructor and later changes both go through set(), which stores the values and asks for a
 * new layout and a repaint. Size hints, eliding and painting share the same paddings, icon width
 * and label font, and must change together or the label is cut at the wrong place.
 */
#include "app/core/design_system/components/app_badge.h"

#include <QPainter>

#include "app/core/design_system/app_icons.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {
constexpr int kIconSize = 12;
constexpr int kGap = 4;
constexpr int kPadX = 12;
constexpr int kPadY = 4;
}  // namespace

AppBadge::AppBadge(const QString& label, const QColor& foreground, const QColor& background,
                   const QString& icon, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("app-badge"));
    // Maximum lets a layout make the badge narrower than its hint but not wider; the height stays
    // at the hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    set(label, foreground, background, icon);
}

void AppBadge::set(const QString& label, const QColor& foreground, const QColor& background,
                   const QString& icon) {
    m_label = label;
    m_foreground = foreground;
    m_background = background;
    m_icon = icon;
    setAccessibleName(label);
    updateGeometry();
    update();
}

QFont AppBadge::labelFont() const {
    return AppTheme::current().textTheme.labelSmall.withWeight(700).font();
}

int AppBadge::iconWidth() const {
    return m_icon.isEmpty() ? 0 : kIconSize + kGap;
}

QSize AppBadge::sizeHint() const {
    const QFontMetrics metrics(labelFont());
    // A 40 pixel label with an icon gives 24 + 16 + 40 + 1 = 81; the extra pixel is slack so that
    // the label is not elided at its own hint.
    return QSize(2 * kPadX + iconWidth() + metrics.horizontalAdvance(m_label) + 1,
                 2 * kPadY + qMax(metrics.height(), m_icon.isEmpty() ? 0 : kIconSize));
}

QSize AppBadge::minimumSizeHint() const {
    // Leaves the label no width at all: padding and icon are what remains when space runs out.
    return QSize(2 * kPadX + iconWidth(), sizeHint().height());
}

QString AppBadge::shownLabel() const {
    const QFontMetrics metrics(labelFont());
    // The room equals the text rectangle in paintEvent(): at width 81 with an icon, 81 - 24 - 16 =
    // 41 here and 81 - 28 - 12 = 41 there.
    return metrics.elidedText(m_label, Qt::ElideRight, qMax(0, width() - 2 * kPadX - iconWidth()));
}

void AppBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    int x = kPadX;
    if (!m_icon.isEmpty()) {
        AppIcons::paint(painter, m_icon,
                        QRectF(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize), kIconSize,
                        m_foreground);
        x += kIconSize + kGap;
    }
    painter.setFont(labelFont());
    painter.setPen(m_foreground);
    painter.drawText(QRect(x, 0, width() - x - kPadX, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     shownLabel());
}

}  // namespace dorvane::app
