/*
 * Builds one card of a reminder list and keeps it in step with the reminder it holds. The
 * constructor creates the widgets empty and wires their signals; refresh() then fills the labels,
 * badges and icons from m_reminder, the theme and the locale, and runs again when setReminder()
 * brings a different value or changeEvent() reports a new palette or locale. The card does not
 * alter the reminder itself: the check box and the menu go through runAction() to the three
 * callbacks, and an outcome shows once a caller passes the new state to setReminder().
 */
#include "app/features/price_reminders/presentation/reminder_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/controlled_check_box.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/wrap_layout.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/core/theme/app_theme.h"
#include "app/features/price_reminders/domain/reminder_list.h"

namespace dorvane::app {

namespace {

// A badge whose look changes with the reminder, the theme and the language
// in place: badges are not remade while the toolkit hands a change to every
// widget.
class ReminderBadge : public AppBadge {
public:
    using AppBadge::AppBadge;
    using AppBadge::set;
};

}  // namespace

// The base card starts without a child and receives the finished content through setChild().
// refresh() comes last because it uses the widget pointers, which have no value until the lines
// above have set them.
ReminderCard::ReminderCard(const PriceReminder& reminder, const QTimeZone& zone,
                           std::function<void(bool)> onToggle, std::function<void()> onEdit,
                           std::function<void()> onDelete, QWidget* parent)
    : AppCard(nullptr, QMargins(8, 12, 4, 12), {}, std::nullopt, parent),
      m_reminder(reminder),
      m_zone(zone),
      m_onToggle(std::move(onToggle)),
      m_onEdit(std::move(onEdit)),
      m_onDelete(std::move(onDelete)) {
    setObjectName(QStringLiteral("price-reminder-card"));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    m_check = new ControlledCheckBox(false, content);
    m_check->setObjectName(QStringLiteral("price-reminder-done"));
    // The handler passes on the value asked for and leaves the box alone; the tick follows
    // m_reminder.completed in refresh(). With an empty callback a click therefore has no effect.
    connect(m_check, &ControlledCheckBox::toggleRequested, this, [this](bool value) {
        runAction([&] {
            if (m_onToggle)
                m_onToggle(value);
        });
    });
    row->addWidget(m_check, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    m_title = makeLabel(QString(), TextRole::titleMedium, content);
    m_title->setObjectName(QStringLiteral("price-reminder-title"));
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_customer = makeLabel(QString(), TextRole::bodyMedium, content);
    m_customer->setObjectName(QStringLiteral("price-reminder-customer"));
    m_customer->setWordWrap(true);
    m_customer->setProperty("role", "variant");
    column->addWidget(m_customer);
    m_notes = new ClampedLabel(QString(), 3, content);
    m_notes->setObjectName(QStringLiteral("price-reminder-notes"));
    applyTextRole(m_notes, TextRole::bodyMedium);
    m_notes->setProperty("role", "variant");
    column->addWidget(m_notes);
    m_badges = new QWidget(content);
    auto* badgeLayout = new WrapLayout(m_badges, 8);
    // Both badges start with no text and invalid colours; refresh() supplies the real ones before
    // the constructor returns.
    m_priorityBadge = new ReminderBadge(QString(), QColor(), QColor(), QString(), m_badges);
    m_priorityBadge->setObjectName(QStringLiteral("price-reminder-priority"));
    m_dueBadge = new ReminderBadge(QString(), QColor(), QColor(), QString(), m_badges);
    m_dueBadge->setObjectName(QStringLiteral("price-reminder-due"));
    badgeLayout->addWidget(m_priorityBadge);
    badgeLayout->addWidget(m_dueBadge);
    column->addSpacing(4);
    column->addWidget(m_badges);
    // The stretch of 1 gives the text column the width left over by the check box and the menu
    // button. Those two are aligned to the top, so they stay beside the title when the notes make
    // the card taller.
    row->addLayout(column, 1);

    m_menuButton = new QToolButton(content);
    m_menuButton->setObjectName(QStringLiteral("price-reminder-menu-button"));
    m_menuButton->setIconSize(QSize(24, 24));
    m_menuButton->setCursor(Qt::PointingHandCursor);
    connect(m_menuButton, &QToolButton::clicked, this, [this] { openMenu(); });
    row->addWidget(m_menuButton, 0, Qt::AlignTop);
    setChild(content);
    refresh();
}

void ReminderCard::setReminder(const PriceReminder& reminder) {
    // A snapshot equal to the one shown ends here, so repeated deliveries of the same data cost no
    // relayout.
    if (reminder == m_reminder)
        return;
    m_reminder = reminder;
    refresh();
}

void ReminderCard::refresh() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_check->setChecked(m_reminder.completed);
    m_check->setAccessibleName(m_reminder.title);
    m_title->setText(m_reminder.title);
    // The label's own font is changed, which keeps the family and size of its text role. The
    // strike-out is set both ways, so a reminder that is reopened loses the line again.
    QFont titleFont = m_title->font();
    titleFont.setStrikeOut(m_reminder.completed);
    m_title->setFont(titleFont);
    m_customer->setText(m_reminder.customerName);
    // A hidden label takes neither height nor spacing in the column, so a reminder without a
    // customer leaves no hole. The notes below follow the same rule.
    m_customer->setVisible(!m_reminder.customerName.isEmpty());
    m_notes->setFullText(m_reminder.notes);
    m_notes->setVisible(!m_reminder.notes.isEmpty());

    const QColor priority = priorityColor(m_reminder.priority);
    // The cast holds because the constructor makes both badges as ReminderBadge, the class that
    // opens set() to this file; the members are declared with the base type.
    static_cast<ReminderBadge*>(m_priorityBadge)
        ->set(priorityLabel(texts, m_reminder.priority), priority, withOpacity(priority, 0.10),
              QString());
    const QColor primary = AppTheme::current().colorScheme.primary;
    // The day depends on m_zone: 23:30 UTC on 4 March is written as 5 March in a zone one hour
    // ahead.
    static_cast<ReminderBadge*>(m_dueBadge)
        ->set(formatDateSkeleton(m_reminder.dueDate, QStringLiteral("yMMMd"), locale().bcp47Name(),
                                 m_zone),
              primary, withOpacity(primary, 0.08), QStringLiteral("event"));
    // New texts change the badges' widths and with them the wrapping, so the layout has to ask for
    // the size again.
    m_badges->updateGeometry();
    m_menuButton->setIcon(AppIcons::icon(QStringLiteral("more_vert"),
                                         AppTheme::current().colorScheme.onSurfaceVariant));
}

void ReminderCard::changeEvent(QEvent* event) {
    AppCard::changeEvent(event);
    // The theme's primary colour and the language are drawn into the badges.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LocaleChange)
        refresh();
}

void ReminderCard::openMenu() {
    // m_menu is a QPointer and turns null by itself when the menu is destroyed. A click while the
    // menu is open stops here; a later one builds a fresh menu in the current language.
    if (m_menu)
        return;
    const AppLocalizations& texts = AppLocalizations::of(this);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("price-reminder-menu"));
    // Without deletion on close, the finished menu would live on as a child of the card, m_menu
    // would stay set and the button would open nothing more.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Each entry is 48 high.
    menu->setStyleSheet(
        QStringLiteral("QMenu::item { min-height: 48px; max-height: 48px; padding: 0px 24px 0px "
                       "16px; }"));
    QAction* edit = menu->addAction(texts.priceReminderMenuEdit());
    edit->setObjectName(QStringLiteral("edit"));
    edit->setData(QStringLiteral("edit"));
    QAction* remove = menu->addAction(texts.priceReminderMenuDelete());
    remove->setObjectName(QStringLiteral("delete"));
    remove->setData(QStringLiteral("delete"));
    // Each action is told apart by its fixed data word and not by its translated text. The word is
    // copied into the lambda, so the handler need not look at the action again.
    for (QAction* action : {edit, remove}) {
        connect(action, &QAction::triggered, this,
                [this, value = action->data().toString()] { chooseMenuEntry(value); });
    }
    m_menu = menu;
    // popup() returns at once; the choice arrives through triggered.
    menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

// A missing onEdit makes "edit" do nothing; it does not fall through to the delete branch.
void ReminderCard::chooseMenuEntry(const QString& value) {
    runAction([&] {
        if (value == QLatin1String("edit")) {
            if (m_onEdit)
                m_onEdit();
        } else if (m_onDelete) {
            m_onDelete();
        }
    });
}

}  // namespace dorvane::app
