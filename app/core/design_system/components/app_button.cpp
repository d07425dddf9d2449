/*
 * A push button whose frame comes from the style and whose icon, label or progress arc it paints
 * itself. The action and the loading flag together decide whether it is enabled; setters that
 * touch either go through updateState(), which also starts or stops the arc's animation. The
 * animation writes the phase and asks for a repaint, and paintEvent() reads it. A click runs the
 * stored action through runAction().
 */
#include "app/core/design_system/components/app_button.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVariantAnimation>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/circular_progress_indicator.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"

namespace dorvane::app {

namespace {
constexpr int kIconSize = 18;
constexpr int kGap = 8;
constexpr int kPadding = 24;
}  // namespace

AppButton::AppButton(const QString& label, std::function<void()> onPressed, const QString& icon,
                     bool loading, bool outlined, QWidget* parent)
    : QPushButton(parent),
      m_label(label),
      m_icon(icon),
      m_onPressed(std::move(onPressed)),
      m_loading(loading),
      m_outlined(outlined),
      m_spinner(new QVariantAnimation(this)) {
    // Set during construction, before the button is polished, so a style sheet rule that selects
    // on the property applies without polishing again.
    if (outlined)
        setProperty("variant", "outlined");
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    m_spinner->setStartValue(0.0);
    m_spinner->setEndValue(1.0);
    m_spinner->setDuration(CircularProgressIndicator::kTurnMs);
    // A loop count of -1 repeats until updateState() stops the animation.
    m_spinner->setLoopCount(-1);
    connect(m_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_phase = v.toDouble();
        update();
    });
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_loading || !m_onPressed)
            return;
        auto action = m_onPressed;  // the action may replace or delete the button
        runAction(action);
    });
    updateState();
}

void AppButton::setLabel(const QString& label) {
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void AppButton::setIconName(const QString& icon) {
    m_icon = icon;
    updateGeometry();
    update();
}

void AppButton::setOnPressed(std::function<void()> onPressed) {
    m_onPressed = std::move(onPressed);
    updateState();
}

void AppButton::setLoading(bool loading) {
    m_loading = loading;
    updateState();
    // Loading changes the size hint from the label's width to the indicator's, so the layout has
    // to ask again.
    updateGeometry();
}

// Brings the enabled state and the animation in line with m_loading and m_onPressed; call it after
// changing either. With animations off the arc is still drawn while loading, but stands still at
// the last phase, 0.15 if it never ran.
void AppButton::updateState() {
    setEnabled(!m_loading && m_onPressed);
    if (m_loading && AppPageTransitionsBuilder::animationsEnabled()) {
        // setOnPressed() also gets here during loading, and a turn under way is left to go on.
        if (m_spinner->state() != QAbstractAnimation::Running)
            m_spinner->start();
    } else {
        m_spinner->stop();
    }
    update();
}

QSize AppButton::sizeHint() const {
    // The label's font comes from the style sheet, applied at polish.
    ensurePolished();
    const QFontMetrics metrics(font());
    int content = kIconSize;
    if (!m_loading) {
        content =
            metrics.horizontalAdvance(m_label) + 1 + (m_icon.isEmpty() ? 0 : kIconSize + kGap);
    }
    // A 100 pixel label with an icon gives 100 + 1 + 26 = 127, and 175 with the padding. While
    // loading it is 18 + 48 = 66, whatever the label.
    return QSize(qMax(64, content + 2 * kPadding), 52);
}

QSize AppButton::minimumSizeHint() const {
    // The label may shrink (it is elided); the frame stays.
    return QSize(64, 52);
}

QColor AppButton::contentColor() const {
    const ColorScheme& s = AppTheme::current().colorScheme;
    // Checked first, so a disabled button looks the same in content whether outlined or filled.
    if (!isEnabled())
        return withOpacity(s.onSurface, 0.38);
    return m_outlined ? s.primary : s.onPrimary;
}

void AppButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The frame and fill come from the style sheet; the content is ours.
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are cleared so that the style draws the frame alone and the content painted
    // below does not appear twice.
    option.text.clear();
    option.icon = QIcon();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QColor color = contentColor();
    const QRect area = rect().adjusted(kPadding, 0, -kPadding, 0);
    if (m_loading) {
        // Loading shows the indicator alone.
        const QColor spinner = AppTheme::current().colorScheme.primary;
        // QRect::center() is a whole pixel, and the added half moves to that pixel's middle: at
        // width 101 the centre is 50 and the box runs from 41.5 to 59.5.
        const QRectF box(rect().center().x() - kIconSize / 2.0 + 0.5,
                         rect().center().y() - kIconSize / 2.0 + 0.5, kIconSize, kIconSize);
        CircularProgressIndicator::paint(painter, box, 2, spinner, m_phase);
        return;
    }
    const QFontMetrics metrics(font());
    const int iconWidth = m_icon.isEmpty() ? 0 : kIconSize + kGap;
    // Elided before centring, so that icon and label are centred as one block by the width really
    // drawn.
    const QString text =
        metrics.elidedText(m_label, Qt::ElideRight, qMax(0, area.width() - iconWidth));
    const int contentWidth = iconWidth + metrics.horizontalAdvance(text);
    // At width 175 with an icon and a 100 pixel label, the area spans 24 to 150 with centre 87, so
    // x is 87 - 63 + 1 = 25. The label then starts at 51 and has exactly 150 - 51 + 1 = 100
    // pixels.
    int x = area.center().x() - contentWidth / 2 + 1;
    if (!m_icon.isEmpty()) {
        AppIcons::paint(
            painter, m_icon,
            QRectF(x, rect().center().y() - kIconSize / 2.0 + 0.5, kIconSize, kIconSize), kIconSize,
            color);
        x += iconWidth;
    }
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(QRect(x, 0, area.right() - x + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     text);
}

void AppButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // contentColor() is worked out at each paint from the enabled state and the theme, so a
    // repaint is enough to pick up a change.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        update();
}

}  // namespace dorvane::app
