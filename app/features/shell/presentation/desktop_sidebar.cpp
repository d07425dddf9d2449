/*
 * Builds the desktop navigation column, with the brand, the shortcut buttons and an entry for each
 * shell destination, in a wide or a narrow form fixed at construction. DesktopSidebar lays out the
 * parts and hands them the callbacks from Actions; later only the selected index and the workspace
 * name are passed in. A click on an entry does not select it: it calls onSelect, and the highlight
 * moves when the owner calls setCurrentIndex(). The hand-drawn parts read the theme at each paint,
 * while the icons of the shortcut buttons and the font of the section label are taken once, so a
 * new theme needs a new sidebar to show fully.
 */
#include "app/features/shell/presentation/desktop_sidebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/brand_mark.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/reader_case.h"
#include "app/core/theme/app_theme.h"
#include "app/features/shell/domain/shell_destinations.h"

namespace dorvane::app {

namespace {

const QString kProductName = QStringLiteral("Dorvane");

// A weight of 0 keeps the style's own weight; a positive number, such as 800, replaces it.
QFont fontOf(const TextStyle& style, int weight = 0) {
    QFont font = style.font();
    if (weight > 0)
        font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

}  // namespace

// --- BrandHeader -------------------------------------------------------------

BrandHeader::BrandHeader(bool expanded, QWidget* parent) : QWidget(parent), m_expanded(expanded) {
    setObjectName(QStringLiteral("BrandHeader"));
    setFixedHeight(44);
    // The narrow header draws only the mark, so the name has to reach screen readers this way.
    setAccessibleName(kProductName);
}

void BrandHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The square fills the fixed height of 44. In the narrow form it is centred: a width of 64
    // puts it at x = 10.
    const QRectF square =
        m_expanded ? QRectF(0, 0, 44, 44) : QRectF((width() - 44) / 2.0, 0, 44, 44);
    paintBrandMark(painter, square);
    if (m_expanded) {
        const AppThemeData& theme = AppTheme::current();
        painter.setFont(fontOf(theme.textTheme.titleLarge, 800));
        painter.setPen(theme.palette.ink);
        // Starts 12 px after the 44 px mark.
        painter.drawText(QRectF(56, 0, width() - 56, 44), Qt::AlignVCenter | Qt::AlignLeft,
                         kProductName);
    }
}

// --- WorkspaceCard -----------------------------------------------------------

WorkspaceCard::WorkspaceCard(const QString& name, std::function<void()> onTap, QWidget* parent)
    : QPushButton(parent), m_name(name) {
    setObjectName(QStringLiteral("WorkspaceCard"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
    // The style sheet's button sizes do not apply to this drawn card.
    setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; min-width: 0px; padding: 0px; }"));
    setFixedHeight(64);
    // Without a callback the card can still be clicked, but nothing happens.
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            runAction(onTap);
    });
}

// The name is drawn by hand rather than set as the button's text, so a change needs both the new
// accessible name and a repaint. The cut to the card's width is worked out while painting.
void WorkspaceCard::setName(const QString& name) {
    m_name = name;
    setAccessibleName(name);
    update();
}

QSize WorkspaceCard::sizeHint() const {
    return QSize(240, 64);
}

// At the hinted width of 240 the name has 140 px, from 60 to 200, and the unfold icon's box starts
// at 204. Cutting and drawing both use this rectangle, so they agree on the room.
QRectF WorkspaceCard::nameRect() const {
    // After the 36 icon tile (12 in) and before the unfold icon (32 at the end).
    return QRectF(60, 12, width() - 60 - 40, 22);
}

// The font here has to match the one paintEvent() sets for the name, or the cut would be measured
// for letters of another width.
QString WorkspaceCard::shownName() const {
    // Cut as the top bar cuts the same name.
    return elidedLine(m_name, fontOf(AppTheme::current().textTheme.titleSmall, 700),
                      int(nameRect().width()));
}

void WorkspaceCard::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& s = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the 1 px outline, which is centred on its path, covers whole pixels
    // and stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = s.surfaceContainerLow;
    // The press is tested first because a card pressed with the mouse is under it as well, and
    // should take the stronger tint.
    if (isDown())
        fill = blend(fill, s.primary, 0.10);
    else if (underMouse())
        fill = blend(fill, s.primary, 0.05);
    painter.setPen(QPen(theme.palette.divider, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 14, 14);
    // The ring lies 1 px further in, and its radius is 1 less to follow the card's corners. The
    // brush is cleared so that the ring does not fill the card again.
    if (hasFocus()) {
        painter.setPen(QPen(s.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 13, 13);
    }
    // Centred in the fixed height: (64 - 36) / 2 = 14. It ends at 48, 12 px before the text.
    const QRectF tile(12, 14, 36, 36);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(s.primary, 0.12));
    painter.drawRoundedRect(tile, 10, 10);
    AppIcons::paint(painter, QStringLiteral("apartment"), tile, 20, s.primary);

    painter.setPen(theme.palette.ink);
    painter.setFont(fontOf(theme.textTheme.titleSmall, 700));
    painter.drawText(nameRect(), Qt::AlignLeft | Qt::AlignVCenter, shownName());
    painter.setPen(theme.palette.muted);
    painter.setFont(theme.textTheme.bodySmall.font());
    // English in every language.
    painter.drawText(QRectF(60, 34, width() - 100, 18), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Workspace"));
    AppIcons::paint(painter, QStringLiteral("unfold_more"), QRectF(width() - 36, 20, 24, 24), 20,
                    s.onSurfaceVariant);
}

// --- SidebarLabel ------------------------------------------------------------

SidebarLabel::SidebarLabel(const QString& text, const QLocale& locale, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("SidebarLabel"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    // The locale goes along because upper case depends on the language: a Turkish i becomes a
    // dotted capital, not I.
    m_label = makeLabel(readerUpper(text, locale), TextRole::labelSmall, this);
    m_label->setObjectName(QStringLiteral("sidebar-label-text"));
    // Set after makeLabel() so that this heavier, wider-spaced font is the one the label keeps.
    QFont font = fontOf(AppTheme::current().textTheme.labelSmall, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    m_label->setFont(font);
    layout->addWidget(m_label);
}

// Gives the text in upper case as displayed, not the string passed to the constructor.
QString SidebarLabel::shownText() const {
    return m_label->text();
}

// --- SidebarDestination ------------------------------------------------------

SidebarDestination::SidebarDestination(int index, bool expanded, bool selected, const QString& icon,
                                       const QString& selectedIcon, const QString& label,
                                       std::function<void()> onTap, QWidget* parent)
    : QPushButton(parent),
      m_index(index),
      m_expanded(expanded),
      m_selected(selected),
      m_icon(icon),
      m_selectedIcon(selectedIcon),
      m_label(label),
      m_selection(selected ? 1.0 : 0.0),
      m_animation(new QVariantAnimation(this)) {
    // The name the app's earlier frame gave its destinations, kept for the
    // callers that look them up.
    setObjectName(QStringLiteral("destination-%1").arg(index));
    setProperty("destinationIndex", index);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(label);
    setStyleSheet(QStringLiteral("QPushButton { min-height: 0px; min-width: 0px; padding: 0px; }"));
    setFixedHeight(48);
    // The narrow form draws no label, so the tooltip is where a mouse user can read it.
    if (!expanded)
        setToolTip(label);
    m_animation->setDuration(kAnimationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // m_selection runs between 0 (not selected) and 1 (selected), and each step repaints the
    // entry. It starts at its final value in the constructor, so a new sidebar shows its selection
    // without an animation.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_selection = value.toDouble();
        update();
    });
    connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            runAction(onTap);
    });
}

void SidebarDestination::setSelected(bool selected) {
    // DesktopSidebar calls this on all its entries at each change; those whose state stays the
    // same must not start an animation.
    if (selected == m_selected)
        return;
    m_selected = selected;
    m_animation->stop();
    // Starts from where the highlight stands now, not from 0 or 1. An entry deselected when it has
    // reached 0.6 fades from 0.6 to 0 without a jump.
    m_animation->setStartValue(m_selection);
    m_animation->setEndValue(selected ? 1.0 : 0.0);
    m_animation->start();
    // The icon and the label's colour and weight switch at once with m_selected; only the tint and
    // the dot follow the animation.
    update();
}

QSize SidebarDestination::sizeHint() const {
    return QSize(m_expanded ? 240 : 64, 48);
}

// Hover is kept in m_hovered for paintEvent() to read, so entering and leaving each have to ask
// for a repaint.
void SidebarDestination::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void SidebarDestination::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

// Paints from back to front: hover or press tint, selection tint, focus ring, icon, then the label
// and the dot in the wide form.
void SidebarDestination::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& s = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    painter.setPen(Qt::NoPen);
    if (m_hovered || isDown()) {
        painter.setBrush(withOpacity(s.onSurface, isDown() ? 0.08 : 0.04));
        painter.drawRoundedRect(box, 12, 12);
    }
    // Tests the animated value rather than m_selected, so an entry that has just lost the
    // selection still fades out. Halfway, at 0.5, the tint's opacity is 0.05.
    if (m_selection > 0) {
        painter.setBrush(withOpacity(s.primary, 0.10 * m_selection));
        painter.drawRoundedRect(box, 12, 12);
    }
    if (hasFocus()) {
        painter.setPen(QPen(s.primary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
        painter.setPen(Qt::NoPen);
    }
    const QColor iconColor = m_selected ? s.primary : s.onSurfaceVariant;
    // The narrow form centres the icon: a width of 64 puts it at x = 20.
    const QRectF iconRect =
        m_expanded ? QRectF(14, 12, 24, 24) : QRectF((width() - 24) / 2.0, 12, 24, 24);
    AppIcons::paint(painter, iconName(), iconRect, 22, iconColor);
    // The narrow form ends here, so its selection shows only in the tint and the icon.
    if (!m_expanded)
        return;
    painter.setPen(m_selected ? s.primary : theme.palette.ink);
    painter.setFont(fontOf(theme.textTheme.labelLarge, m_selected ? 800 : 500));
    // In an entry 240 wide the label runs from 50 to 212, and the dot's 5 px start at 221, so a
    // long label cannot reach the dot.
    const QRectF labelRect(50, 0, width() - 50 - 28, height());
    // Measured after the font is set: the selected weight of 800 is wider than 500, so a long
    // label may be cut earlier while selected.
    const QFontMetrics metrics(painter.font());
    painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(m_label, Qt::ElideRight, int(labelRect.width())));
    if (m_selection > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(s.primary, m_selection));
        // Centred in height: (48 - 5) / 2 = 21.5. Unlike the tint, the dot reaches full opacity at
        // the end of the animation.
        painter.drawEllipse(QRectF(width() - 14 - 5, (height() - 5) / 2.0, 5, 5));
    }
}

// --- DesktopSidebar ----------------------------------------------------------

DesktopSidebar::DesktopSidebar(bool expanded, int currentIndex, const QString& workspaceName,
                               Actions actions, const QLocale& locale, QWidget* parent)
    : QWidget(parent), m_expanded(expanded) {
    setObjectName(QStringLiteral("DesktopSidebar"));
    setFixedWidth(expanded ? kExpandedWidth : kCompactWidth);
    const AppLocalizations& texts = lookupAppLocalizations(locale);
    const AppThemeData& theme = AppTheme::current();

    auto* column = new QVBoxLayout(this);
    // 1 px at the end is the border.
    column->setContentsMargins(expanded ? 16 : 12, 20, expanded ? 17 : 13, 16);
    column->setSpacing(0);
    column->addWidget(new BrandHeader(expanded, this));
    column->addSpacing(20);

    // Copied because both forms use it, and because the click handlers outlive the constructor's
    // argument.
    auto onNewQuote = actions.onNewQuote;
    if (expanded) {
        // A tap on the card runs the settings callback; the card has no menu of its own, despite
        // the unfold icon.
        m_workspace = new WorkspaceCard(workspaceName, actions.onOpenSettings, this);
        column->addWidget(m_workspace);
        column->addSpacing(16);

        auto* newQuote = new QPushButton(texts.shellNewQuote(), this);
        newQuote->setObjectName(QStringLiteral("sidebar-new-quote"));
        newQuote->setIcon(AppIcons::icon(QStringLiteral("add"), theme.colorScheme.onPrimary, 20));
        newQuote->setCursor(Qt::PointingHandCursor);
        newQuote->setStyleSheet(QStringLiteral("QPushButton { min-height: 44px; }"));
        connect(newQuote, &QPushButton::clicked, this, [onNewQuote] {
            if (onNewQuote)
                runAction(onNewQuote);
        });
        column->addWidget(newQuote);
        column->addSpacing(8);

        auto* newService = new QPushButton(newServiceLabel(locale), this);
        newService->setObjectName(QStringLiteral("sidebar-new-service-form"));
        // Set before the button is first shown: Qt does not match style sheet selectors again by
        // itself when a property changes later.
        newService->setProperty("variant", "outlined");
        newService->setIcon(
            AppIcons::icon(QStringLiteral("business"), theme.colorScheme.primary, 20));
        newService->setCursor(Qt::PointingHandCursor);
        newService->setStyleSheet(QStringLiteral("QPushButton { min-height: 44px; }"));
        auto onNewServiceForm = actions.onNewServiceForm;
        connect(newService, &QPushButton::clicked, this, [onNewServiceForm] {
            if (onNewServiceForm)
                runAction(onNewServiceForm);
        });
        column->addWidget(newService);
        column->addSpacing(24);
        column->addWidget(new SidebarLabel(texts.shellBusiness(), locale, this));
        column->addSpacing(8);
    } else {
        auto* newQuote = new QToolButton(this);
        // The same object name as the wide form's button, so a lookup by name finds whichever of
        // the two was made.
        newQuote->setObjectName(QStringLiteral("sidebar-new-quote"));
        newQuote->setProperty("variant", "filled");
        newQuote->setIcon(AppIcons::icon(QStringLiteral("add"), theme.colorScheme.onPrimary, 24));
        newQuote->setIconSize(QSize(24, 24));
        newQuote->setFixedSize(48, 48);
        // The button has only an icon, so the tooltip and the accessible name carry its text.
        newQuote->setToolTip(texts.shellNewQuote());
        newQuote->setAccessibleName(texts.shellNewQuote());
        newQuote->setCursor(Qt::PointingHandCursor);
        newQuote->setStyleSheet(QStringLiteral("QToolButton { border-radius: 14px; }"));
        connect(newQuote, &QToolButton::clicked, this, [onNewQuote] {
            if (onNewQuote)
                runAction(onNewQuote);
        });
        column->addWidget(newQuote, 0, Qt::AlignHCenter);
        column->addSpacing(20);
    }

    for (const ShellDestination& destination : shellDestinations()) {
        const int index = destination.index;
        auto onSelect = actions.onSelect;
        // The lambda calls onSelect directly because the entry's own click handler already wraps
        // it in runAction(). If currentIndex matches no destination, no entry starts selected.
        auto* entry = new SidebarDestination(
            index, expanded, index == currentIndex, destination.icon, destination.selectedIcon,
            shellDestinationLabel(texts, locale, index),
            [onSelect, index] {
                if (onSelect)
                    onSelect(index);
            },
            this);
        m_destinations.append(entry);
        column->addWidget(entry);
        column->addSpacing(4);
    }
    // Takes the height left over, so the entries stay together at the top instead of spreading
    // out.
    column->addStretch(1);
}

// Compares each entry's own index, not its place in the list. An index that no entry has clears
// the selection; otherwise only the entry left and the entry reached animate.
void DesktopSidebar::setCurrentIndex(int index) {
    for (SidebarDestination* entry : m_destinations)
        entry->setSelected(entry->index() == index);
}

void DesktopSidebar::setWorkspaceName(const QString& name) {
    // The narrow form makes no workspace card, so there the name is dropped.
    if (m_workspace)
        m_workspace->setName(name);
}

void DesktopSidebar::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    // On the page's own background, set off from the content by its border;
    // the top bar and the cards stand on the surface colour.
    painter.fillRect(rect(), theme.palette.background);
    // Painted after the background, which would otherwise cover it. The extra pixel in the
    // column's end margin keeps the entries off this line.
    painter.fillRect(QRect(width() - 1, 0, 1, height()), theme.palette.divider);
}

}  // namespace dorvane::app
