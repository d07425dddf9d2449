/*
 * Builds the desktop layout's top bar and the three controls it owns: a read-only search field, an
 * avatar button and a bell with a count badge. The bar's constructor lays them out in one row and
 * hands them the caller's callbacks. Clicks only go outwards through those callbacks, while what
 * the bar shows comes in through its setters, which the constructor also uses for the first title,
 * organisation and count. Icons and style sheets take the theme's colours at construction, but the
 * painted parts read the current theme at every paint.
 */
#include "app/features/shell/presentation/desktop_top_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/shell/domain/shell_destinations.h"

namespace dorvane::app {

namespace {

// An unset callback is skipped, since calling an empty std::function throws
// std::bad_function_call.
void run(const std::function<void()>& action) {
    if (action)
        runAction(action);
}

}  // namespace

// --- ShellSearchField --------------------------------------------------------

ShellSearchField::ShellSearchField(const QString& hint, std::function<void()> onTap,
                                   QWidget* parent)
    : QLineEdit(parent), m_onTap(std::move(onTap)), m_badge(new QLabel(this)) {
    setObjectName(QStringLiteral("shell-search-field"));
    const AppThemeData& theme = AppTheme::current();
    // Typing cannot change a read-only field, so the text stays empty and the placeholder stays
    // visible as the hint.
    setReadOnly(true);
    setPlaceholderText(hint);
    setCursor(Qt::PointingHandCursor);
    // Click focus leaves the field out of the Tab order.
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(44);
    addAction(AppIcons::icon(QStringLiteral("search"), theme.palette.muted, 20),
              QLineEdit::LeadingPosition);
    m_badge->setObjectName(QStringLiteral("shell-search-shortcut"));
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setText(QStringLiteral("Ctrl K"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(theme.textTheme.labelSmall.font());
    m_badge->setStyleSheet(
        QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 6px;"
                       " padding: 1px 6px; background: transparent; }")
            .arg(cssColor(theme.palette.muted), cssColor(theme.palette.divider)));
    // Without this the badge would take the presses that land on it, and a click there would not
    // reach the field's mouseReleaseEvent.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Sized from its own font and frame (6 + 6 padding, 1 + 1 border).
    m_badge->ensurePolished();
    const QFontMetrics metrics(m_badge->font());
    // Of the 16, padding and border use 14 and 2 are spare; the 4 added to the height are 1 + 1
    // padding and 1 + 1 border.
    m_badge->setFixedSize(metrics.horizontalAdvance(m_badge->text()) + 16, metrics.height() + 4);
    // Keeps the hint clear of the badge: its width plus the 12 that resizeEvent leaves at the
    // right. A badge 60 wide reserves 72.
    setTextMargins(0, 0, m_badge->width() + 12, 0);
    setStyleSheet(QStringLiteral("QLineEdit { padding-top: 0px; padding-bottom: 0px; }"));
}

// Acts on release, and only for the left button within the field, so dragging out before letting
// go cancels the click. In a field 44 high, a release at y = 50 does nothing.
void ShellSearchField::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        run(m_onTap);
}

// The badge is in no layout, so it is placed again at every size change. In a field of 480 x 44, a
// badge of 60 x 20 goes to x = 408, y = 12.
void ShellSearchField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    m_badge->move(width() - m_badge->width() - 12, (height() - m_badge->height()) / 2);
}

// --- ShellAvatar -------------------------------------------------------------

ShellAvatar::ShellAvatar(const QString& personName, const QLocale& locale, QWidget* parent)
    : QAbstractButton(parent), m_locale(locale) {
    setObjectName(QStringLiteral("shell-avatar"));
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Goes through the setter so that the first name and later ones are handled alike; m_locale is
    // already set by the initialiser list.
    setPersonName(personName);
}

// The letter is worked out once here and kept for paintEvent. The whole name goes to the
// accessible description, leaving the accessible name free for the bar to set.
void ShellAvatar::setPersonName(const QString& personName) {
    m_initial = shellAvatarInitial(personName, m_locale);
    setAccessibleDescription(personName);
    update();
}

void ShellAvatar::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    const ColorScheme& s = theme.colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(s.primary, 0.11));
    painter.drawEllipse(QRectF(rect()));
    // A second translucent disc over the base tint deepens it; pressed is tested first and so wins
    // over hover.
    if (isDown() || underMouse()) {
        painter.setBrush(withOpacity(s.primary, isDown() ? 0.10 : 0.05));
        painter.drawEllipse(QRectF(rect()));
    }
    if (hasFocus()) {
        painter.setPen(QPen(s.primary, 2));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 wide reaches 1 to each side of its path, so the inset of 1 keeps the ring from
        // being clipped at the widget's edge.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    QFont font = theme.textTheme.titleMedium.font();
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    // The pen must be set again here, as it is either off or still the focus ring's.
    painter.setPen(s.primary);
    painter.drawText(rect(), Qt::AlignCenter, m_initial);
}

// --- ApprovalsBell -----------------------------------------------------------

ApprovalsBell::ApprovalsBell(const QString& tooltip, std::function<void()> onPressed,
                             QWidget* parent)
    : QWidget(parent), m_button(new QToolButton(this)), m_badge(new QLabel(this)) {
    setObjectName(QStringLiteral("shell-notifications"));
    const AppThemeData& theme = AppTheme::current();
    // The button takes 44 of the 48; the other 4 let the badge stand out past its right edge.
    setFixedSize(48, 44);
    m_button->setObjectName(QStringLiteral("shell-notifications-button"));
    m_button->setProperty("variant", "tonal");
    m_button->setIcon(AppIcons::icon(QStringLiteral("notifications_none"),
                                     theme.colorScheme.onSecondaryContainer, 22));
    m_button->setIconSize(QSize(22, 22));
    m_button->setToolTip(tooltip);
    // The button has only an icon, so the tooltip's text also serves as its name for assistive
    // technology.
    m_button->setAccessibleName(tooltip);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setGeometry(0, 0, 44, 44);
    m_button->setStyleSheet(QStringLiteral("QToolButton { border-radius: 22px; }"));
    connect(m_button, &QToolButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            runAction(onPressed);
    });
    m_badge->setObjectName(QStringLiteral("shell-notifications-badge"));
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setAlignment(Qt::AlignCenter);
    QFont font = theme.textTheme.labelSmall.font();
    font.setWeight(QFont::Bold);
    m_badge->setFont(font);
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px;"
                                          " padding: 0px 4px; }")
                               .arg(cssColor(QColor(Qt::white)), cssColor(theme.palette.error)));
    // The badge overlaps the button, and this lets clicks on it through to the button.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until setCount has a text to show.
    m_badge->hide();
}

// An empty text from shellBadgeText hides the badge. Otherwise the badge is sized to the text and
// then placed by that size, so the order matters.
void ApprovalsBell::setCount(int count) {
    const QString text = shellBadgeText(count);
    m_badge->setText(text);
    m_badge->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    m_badge->ensurePolished();
    // Padding takes 8 of the 10 added. A text 4 wide gives the minimum of 16, a round badge; one
    // 20 wide gives 30, and the badge then moves left from x = 26 to 48 - 30 = 18 to stay inside.
    const int w = qMax(16, m_badge->fontMetrics().horizontalAdvance(text) + 10);
    m_badge->setFixedSize(w, 16);
    // Over the bell's upper right, within the widget.
    m_badge->move(qMin(width() - w, 26), 0);
    m_badge->raise();
}

// --- DesktopTopBar -----------------------------------------------------------

DesktopTopBar::DesktopTopBar(bool compact, int currentIndex, const QString& organizationName,
                             const QString& personName, int approvalsCount, Actions actions,
                             const QLocale& locale, QWidget* parent)
    : QWidget(parent), m_compact(compact), m_locale(locale) {
    setObjectName(QStringLiteral("DesktopTopBar"));
    setFixedHeight(kHeight);
    const AppLocalizations& texts = lookupAppLocalizations(locale);
    const AppThemeData& theme = AppTheme::current();

    auto* row = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the children off the divider that paintEvent draws there.
    row->setContentsMargins(24, 0, 24, 1);
    row->setSpacing(12);

    auto* titles = new QWidget(this);
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(0);
    // Equal stretches above and below centre the lines, so the title sits in the middle by itself
    // when the organisation is hidden.
    titleColumn->addStretch(1);
    m_title = makeLabel(QString(), TextRole::titleLarge, titles);
    m_title->setObjectName(QStringLiteral("shell-title"));
    QFont titleFont = m_title->font();
    titleFont.setWeight(QFont::Bold);
    m_title->setFont(titleFont);
    titleColumn->addWidget(m_title);
    // A registered firm's name can be long: one line, cut at the column's
    // end with an ellipsis, the whole name in its tooltip.
    m_organization = new ElidedLabel(QString(), titles);
    applyTextRole(m_organization, TextRole::bodySmall);
    m_organization->setObjectName(QStringLiteral("shell-organization"));
    titleColumn->addWidget(m_organization);
    titleColumn->addStretch(1);
    titles->setMinimumWidth(compact ? 120 : 160);
    titles->setMaximumWidth(compact ? 200 : 260);
    row->addWidget(titles);
    row->addSpacing(12);

    auto* search = new ShellSearchField(shellSearchHint(texts), actions.onSearch, this);
    search->setMaximumWidth(kSearchMaxWidth);
    search->setMinimumWidth(160);
    // The search field takes the free width up to its maximum; the stretch after it takes what is
    // left over, keeping the buttons at the right end.
    row->addWidget(search, 1);
    row->addStretch(0);

    // Copied because the click handlers outlive the constructor's `actions` parameter.
    auto onNewQuote = actions.onNewQuote;
    // The compact bar has room for the icon only, so the text moves to the tooltip and accessible
    // name. Both forms share one object name and one callback.
    if (compact) {
        auto* newQuote = new QToolButton(this);
        newQuote->setObjectName(QStringLiteral("shell-new-quote"));
        newQuote->setProperty("variant", "tonal");
        newQuote->setIcon(
            AppIcons::icon(QStringLiteral("add"), theme.colorScheme.onSecondaryContainer, 22));
        newQuote->setIconSize(QSize(22, 22));
        newQuote->setFixedSize(44, 44);
        newQuote->setToolTip(texts.shellNewQuote());
        newQuote->setAccessibleName(texts.shellNewQuote());
        newQuote->setCursor(Qt::PointingHandCursor);
        newQuote->setStyleSheet(QStringLiteral("QToolButton { border-radius: 22px; }"));
        connect(newQuote, &QToolButton::clicked, this, [onNewQuote] { run(onNewQuote); });
        row->addWidget(newQuote);
    } else {
        auto* newQuote = new QPushButton(texts.shellNewQuote(), this);
        newQuote->setObjectName(QStringLiteral("shell-new-quote"));
        newQuote->setProperty("variant", "tonal");
        newQuote->setIcon(
            AppIcons::icon(QStringLiteral("add"), theme.colorScheme.onSecondaryContainer, 20));
        newQuote->setCursor(Qt::PointingHandCursor);
        newQuote->setStyleSheet(QStringLiteral(
            "QPushButton { min-height: 44px; max-height: 44px; padding: 0px 18px; }"));
        connect(newQuote, &QPushButton::clicked, this, [onNewQuote] { run(onNewQuote); });
        row->addWidget(newQuote);
    }

    m_bell = new ApprovalsBell(texts.shellNotifications(), actions.onShowNotifications, this);
    row->addWidget(m_bell);

    m_avatar = new ShellAvatar(personName, locale, this);
    m_avatar->setToolTip(texts.shellProfile());
    m_avatar->setAccessibleName(texts.shellProfile());
    auto onSelect = actions.onSelect;
    // The avatar has no callback of its own; the bar turns its click into a selection of the
    // settings destination.
    connect(m_avatar, &QAbstractButton::clicked, this, [onSelect] {
        if (onSelect)
            runAction([&] { onSelect(kShellSettingsIndex); });
    });
    row->addWidget(m_avatar);

    // These setters write to m_title, m_organization and m_bell, so they can run only after all
    // three exist. The person's name has already gone in through the avatar's constructor.
    setCurrentIndex(currentIndex);
    setOrganizationName(organizationName);
    setApprovalsCount(approvalsCount);
}

// Changes the title only and does not call onSelect. The avatar's click does not change the title
// itself, so whoever handles the selection has to call this.
void DesktopTopBar::setCurrentIndex(int index) {
    m_title->setText(shellDestinationLabel(lookupAppLocalizations(m_locale), m_locale, index));
}

// The text and tooltip are set even while the label is hidden; visibility is worked out afresh on
// each call, so an empty name hides the line and a later one brings it back in the wide bar.
void DesktopTopBar::setOrganizationName(const QString& name) {
    m_organization->setFullText(name);
    m_organization->setToolTip(name);
    // Only the wide bar has the second line, and only with a name.
    m_organization->setVisible(!m_compact && !name.isEmpty());
}

// Changes the letter and the accessible description; the tooltip stays the profile text.
void DesktopTopBar::setPersonName(const QString& name) {
    m_avatar->setPersonName(name);
}

void DesktopTopBar::setApprovalsCount(int count) {
    m_bell->setCount(count);
}

// The divider goes on after the background, in the bottom row that the layout's margin leaves
// free.
void DesktopTopBar::paintEvent(QPaintEvent*) {
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.fillRect(rect(), theme.palette.surface);
    painter.fillRect(QRect(0, height() - 1, width(), 1), theme.palette.divider);
}

}  // namespace dorvane::app
