/*
 * Gives the admin console its fixed look: a palette and style sheet for a whole screen, a few
 * widgets that paint themselves, and helpers that assemble them. applyConsoleStyle() works from a
 * root widget down, so the controls below it need no styling of their own. The painted widgets
 * instead use the console's colour constants, or colours handed to them, directly in paintEvent().
 * Their setters store the new value and call update(), so the change shows at the next paint.
 */
#include "app/features/admin/presentation/console_style.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_typography.h"

namespace dorvane::app {

namespace console {

// The size is in pixels, not points, so text stays in step with the fixed pixel sizes around it.
// `weight` is cast unchecked, so pass a QFont::Weight value.
QFont font(int pixels, int weight) {
    QFont f(QString::fromLatin1(AppTypography::kFontFamily));
    f.setPixelSize(pixels);
    f.setWeight(static_cast<QFont::Weight>(weight));
    return f;
}

// The plain-text format shows tags in `text` literally, so names and other data need no escaping.
// color.name() writes #rrggbb, which drops any alpha.
QLabel* label(const QString& text, int pixels, int weight, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setText(text);
    l->setFont(font(pixels, weight));
    // The style sheet's label colour would win over the palette.
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return l;
}

}  // namespace console

namespace {

// The program's light look with the console's page colour: the console is
// light whatever the program's theme.
const AppThemeData& consoleTheme() {
    // Built on the first call and then shared. The surface colour sits in both the palette and the
    // colour scheme, so change the two together.
    static const AppThemeData theme = [] {
        AppThemeData t = AppTheme::light();
        t.palette.background = console::kPage;
        t.palette.ink = console::kInk;
        t.palette.muted = console::kMuted;
        t.palette.divider = console::kDivider;
        t.palette.surface = console::kSurface;
        t.colorScheme.surface = console::kSurface;
        return t;
    }();
    return theme;
}

}  // namespace

// Widgets added below `root` later take the style too. setStyleSheet() replaces the whole sheet,
// so setting another one on the same root would discard this one.
void applyConsoleStyle(QWidget* root) {
    const AppThemeData& theme = consoleTheme();
    root->setPalette(theme.qPalette());
    root->setAutoFillBackground(true);
    // A widget's own style sheet wins over the application's, so the
    // program's dark theme does not reach in here.
    root->setStyleSheet(theme.styleSheet());
}

ConsolePanel::ConsolePanel(QWidget* parent, int radius) : QWidget(parent), m_radius(radius) {}

void ConsolePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(console::kDivider, 1));
    painter.setBrush(console::kSurface);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: at 238 wide the path runs from 0.5 to 237.5 and the stroke covers 0 to 238.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

IconTile::IconTile(const QString& icon, const QColor& color, int size, int iconSize,
                   QWidget* parent)
    : QWidget(parent), m_icon(icon), m_color(color), m_iconSize(iconSize) {
    setFixedSize(size, size);
    // Clicks and hovers pass through to the widget underneath, so a tile can sit on a clickable
    // parent.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::setIconName(const QString& icon) {
    m_icon = icon;
    update();
}

void IconTile::setColor(const QColor& color) {
    m_color = color;
    update();
}

// Setting m_circleIcon is what switches paintEvent() to the circle, where m_color becomes the
// solid fill. No setter clears it, so the tile stays a circle.
void IconTile::setFilledCircle(const QColor& iconColor) {
    m_circleIcon = iconColor;
    update();
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_circleIcon) {
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
        AppIcons::paint(painter, m_icon, rect(), m_iconSize, *m_circleIcon);
        return;
    }
    // A copy is faded, because the icon below is still drawn in m_color at full strength.
    QColor tint = m_color;
    tint.setAlphaF(0.10f);
    painter.setBrush(tint);
    // The radius follows the size: a 40 px tile gets corners of 12 px.
    painter.drawRoundedRect(QRectF(rect()), width() * 0.3, height() * 0.3);
    AppIcons::paint(painter, m_icon, rect(), m_iconSize, m_color);
}

LetterCircle::LetterCircle(const QString& text, int diameter, QWidget* parent)
    : QWidget(parent), m_text(text) {
    setFixedSize(diameter, diameter);
    // The letter is painted, not held in a label, so a screen reader needs it as the accessible
    // name.
    setAccessibleName(text);
}

void LetterCircle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor tint = console::kAccent;
    tint.setAlphaF(0.12f);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(rect()));
    // The pen was switched off for the circle; without a new one the text would not be drawn.
    painter.setPen(console::kAccent);
    // Two fifths of the diameter in whole pixels, but at least 12: a circle of 36 gives 14, one of
    // 24 gives 9 and is raised to 12.
    painter.setFont(console::font(qMax(12, width() * 2 / 5), QFont::Bold));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

ConsoleElidedLabel::ConsoleElidedLabel(const QString& text, int pixels, int weight,
                                       const QColor& color, QWidget* parent)
    : QWidget(parent), m_color(color) {
    // The font comes before the text, since setText() measures with it to decide on the tool tip.
    setFont(console::font(pixels, weight));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

void ConsoleElidedLabel::setText(const QString& text) {
    // One line: line breaks inside a stored name read as spaces.
    QString flat = text;
    // Each character is replaced on its own, so a "\r\n" pair becomes two spaces.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (flat == m_text)
        return;
    m_text = flat;
    setAccessibleName(m_text);
    updateGeometry();
    // The width has not changed, but the tool tip depends on the text as well. The null event is
    // fine only as long as resizeEvent() does not read its argument.
    resizeEvent(nullptr);
    update();
}

// Worked out from the current width on each call, so the tool tip and the painting agree on
// whether the text is cut.
QString ConsoleElidedLabel::shownText() const {
    return elidedLine(m_text, font(), width());
}

QSize ConsoleElidedLabel::sizeHint() const {
    // The spare pixel keeps rounding from cutting a text that gets exactly the width it asked for.
    return QSize(fontMetrics().horizontalAdvance(cutForShowing(m_text, kWidestLine)) + 1,
                 fontMetrics().height());
}

// Zero width lets a layout squeeze the label below its text, which is then cut; the height stays
// one line.
QSize ConsoleElidedLabel::minimumSizeHint() const {
    return QSize(0, fontMetrics().height());
}

void ConsoleElidedLabel::resizeEvent(QResizeEvent*) {
    // A tool tip that looks like markup is read as markup: the stored text
    // goes in escaped, inside markup of our own.
    setToolTip(shownText() == m_text ? QString()
                                     : QStringLiteral("<html>") + m_text.toHtmlEscaped());
}

void ConsoleElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(m_color);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

// `screen` must not have a layout yet, as this installs one. It comes to own everything made here,
// the returned card included; the card's layout() is the column for the content.
ConsolePanel* centredConsoleCard(QWidget* screen, int width) {
    applyConsoleStyle(screen);
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(screen);
    // The page grows with the viewport, which gives the stretches above and below the card room to
    // centre it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget;
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(20, 32, 20, 32);
    auto* card = new ConsolePanel(page, 24);
    card->setFixedWidth(width);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(32, 36, 32, 30);
    column->setSpacing(14);
    pageLayout->addStretch(1);
    pageLayout->addWidget(card, 0, Qt::AlignHCenter);
    pageLayout->addStretch(1);
    // The scroll area takes ownership of the parentless page. Its layout has to be in place before
    // this call, or the page would not be shown.
    scroll->setWidget(page);
    return card;
}

QWidget* consoleEmptyState(const QString& icon, const QString& text, QWidget* parent) {
    auto* empty = new QWidget(parent);
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(24, 40, 24, 40);
    column->setSpacing(10);
    auto* mark = new AppIconLabel(icon, 40, empty);
    mark->setColor(console::kMuted);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    QLabel* line = console::label(text, 14, QFont::Normal, console::kMuted, empty);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    column->addWidget(line);
    return empty;
}

QWidget* consoleDivider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    // Automatic filling paints the Window role, so the divider colour goes there, on a copy of the
    // palette.
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, console::kDivider);
    line->setPalette(palette);
    return line;
}

}  // namespace dorvane::app
