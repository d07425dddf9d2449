/*
 * Builds a complete look from a brightness and installs it on the running application.
 * AppTheme::build() gathers the palette, the seeded colour scheme and the text styles; qPalette()
 * maps them to Qt's colour roles, and styleSheet() joins one fragment of rules per widget family.
 * apply() stores the look in a function-local static, which current() hands out by reference, and
 * then sets both results on QApplication, so that object must exist first. Several fragments style
 * the same widget class, so the order in which they are joined matters.
 */
#include "app/core/theme/app_theme.h"

#include <QApplication>

namespace dorvane::app {

namespace {

// Made on first use, so it does not depend on the order in which other files' statics are
// initialised. The reference is to the one stored look: whoever keeps it across apply() sees the
// new values.
AppThemeData& currentTheme() {
    static AppThemeData theme = AppTheme::light();
    return theme;
}

}  // namespace

// Taken from a light theme built once, not from current(), so applying the dark theme does not
// change it.
QColor brandPrimary() {
    static const QColor primary = AppTheme::light().colorScheme.primary;
    return primary;
}

// The alpha is written as QColor's integer from 0 to 255, which Qt style sheets accept, not as a
// fraction: half-transparent black becomes "rgba(0, 0, 0, 128)".
QString cssColor(const QColor& color) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

namespace {

// One piece of the style sheet per widget family, in the order they are
// joined.

QString rgba(const QColor& color) {
    return cssColor(color);
}

// Text fields: filled, no visible side until focused (a primary side).
// The transparent 2 px side keeps the text in place when it appears.
QString textFieldStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const AppPalette& p = t.palette;
    const QString disabledText = rgba(withOpacity(s.onSurface, 0.38));
    // Each arg call fills the lowest numbered places still left, so the argument order must follow
    // the numbers: the two colours take %1 and %2, the radius %3, the padding %4 and the last call
    // %5 to %10. The padding is 16 - 2 = 14 px because the 2 px border takes the rest, which keeps
    // the text 16 px from the edge. The error rule stands after the focus rule and weighs the
    // same, so a focused field in error keeps its error border.
    return QStringLiteral(
               "QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QComboBox {"
               " background: %1; color: %2; border: 2px solid transparent; border-radius: %3px;"
               " padding: %4px; selection-background-color: %5; selection-color: %2; }"
               "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QAbstractSpinBox:focus,"
               " QComboBox:focus { border-color: %6; }"
               "QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled,"
               " QAbstractSpinBox:disabled, QComboBox:disabled { color: %7; }"
               "QLineEdit[error=\"true\"], QPlainTextEdit[error=\"true\"], "
               "QComboBox[error=\"true\"]"
               " { border-color: %8; }"
               "QComboBox::drop-down { border: none; width: 28px; }"
               "QComboBox QAbstractItemView { background: %9; color: %2; border: 1px solid %10;"
               " selection-background-color: %5; outline: none; }")
        .arg(rgba(p.fieldFill), rgba(p.ink))
        .arg(AppThemeData::kControlRadius)
        .arg(AppThemeData::kFieldPadding - 2)
        .arg(rgba(withOpacity(s.primary, 0.24)), rgba(s.primary), disabledText, rgba(p.error),
             rgba(p.surface), rgba(p.divider));
}

// Buttons: filled by default; "outlined", "tonal" and "text" variants
// below.
QString buttonStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const QString disabledFill = rgba(withOpacity(s.onSurface, 0.12));
    const QString disabledText = rgba(withOpacity(s.onSurface, 0.38));
    // The state rules weigh the same, so a later one wins: a button that is both hovered and
    // pressed shows the pressed fill. That fill is blended with 0.12 against 0.08 for hover, which
    // sets it further apart from the resting one.
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
               " min-height: %4px; min-width: %5px; padding: 0px 24px; font-weight: 600;"
               " font-size: 14px; }"
               "QPushButton:hover { background: %6; }"
               "QPushButton:pressed { background: %7; }"
               "QPushButton:disabled { background: %8; color: %9; }"
               "QPushButton:focus { outline: none; }")
        .arg(rgba(s.primary), rgba(s.onPrimary))
        .arg(AppThemeData::kControlRadius)
        .arg(AppThemeData::kButtonMinHeight)
        .arg(AppThemeData::kButtonMinWidth)
        .arg(rgba(blend(s.primary, s.onPrimary, 0.08)), rgba(blend(s.primary, s.onPrimary, 0.12)),
             disabledFill, disabledText);
}

// The outlined, tonal, text and danger variants of the buttons.
QString buttonVariantStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const AppPalette& p = t.palette;
    const QString disabledFill = rgba(withOpacity(s.onSurface, 0.12));
    const QString disabledText = rgba(withOpacity(s.onSurface, 0.38));
    // An attribute such as variant weighs as much as a state such as :hover, so these rules
    // override the plain button's hover and pressed fills only because they come later in the
    // sheet. A tonal button therefore keeps its own fill when pressed, although it has no pressed
    // rule. The first arg call fills %1 to %9 and the second continues at %10; a new colour has to
    // be placed in that sequence.
    return QStringLiteral(
               "QPushButton[variant=\"outlined\"] { background: transparent; color: %1;"
               " border: 1px solid %2; }"
               "QPushButton[variant=\"outlined\"]:hover { background: %3; }"
               "QPushButton[variant=\"outlined\"]:pressed { background: %4; }"
               "QPushButton[variant=\"outlined\"]:disabled { background: transparent; color: %5;"
               " border-color: %6; }"
               "QPushButton[variant=\"tonal\"] { background: %7; color: %8; }"
               "QPushButton[variant=\"tonal\"]:hover { background: %9; }"
               "QPushButton[variant=\"tonal\"]:disabled { background: %10; color: %5; }"
               "QPushButton[variant=\"text\"], QPushButton:flat { background: transparent; color: "
               "%1;"
               " min-height: 40px; padding: 0px 12px; }"
               "QPushButton[variant=\"text\"]:hover, QPushButton:flat:hover { background: %3; }"
               "QPushButton[variant=\"text\"]:disabled, QPushButton:flat:disabled { color: %5; }"
               "QPushButton[variant=\"text\"]:checked { background: %4; }"
               "QPushButton[variant=\"danger\"] { background: %11; color: %12; }")
        .arg(rgba(s.primary), rgba(p.divider), rgba(withOpacity(s.primary, 0.08)),
             rgba(withOpacity(s.primary, 0.12)), disabledText, rgba(withOpacity(s.onSurface, 0.12)),
             rgba(s.secondaryContainer), rgba(s.onSecondaryContainer),
             rgba(blend(s.secondaryContainer, s.onSecondaryContainer, 0.08)))
        .arg(disabledFill, rgba(p.error), rgba(s.onError));
}

// Chips (filters): the chip background, primary-tinted when selected,
// no side. The floating action button: primary on on-primary.
QString chipAndFabStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const AppPalette& p = t.palette;
    // Both variants are push buttons and inherit what they do not set from the plain button rule.
    // The chip has to reset the minimum width of 64 px to 0 and the height of 52 px to 32, or
    // short filters would be as large as buttons. The checked rule follows the hover rule, so a
    // selected chip keeps its tint under the pointer. %6 serves twice, as the selected chip's text
    // and as the floating button's fill.
    return QStringLiteral(
               "QPushButton[variant=\"chip\"] { background: %1; color: %2; border: none; "
               "border-radius: %3px;"
               " min-height: 32px; min-width: 0px; padding: 0px 12px; font-size: 12px; "
               "font-weight: 500; }"
               "QPushButton[variant=\"chip\"]:hover { background: %4; }"
               "QPushButton[variant=\"chip\"]:checked { background: %5; color: %6; }"
               "QPushButton[variant=\"fab\"] { background: %6; color: %7; border-radius: %3px;"
               " min-height: 56px; padding: 0px 16px; }"
               "QPushButton[variant=\"fab\"]:hover { background: %8; }")
        .arg(rgba(p.fieldFill), rgba(p.ink))
        .arg(AppThemeData::kControlRadius)
        .arg(rgba(blend(p.fieldFill, p.ink, 0.06)), rgba(withOpacity(s.primary, 0.12)),
             rgba(s.primary), rgba(s.onPrimary), rgba(blend(s.primary, s.onPrimary, 0.08)));
}

// Icon buttons: round, transparent or tonal.
QString iconButtonStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const QString disabledText = rgba(withOpacity(s.onSurface, 0.38));
    // The 20 px radius makes a full circle at 40 px, for example a 24 px icon with 8 px of padding
    // on each side; a larger button becomes a rounded square. The disabled rule comes last so that
    // its text colour also wins over the tonal and filled variants, whose backgrounds stay.
    return QStringLiteral(
               "QToolButton { background: transparent; color: %1; border: none; border-radius: "
               "20px;"
               " padding: 8px; }"
               "QToolButton:hover { background: %2; }"
               "QToolButton:pressed { background: %3; }"
               "QToolButton[variant=\"tonal\"] { background: %4; color: %5; }"
               "QToolButton[variant=\"tonal\"]:hover { background: %6; }"
               "QToolButton[variant=\"filled\"] { background: %7; color: %8; }"
               "QToolButton:disabled { color: %9; }")
        .arg(rgba(s.onSurfaceVariant), rgba(withOpacity(s.onSurface, 0.08)),
             rgba(withOpacity(s.onSurface, 0.12)), rgba(s.secondaryContainer),
             rgba(s.onSecondaryContainer),
             rgba(blend(s.secondaryContainer, s.onSecondaryContainer, 0.08)), rgba(s.primary),
             rgba(s.onPrimary), disabledText);
}

// Small and label texts are muted; errors in the error colour.
QString labelStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const AppPalette& p = t.palette;
    // These rules match dynamic properties, which Qt reads when it polishes the widget. Code that
    // changes muted or role on a label already shown must have it polished again to see the new
    // colour. On a label with both, the role colour wins because its rule comes later.
    return QStringLiteral(
               "QLabel { color: %1; background: transparent; }"
               "QLabel[muted=\"true\"] { color: %2; }"
               "QLabel[role=\"error\"] { color: %3; }"
               "QLabel[role=\"primary\"] { color: %4; }"
               "QLabel[role=\"variant\"] { color: %5; }")
        .arg(rgba(p.ink), rgba(p.muted), rgba(p.error), rgba(s.primary), rgba(s.onSurfaceVariant));
}

// Scrolling areas take the colour of what they sit on; thin scroll bars.
QString scrollAreaStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    // The two-level child selector reaches the content widget, which sits inside the scroll area's
    // viewport. The bar is 10 px thick with a 2 px margin on each side, leaving a 6 px handle that
    // the 3 px radius rounds fully. The minimum length of 32 px keeps the handle easy to grab when
    // the content is very long, and the zero-sized line controls remove the arrow buttons.
    return QStringLiteral(
               "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; border: "
               "none; "
               "}"
               "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }"
               "QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }"
               "QScrollBar::handle { background: %1; border-radius: 3px; }"
               "QScrollBar::handle:vertical { min-height: 32px; }"
               "QScrollBar::handle:horizontal { min-width: 32px; }"
               "QScrollBar::handle:hover { background: %2; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: "
               "none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(rgba(withOpacity(s.outline, 0.35)), rgba(withOpacity(s.outline, 0.6)));
}

// Tool tips and menus in the inverse and surface colours; thin dividers.
QString tooltipMenuAndDividerStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const AppPalette& p = t.palette;
    // A divider is a QFrame whose background is the line itself, so it needs the height limit of 1
    // px; without it the layout could stretch it into a block.
    return QStringLiteral(
               "QToolTip { background: %1; color: %2; border: none; border-radius: 4px;"
               " padding: 4px 8px; font-size: 12px; }"
               "QMenu { background: %3; color: %4; border: 1px solid %5; border-radius: 8px;"
               " padding: 4px; }"
               "QMenu::item { padding: 8px 16px; border-radius: 6px; }"
               "QMenu::item:selected { background: %6; }"
               "QMenu::separator { height: 1px; background: %5; margin: 4px 8px; }"
               "QFrame[divider=\"true\"] { background: %5; border: none; max-height: 1px; }")
        .arg(rgba(s.inverseSurface), rgba(s.onInverseSurface), rgba(p.surface), rgba(p.ink),
             rgba(p.divider), rgba(withOpacity(s.primary, 0.08)));
}

// Check boxes and radio buttons in the ink colour; tabs underlined in primary when selected.
QString checkBoxAndTabStyles(const AppThemeData& t) {
    const ColorScheme& s = t.colorScheme;
    const AppPalette& p = t.palette;
    // Unselected tabs carry a transparent 2 px bottom border, so selecting one only colours it and
    // the text does not move.
    return QStringLiteral(
               "QCheckBox, QRadioButton { color: %1; spacing: 8px; }"
               "QTabBar::tab { background: transparent; color: %2; padding: 10px 16px;"
               " border: none; border-bottom: 2px solid transparent; }"
               "QTabBar::tab:selected { color: %3; border-bottom-color: %3; }")
        .arg(rgba(p.ink), rgba(p.muted), rgba(s.primary));
}

}  // namespace

AppThemeData AppTheme::build(Brightness brightness) {
    AppThemeData t;
    t.brightness = brightness;
    t.palette = AppPalette::of(brightness);
    // The seeded scheme is assigned whole, so the overrides below must come after it.
    t.colorScheme = ColorScheme::fromSeed(t.palette.seed, brightness);
    // The product fixes these two roles; everything else follows the seed.
    t.colorScheme.surface = t.palette.surface;
    t.colorScheme.error = t.palette.error;
    // The text styles are worked out from the brightness alone, so changing the palette or scheme
    // of a finished theme does not recolour them.
    t.textTheme = AppTypography::textTheme(brightness);
    return t;
}

const AppThemeData& AppTheme::current() {
    return currentTheme();
}

// The look is stored before Qt is told, because setting the palette and the style sheet makes
// widgets update, and code that runs then may read current(). Like other widget calls, this
// belongs on the GUI thread.
void AppTheme::apply(const AppThemeData& theme) {
    currentTheme() = theme;
    QApplication::setPalette(theme.qPalette());
    qApp->setStyleSheet(theme.styleSheet());
}

QPalette AppThemeData::qPalette() const {
    const ColorScheme& s = colorScheme;
    const AppPalette& p = palette;
    QPalette q;
    // Active and inactive get the same colours, so a window does not change its look when it loses
    // focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        q.setColor(group, QPalette::Window, p.background);
        q.setColor(group, QPalette::WindowText, p.ink);
        q.setColor(group, QPalette::Base, p.fieldFill);
        q.setColor(group, QPalette::AlternateBase, s.surfaceContainerLow);
        q.setColor(group, QPalette::Text, p.ink);
        q.setColor(group, QPalette::PlaceholderText, p.hint);
        q.setColor(group, QPalette::Button, p.surface);
        q.setColor(group, QPalette::ButtonText, p.ink);
        q.setColor(group, QPalette::BrightText, s.onError);
        q.setColor(group, QPalette::Highlight, s.primary);
        q.setColor(group, QPalette::HighlightedText, s.onPrimary);
        q.setColor(group, QPalette::Link, s.primary);
        q.setColor(group, QPalette::LinkVisited, s.primary);
        q.setColor(group, QPalette::ToolTipBase, s.inverseSurface);
        q.setColor(group, QPalette::ToolTipText, s.onInverseSurface);
        q.setColor(group, QPalette::Light, p.surface);
        q.setColor(group, QPalette::Midlight, p.fieldFill);
        q.setColor(group, QPalette::Mid, p.divider);
        q.setColor(group, QPalette::Dark, s.outline);
        q.setColor(group, QPalette::Shadow, s.shadow);
    }
    // The disabled group is set apart from the loop; roles not named here keep the values of a
    // default-constructed QPalette. Placeholder text fades together with the real text, so a hint
    // does not stand out in a disabled field.
    const QColor disabledText = withOpacity(s.onSurface, 0.38);
    q.setColor(QPalette::Disabled, QPalette::Window, p.background);
    q.setColor(QPalette::Disabled, QPalette::Base, p.fieldFill);
    q.setColor(QPalette::Disabled, QPalette::Button, p.surface);
    for (auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        q.setColor(QPalette::Disabled, role, disabledText);
    }
    q.setColor(QPalette::Disabled, QPalette::Highlight, withOpacity(s.onSurface, 0.12));
    return q;
}

QString AppThemeData::styleSheet() const {
    // The plain button rules must come before the variants, chips and floating button, since rules
    // of equal weight are decided by position. Moving buttonStyles() behind them would give an
    // outlined button the filled hover colour.
    return textFieldStyles(*this) + buttonStyles(*this) + buttonVariantStyles(*this) +
           chipAndFabStyles(*this) + iconButtonStyles(*this) + labelStyles(*this) +
           scrollAreaStyles(*this) + tooltipMenuAndDividerStyles(*this) +
           checkBoxAndTabStyles(*this);
}

}  // namespace dorvane::app
