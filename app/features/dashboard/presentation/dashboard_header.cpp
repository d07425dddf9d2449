/*
 * Draws the dashboard's header card: logo box, notification bell with its count, avatar, greeting,
 * organisation line and two pills for the date and the status. The constructor builds the widgets
 * once, and setModel then pushes a whole model into them, replacing only the avatar when its name
 * changes. Colours take two paths: the paint events read the current theme themselves, while icons
 * and style sheets hold fixed colours and are written again on a palette change. HeaderPills
 * decides how the two pills share the width, and each pill reports the height it needs for the
 * width it gets.
 */
#include "app/features/dashboard/presentation/dashboard_header.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/company_logo_image.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_layout.h"
#include "app/features/dashboard/presentation/dashboard_style.h"

namespace dorvane::app {

namespace {

constexpr int kPadding = 20;
constexpr int kLogoSize = 54;
// A pill's text starts 12 + 15 + 8 = 35 from the left and ends 12 before the right edge. The size
// hints, heightForWidth, place and paintEvent all rest on these values, so a change here moves
// text and icon together.
constexpr int kPillPadX = 12;
constexpr int kPillPadY = 8;
constexpr int kPillIcon = 15;
constexpr int kPillGap = 8;
constexpr int kPillsGap = 12;

// The background stays transparent so that the fill painted by the pill shows behind its text.
void setTextColor(QLabel* label, const QColor& color) {
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(cssColor(color)));
}

}  // namespace

// --- Logo box ---------------------------------------------------------------

DashboardLogoBox::DashboardLogoBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard-company-logo"));
    setFixedSize(kLogoSize, kLogoSize);
}

void DashboardLogoBox::setLogoUrl(const QString& url) {
    // setModel passes the address on every update; an unchanged one keeps the picture that is
    // already there.
    if (url == m_url)
        return;
    m_url = url;
    delete m_logo;
    if (!m_url.isEmpty()) {
        // Drawn as everywhere else in the program: inline values and stored
        // addresses alike, large pictures decoded scaled down.
        m_logo = new CompanyLogoImage(m_url, Qt::KeepAspectRatio, 28, this);
        // Fitted inside at 28, padded 6 from the box's edge at the least.
        const int inset = (kLogoSize - 28) / 2;
        m_logo->setGeometry(inset, inset, 28, 28);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        m_logo->show();
    }
    // The box itself looks different with and without an address, so it must be painted again too.
    update();
}

void DashboardLogoBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel, so that a pen of width 1 is centred on whole pixels and is not cut
    // off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_url.isEmpty()) {
        // The fixed mark: a white document with a light-green check badge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(brandGradient(box));
        painter.drawRoundedRect(box, 12, 12);
        AppIcons::paint(painter, QStringLiteral("description"), QRectF(11, 11, 30, 30), 28,
                        Qt::white);
        const QRectF badge(31, 31, 14, 14);
        painter.setBrush(QColor(0xBB, 0xF7, 0xD0));
        painter.drawEllipse(badge);
        AppIcons::paint(painter, QStringLiteral("check"), badge, 11, dashboard_colors::brandStart);
        return;
    }
    // With an address only the white frame is painted here; the picture is a child widget and
    // draws itself on top.
    painter.setPen(QPen(withOpacity(AppTheme::current().colorScheme.primary, 0.35), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 12, 12);
}

// --- Pill -------------------------------------------------------------------

PersonalizationPill::PersonalizationPill(const QString& icon, const QString& text, bool emphasised,
                                         bool fullWidth, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_emphasised(emphasised), m_fullWidth(fullWidth) {
    // The name follows the emphasis: the emphasised pill is the status, the other one the date.
    setObjectName(emphasised ? QStringLiteral("dashboard-status-pill")
                             : QStringLiteral("dashboard-date-pill"));
    m_label = makeLabel(text, TextRole::labelLarge, this);
    m_label->setWordWrap(true);
    applyColors();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString PersonalizationPill::text() const {
    return m_label->text();
}

void PersonalizationPill::setText(const QString& text) {
    if (text == m_label->text())
        return;
    m_label->setText(text);
    updateGeometry();
    // Needed besides updateGeometry: when the new text leaves the pill's size as it was, no resize
    // event comes to lay the label out again.
    place();
}

void PersonalizationPill::setFullWidth(bool fullWidth) {
    if (fullWidth == m_fullWidth)
        return;
    m_fullWidth = fullWidth;
    updateGeometry();
}

// At a width of 200 the text gets 200 - 24 - 15 - 8 = 153. The height is never less than the
// icon's 15 plus the padding, and the text width never less than 1, however narrow the pill.
int PersonalizationPill::heightForWidth(int width) const {
    const int textWidth = qMax(1, width - 2 * kPillPadX - kPillIcon - kPillGap);
    return 2 * kPillPadY + qMax(kPillIcon, m_label->heightForWidth(textWidth));
}

// The width at which the text fits on one line. heightForWidth takes the same paddings off again,
// which leaves the label its measured advance and one pixel to spare.
QSize PersonalizationPill::sizeHint() const {
    const int textWidth = m_label->fontMetrics().horizontalAdvance(m_label->text()) + 1;
    const int width = 2 * kPillPadX + kPillIcon + kPillGap + textWidth;
    return QSize(width, heightForWidth(width));
}

// Room for the icon and 16 pixels of text: 63 wide and 31 high.
QSize PersonalizationPill::minimumSizeHint() const {
    return QSize(2 * kPillPadX + kPillIcon + kPillGap + 16, 2 * kPillPadY + kPillIcon);
}

void PersonalizationPill::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Uses the same text width as heightForWidth, so the label wraps as it was measured; any extra
// height is split evenly above and below it.
void PersonalizationPill::place() {
    const int textWidth = qMax(1, width() - 2 * kPillPadX - kPillIcon - kPillGap);
    const int textHeight = m_label->heightForWidth(textWidth);
    m_label->setGeometry(kPillPadX + kPillIcon + kPillGap, (height() - textHeight) / 2, textWidth,
                         textHeight);
}

void PersonalizationPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData& theme = AppTheme::current();
    const QColor fill = m_emphasised ? withOpacity(theme.colorScheme.primary, 0.09)
                                     : withOpacity(theme.colorScheme.surfaceContainerHighest, 0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Half the height gives round ends up to a height of 40; a taller pill with wrapped text keeps
    // a radius of 20 instead of bulging.
    const qreal radius = qMin(height(), 40) / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const QColor ink =
        m_emphasised ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant;
    AppIcons::paint(painter, m_icon,
                    QRectF(kPillPadX, (height() - kPillIcon) / 2.0, kPillIcon, kPillIcon),
                    kPillIcon, ink);
}

void PersonalizationPill::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The label's colour sits in its style sheet as fixed text and would stay the old one; the
    // fill and the icon are read from the theme at the next paint.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void PersonalizationPill::applyColors() {
    const AppThemeData& theme = AppTheme::current();
    setTextColor(m_label,
                 m_emphasised ? theme.colorScheme.primary : theme.colorScheme.onSurfaceVariant);
}

// --- Pills ------------------------------------------------------------------

HeaderPills::HeaderPills(PersonalizationPill* date, PersonalizationPill* status, QWidget* parent)
    : WidthLayoutWidget(parent), m_date(date), m_status(status) {
    // The header makes both pills without a parent; from here on this widget owns them.
    m_date->setParent(this);
    m_status->setParent(this);
}

bool HeaderPills::isStacked() const {
    // Asks the same rule as arrange, with the current width.
    return dashboard_layout::headerPillsStacked(width());
}

// Asks for the width of both pills in one row; the height is then measured for that width.
QSize HeaderPills::sizeHint() const {
    const int width = m_date->sizeHint().width() + kPillsGap + m_status->sizeHint().width();
    return QSize(width, heightForWidth(width));
}

// Measures and places in one function, so the reported height and the real layout cannot drift
// apart. Without apply it only returns the height for the width; with apply it also moves the
// pills.
int HeaderPills::arrange(int width, bool apply) const {
    const bool stacked = dashboard_layout::headerPillsStacked(width);
    // Stacked pills fill the width; side by side each is as wide as its
    // text, and the second starts a new row when both do not fit.
    const int first = stacked ? width : qMin(width, m_date->sizeHint().width());
    const int second = stacked ? width : qMin(width, m_status->sizeHint().width());
    const int h1 = m_date->heightForWidth(first);
    const int h2 = m_status->heightForWidth(second);
    // Pills of 120 and 150 need 120 + 12 + 150 = 282: unless stacked, they share a row at a width
    // of 300, while at 280 the second goes below the first.
    const bool oneRow = !stacked && first + kPillsGap + second <= width;
    if (apply) {
        // setFullWidth returns early for an unchanged value, so laying out again in the same mode
        // does not announce a new geometry each time.
        m_date->setFullWidth(stacked);
        m_status->setFullWidth(stacked);
        m_date->setGeometry(0, 0, first, h1);
        if (oneRow)
            m_status->setGeometry(first + kPillsGap, 0, second, h2);
        else
            m_status->setGeometry(0, h1 + kPillsGap, second, h2);
    }
    return oneRow ? qMax(h1, h2) : h1 + kPillsGap + h2;
}

// --- Header -----------------------------------------------------------------

DashboardHeader::DashboardHeader(std::function<void(QWidget*)> onNotifications, QWidget* parent)
    : QWidget(parent), m_onNotifications(std::move(onNotifications)) {
    setObjectName(QStringLiteral("dashboard-header"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    column->setSpacing(0);

    m_topRow = new QWidget(this);
    auto* top = new QHBoxLayout(m_topRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    m_logoBox = new DashboardLogoBox(m_topRow);
    top->addWidget(m_logoBox, 0, Qt::AlignVCenter);
    top->addStretch(1);
    m_bell = new QToolButton(m_topRow);
    m_bell->setObjectName(QStringLiteral("dashboard-notifications"));
    m_bell->setProperty("variant", "tonal");
    m_bell->setIconSize(QSize(24, 24));
    m_bell->setFixedSize(42, 42);
    m_bell->setCursor(Qt::PointingHandCursor);
    m_bell->setToolTip(texts.dashboardNotifications());
    m_bell->setAccessibleName(texts.dashboardNotifications());
    // Without a callback the bell stays visible but cannot be pressed.
    m_bell->setEnabled(static_cast<bool>(m_onNotifications));
    connect(m_bell, &QToolButton::clicked, this, [this] {
        runAction([this] {
            if (m_onNotifications)
                m_onNotifications(this);
        });
    });
    top->addWidget(m_bell, 0, Qt::AlignVCenter);
    // A child of the bell and in no layout, so it can lie over the icon; placeBadge has to
    // position it.
    m_badge = new QLabel(m_bell);
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setObjectName(QStringLiteral("dashboard-notifications-badge"));
    m_badge->setAlignment(Qt::AlignCenter);
    // Clicks on the badge go through to the bell beneath it.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->hide();
    column->addWidget(m_topRow);
    column->addSpacing(20);

    auto* titleRow = new QWidget(this);
    auto* titleFlow = new WrapLayout(titleRow, 8, 4);
    m_title = makeLabel(QString(), TextRole::headlineSmall, titleRow);
    m_title->setObjectName(QStringLiteral("dashboard-greeting"));
    m_title->setWordWrap(true);
    titleFlow->addWidget(m_title);
    m_hand = new AppIconLabel(QStringLiteral("waving_hand"), 26, titleRow);
    titleFlow->addWidget(m_hand);
    column->addWidget(titleRow);

    m_organization = makeLabel(QString(), TextRole::bodyMedium, this);
    m_organization->setObjectName(QStringLiteral("dashboard-organization-line"));
    m_organization->setWordWrap(true);
    m_organization->setProperty("muted", true);
    column->addSpacing(8);
    column->addWidget(m_organization);
    column->addSpacing(16);

    m_datePill = new PersonalizationPill(QStringLiteral("calendar_today"), QString(), false);
    m_statusPill = new PersonalizationPill(QStringLiteral("auto_awesome"), QString(), true);
    m_pills = new HeaderPills(m_datePill, m_statusPill, this);
    column->addWidget(m_pills);
    // Must come before setModel: it sets the badge's font, which placeBadge measures from there.
    applyTheme();
    // Fills the widgets from the default model, so the avatar exists and empty parts are hidden
    // before a caller sets anything.
    setModel(m_model);
}

// Can be called as often as wanted: the logo, the pills and the avatar each compare with what they
// show and skip the work when nothing changed.
void DashboardHeader::setModel(const DashboardHeaderModel& model) {
    m_model = model;
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_logoBox->setLogoUrl(model.logoUrl);
    m_title->setText(model.title());
    const QString line = model.organizationLine(texts);
    m_organization->setText(line);
    // A hidden label takes no room, but the spacings of 8 and 16 around it stay, so the title
    // keeps 24 pixels to the pills.
    m_organization->setVisible(!line.isEmpty());
    m_datePill->setText(model.dateLabel);
    m_statusPill->setText(model.statusSentence);
    m_badge->setText(QString::number(model.approvalsCount));
    m_badge->setVisible(model.approvalsCount > 0);
    // Follows the new text, because the badge's width depends on its digits.
    placeBadge();
    // True on the first call as well, when there is no avatar yet.
    if (!m_avatar || model.avatarName() != m_avatarName) {
        // The avatar draws the name it is made with.
        m_avatarName = model.avatarName();
        auto* avatar = new AppAvatar(m_avatarName, 42, m_topRow);
        avatar->setObjectName(QStringLiteral("dashboard-avatar"));
        avatar->setAccessibleName(m_avatarName);
        // The cast holds because the constructor gives m_topRow a QHBoxLayout; another kind of
        // layout there would break it.
        auto* row = static_cast<QHBoxLayout*>(m_topRow->layout());
        if (m_avatar) {
            row->replaceWidget(m_avatar, avatar);
            delete m_avatar;
        } else {
            row->addWidget(avatar, 0, Qt::AlignVCenter);
        }
        m_avatar = avatar;
        m_avatar->show();
    }
}

// Keeps the badge at the bell's top right corner and at least as wide as high. Text 7 wide gives
// 17, raised to 18 and so a circle; text 14 wide gives 24, placed at 42 - 24 = 18.
void DashboardHeader::placeBadge() {
    const QSize hint = m_badge->fontMetrics().size(Qt::TextSingleLine, m_badge->text());
    const int height = 18;
    const int width = qMax(height, hint.width() + 10);
    m_badge->setGeometry(m_bell->width() - width, 0, width, height);
    m_badge->raise();
}

// Renews what holds a colour of its own: the bell's icon, the hand and the badge's style sheet.
// The card's background is not among them, since paintEvent reads it afresh.
void DashboardHeader::applyTheme() {
    const AppThemeData& theme = AppTheme::current();
    m_bell->setIcon(AppIcons::icon(QStringLiteral("notifications_none"),
                                   theme.colorScheme.onSecondaryContainer, 24));
    m_hand->setColor(theme.colorScheme.primary);
    QFont badgeFont = dashboardFont(11, 700);
    m_badge->setFont(badgeFont);
    // The radius of 9 is half the height of 18 set in placeBadge; change them together, or the
    // ends are no longer round.
    m_badge->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 9px; padding: 0px 4px;")
            .arg(cssColor(theme.colorScheme.onError), cssColor(theme.colorScheme.error)));
}

void DashboardHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData& theme = AppTheme::current();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Runs from the top left to the bottom right corner, from the plain surface colour to one
    // tinted with the primary colour.
    QLinearGradient faint(box.topLeft(), box.bottomRight());
    faint.setColorAt(0, theme.palette.surface);
    faint.setColorAt(1, blend(theme.palette.surface, theme.colorScheme.primary, 0.08));
    painter.setPen(QPen(withOpacity(theme.colorScheme.primary, 0.22), 1));
    painter.setBrush(faint);
    painter.drawRoundedRect(box, 16, 16);
}

void DashboardHeader::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

void DashboardHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBadge();
}

}  // namespace dorvane::app
