/*
 * Paints a round key of the pad and tracks the mouse over it. Whether m_icon is empty decides the
 * look: a digit key gets a disc, an outline and its text, an icon key just the icon. The hover
 * flag and the button's own pressed state feed the same painting code.
 */
#include "app/features/lock/presentation/pin_key_button.h"

#include <QPainter>

#include "app/core/design_system/app_icons.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

PinKeyButton::PinKeyButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kSize, kSize);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

PinKeyButton* PinKeyButton::digit(int digit, QWidget* parent) {
    auto* key = new PinKeyButton(parent);
    key->setText(QString::number(digit));
    key->setObjectName(QStringLiteral("pin-key-%1").arg(digit));
    return key;
}

PinKeyButton* PinKeyButton::icon(const QString& iconName, QWidget* parent) {
    auto* key = new PinKeyButton(parent);
    key->m_icon = iconName;
    // An icon key has no text, so the icon's name stands in as its accessible name; setIconName()
    // keeps the two in step.
    key->setAccessibleName(iconName);
    return key;
}

void PinKeyButton::setIconName(const QString& name) {
    m_icon = name;
    setAccessibleName(name);
    update();
}

void PinKeyButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PinKeyButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PinKeyButton::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& scheme = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel off each side keeps the one-pixel outline inside the widget: the circle is 71
    // wide in a key of 72.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Hover and press tint every key alike, so that the icon keys react too.
    const double tint = isDown() ? 0.12 : m_hovered ? 0.06 : 0.0;
    if (m_icon.isEmpty()) {
        painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.6), 1));
        painter.setBrush(withOpacity(scheme.surface, 0.5));
        painter.drawEllipse(area);
    }
    // The tint goes over the disc but under the digit or icon, which therefore keeps its full
    // colour.
    if (tint > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(scheme.onSurface, tint));
        painter.drawEllipse(area);
    }
    if (!m_icon.isEmpty()) {
        AppIcons::paint(painter, m_icon, QRectF(rect()), kIconSize, scheme.onSurface);
        return;
    }
    QFont font = theme.textTheme.headlineMedium.withWeight(600).font();
    painter.setFont(font);
    painter.setPen(scheme.onSurface);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace dorvane::app
