/*
 * Builds the phone layout's navigation bar, its items and the floating action button. The bar
 * makes one item for each shell destination, and a click on an item passes its index to the
 * caller's onSelect without changing the selection here. Items paint themselves from their
 * selected, hover, pressed and focus states. The floating button is drawn by its style sheet, with
 * a shadow that is refreshed on press and release.
 */
#include "app/features/shell/presentation/mobile_navigation.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/shell/domain/shell_destinations.h"

namespace dorvane::app {

// --- MobileNavigationItem ----------------------------------------------------

MobileNavigationItem::MobileNavigationItem(int index, const QString& icon, const QString& label,
                                           bool selected, bool showLabel, QWidget* parent)
    : QAbstractButton(parent),
      m_index(index),
      m_icon(icon),
      m_label(label),
      m_selected(selected),
      m_showLabel(showLabel) {
    setObjectName(QStringLiteral("mobile-destination-%1").arg(index));
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Without its label on screen the label is still told.
    if (!showLabel)
        setToolTip(label);
    // Lets the item fill the bar's height and its share of the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MobileNavigationItem::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& s = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The indicator (32) and, when shown, the label (4 + 16) centred together.
    const double indicatorTop = m_showLabel ? (height() - 52) / 2.0 : (height() - 32) / 2.0;
    // The 52 is 32 + 4 + 16. In a labelled item 72 high the indicator runs from 10 to 42 and the
    // label from 46 to 62; without a label, an item 56 high puts the indicator at 12.
    const QRectF indicator((width() - 56) / 2.0, indicatorTop, 56, 32);
    painter.setPen(Qt::NoPen);
    // Selection is tested first, so a selected item shows no hover or pressed tint.
    if (m_selected) {
        painter.setBrush(withOpacity(s.primary, 0.10));
        painter.drawRoundedRect(indicator, 12, 12);
    } else if (underMouse() || isDown()) {
        painter.setBrush(withOpacity(s.onSurface, isDown() ? 0.08 : 0.04));
        painter.drawRoundedRect(indicator, 12, 12);
    }
    if (hasFocus()) {
        painter.setPen(QPen(s.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // The ring lies 2 outside the indicator, and its radius grows by the same 2 so that the
        // corners stay parallel.
        painter.drawRoundedRect(indicator.adjusted(-2, -2, 2, 2), 14, 14);
        painter.setPen(Qt::NoPen);
    }
    AppIcons::paint(painter, m_icon, indicator, 24, m_selected ? s.primary : s.onSurfaceVariant);
    if (!m_showLabel)
        return;
    painter.setFont(labelFont());
    painter.setPen(m_selected ? s.primary : theme.palette.muted);
    // This width must match the one shownLabel cuts to, or the text could be clipped or shortened
    // too early.
    const QRectF labelRect(kLabelInset, indicator.bottom() + 4, width() - 2 * kLabelInset, 16);
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop, shownLabel());
}

QFont MobileNavigationItem::labelFont() {
    // The bar's small label style in both states: six labels share a
    // phone's width, and a bolder selected one would no longer fit.
    return AppTheme::current().textTheme.labelSmall.font();
}

// The text that paintEvent draws, cut for the current width. The lower bound of 0 covers an item
// narrower than its two insets, for instance before it is laid out.
QString MobileNavigationItem::shownLabel() const {
    return QFontMetrics(labelFont())
        .elidedText(m_label, Qt::ElideRight, qMax(0, width() - 2 * kLabelInset));
}

// --- MobileNavigation --------------------------------------------------------

MobileNavigation::MobileNavigation(bool shortBar, int currentIndex,
                                   std::function<void(int)> onSelect, const QLocale& locale,
                                   QWidget* parent)
    : QWidget(parent), m_short(shortBar), m_currentIndex(currentIndex) {
    setObjectName(QStringLiteral("MobileNavigation"));
    setFixedHeight(shortBar ? kShortHeight : kHeight);
    const AppLocalizations& texts = lookupAppLocalizations(locale);
    auto* row = new QHBoxLayout(this);
    // The top margin of 1 leaves the row free for the divider drawn in paintEvent.
    row->setContentsMargins(4, 1, 4, 0);
    row->setSpacing(0);
    for (int index = 0; index < kShellDestinationCount; ++index) {
        // A currentIndex outside the range matches no item, so none is selected.
        const bool selected = index == currentIndex;
        // In the short bar only the selected item shows its label: with currentIndex 2, item 2 has
        // one and the others get a tooltip instead.
        auto* item = new MobileNavigationItem(index, mobileDestinationIcon(index),
                                              mobileDestinationLabel(texts, locale, index),
                                              selected, !shortBar || selected, this);
        // Both captures are copies: the loop's index changes and the constructor's parameter goes
        // away before any click arrives.
        connect(item, &QAbstractButton::clicked, this, [onSelect, index] {
            if (onSelect)
                runAction([&] { onSelect(index); });
        });
        m_items.append(item);
        // The same stretch for each item shares the width evenly.
        row->addWidget(item, 1);
    }
}

// The divider is painted over the background along the top edge, where the bar meets the content.
void MobileNavigation::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.fillRect(rect(), theme.palette.surface);
    painter.fillRect(QRect(0, 0, width(), 1), theme.palette.divider);
}

// --- ShellFab ----------------------------------------------------------------

ShellFab::ShellFab(bool extended, const QString& label, std::function<void()> onPressed,
                   QWidget* parent)
    : QPushButton(parent),
      m_extended(extended),
      m_label(label),
      m_shadow(new QGraphicsDropShadowEffect(this)) {
    setObjectName(QString::fromLatin1(kTag));
    setProperty("heroTag", QString::fromLatin1(kTag));
    setProperty("variant", "fab");
    const AppThemeData& theme = AppTheme::current();
    setIcon(AppIcons::icon(QStringLiteral("add"), theme.colorScheme.onPrimary, 24));
    setIconSize(QSize(24, 24));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    // The extended form shows its label beside the icon. The small form is a 40 x 40 circle,
    // radius 20, with the label only in its tooltip and accessible name.
    if (extended) {
        setText(label);
        setStyleSheet(
            QStringLiteral("QPushButton { border-radius: 12px; min-height: 56px; max-height: 56px;"
                           " padding: 0px 20px 0px 16px; }"));
    } else {
        setToolTip(label);
        setFixedSize(40, 40);
        setStyleSheet(
            QStringLiteral("QPushButton { border-radius: 20px; min-height: 40px;"
                           " min-width: 40px; padding: 0px; }"));
    }
    m_shadow->setColor(QColor(0, 0, 0, 70));
    // The widget takes ownership of the effect; m_shadow is kept only to adjust it, and setting
    // another effect would delete it.
    setGraphicsEffect(m_shadow);
    // Gives the shadow its first depth; the pressed and released signals then bring it up to date.
    updateShadow();
    connect(this, &QPushButton::pressed, this, [this] { updateShadow(); });
    connect(this, &QPushButton::released, this, [this] { updateShadow(); });
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            runAction(onPressed);
    });
}

QSize ShellFab::sizeHint() const {
    if (!m_extended)
        return QSize(40, 40);
    // Padding 16, the icon 24, a gap of 8, the label and padding 20; the
    // style's own hint leaves the bold label short of room.
    ensurePolished();
    // Measured in the heavier weight, after polishing has settled the font. A label 80 wide needs
    // 16 + 24 + 8 + 80 + 20 = 148, and 4 spare make 152; the style's own width is used if it is
    // larger.
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const int label = QFontMetrics(bold).horizontalAdvance(m_label);
    return QSize(qMax(QPushButton::sizeHint().width(), 16 + 24 + 8 + label + 20 + 4), 56);
}

// Blur and offset both follow elevation(), so the shadow spreads as it drops: a depth of 6 gives a
// blur of 24 and an offset of 6 downwards.
void ShellFab::updateShadow() {
    const int depth = elevation();
    m_shadow->setBlurRadius(depth * 4);
    m_shadow->setOffset(0, depth);
}

}  // namespace dorvane::app
