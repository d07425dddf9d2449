/*
 * Shows the reminders that dashboardReminders() picks from a list as rows, or a line of text when
 * it picks none. Data enters through setReminders(), which compares the picked reminders and their
 * due texts with those on screen and makes the rows again only on a difference. A tick travels the
 * other way, from a row's check box through its callback to toggle(), which starts the write and
 * leaves the rows alone until another list arrives. Icons carry a fixed colour and are made by
 * applyTheme(), while the backgrounds read the theme as they are painted.
 */
#include "app/features/dashboard/presentation/dashboard_price_reminders_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/controlled_check_box.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/theme/app_theme.h"
#include "app/features/dashboard/domain/dashboard_reminders.h"
#include "app/features/price_reminders/domain/reminder_due.h"
#include "app/features/price_reminders/domain/reminder_list.h"

namespace dorvane::app {

namespace {

// The white-on-primary square of the card's title.
class MarkBox : public QWidget {
public:
    explicit MarkBox(QWidget* parent) : QWidget(parent) { setFixedSize(40, 40); }

protected:
    // The colours are looked up on each paint and not stored, so a repaint is enough to follow
    // another theme.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::current().colorScheme.primary);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        AppIcons::paint(painter, QStringLiteral("edit_note"), QRectF(rect()), 22,
                        AppTheme::current().colorScheme.onPrimary);
    }
};

// The priority's bar: 4 by 34 with round ends.
class PriorityBar : public QWidget {
public:
    PriorityBar(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) {
        setFixedSize(4, 34);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        // A radius of 2 is half the width of 4, which turns both ends into half circles.
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }

private:
    QColor m_color;
};

}  // namespace

// --- Row --------------------------------------------------------------------

ReminderRow::ReminderRow(const PriceReminder& reminder, const AppClock& clock,
                         std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), m_reminder(reminder), m_onToggle(std::move(onToggle)) {
    setObjectName(QStringLiteral("dashboard-reminder-row"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 10, 12, 10);
    row->setSpacing(10);

    // Always shown unticked: the row leaves once the store reports the change.
    m_check = new ControlledCheckBox(true, this);
    m_check->setObjectName(QStringLiteral("dashboard-reminder-done"));
    m_check->setChecked(false);
    m_check->setAccessibleName(reminder.title);
    // The signal is a request carrying the wanted value; this handler passes it on and does not
    // set the box itself. The inner lambda refers to `value` by reference, so it has to run before
    // the handler returns.
    connect(m_check, &ControlledCheckBox::toggleRequested, this, [this](bool value) {
        runAction([&] {
            if (m_onToggle)
                m_onToggle(value);
        });
    });
    row->addWidget(m_check, 0, Qt::AlignVCenter);

    // One colour for the bar and the badge, fixed when the row is made; a reminder with another
    // priority gets a new row through setReminders().
    const QColor priority = priorityColor(reminder.priority);
    row->addWidget(new PriorityBar(priority, this), 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_title = new ClampedLabel(reminder.title, 1, this);
    m_title->setObjectName(QStringLiteral("dashboard-reminder-title"));
    applyTextRole(m_title, TextRole::titleSmall);
    column->addWidget(m_title);
    m_customer = new ClampedLabel(reminder.customerName, 1, this);
    m_customer->setObjectName(QStringLiteral("dashboard-reminder-customer"));
    applyTextRole(m_customer, TextRole::bodySmall);
    // A hidden label takes no room in the layout, so a reminder without a customer shows its title
    // alone, level with the check box.
    m_customer->setVisible(!reminder.customerName.isEmpty());
    column->addWidget(m_customer);
    row->addLayout(column, 1);

    // The due text is worked out once, against the clock given here, and does not move on by
    // itself. setReminders() compares these texts to find out when a row has become stale.
    m_due = new AppBadge(dueLabel(texts, reminder.dueDate, clock, locale().bcp47Name()), priority,
                         withOpacity(priority, 0.10), QString(), this);
    m_due->setObjectName(QStringLiteral("dashboard-reminder-due"));
    row->addWidget(m_due, 0, Qt::AlignVCenter);
}

void ReminderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppThemeData& theme = AppTheme::current();
    painter.setPen(QPen(withOpacity(theme.colorScheme.primary, 0.10), 1));
    painter.setBrush(theme.palette.surface);
    // The pen is 1 wide and centred on the outline, so an inset of 0.5 makes the border fill the
    // outermost pixels. Without it, half of the line would fall outside the widget and be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// --- Card -------------------------------------------------------------------

DashboardPriceRemindersCard::DashboardPriceRemindersCard(std::function<void()> onOpen,
                                                         std::function<void()> onAdd,
                                                         ToggleCompleted onToggleCompleted,
                                                         QWidget* parent)
    : QWidget(parent),
      m_onOpen(std::move(onOpen)),
      m_onAdd(std::move(onAdd)),
      m_onToggleCompleted(std::move(onToggleCompleted)) {
    setObjectName(QStringLiteral("dashboard-price-reminders"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    m_mark = new MarkBox(this);
    header->addWidget(m_mark, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    QLabel* title = makeLabel(texts.dashboardRemindersTitle(), TextRole::titleMedium, this);
    title->setObjectName(QStringLiteral("dashboard-reminders-title"));
    title->setWordWrap(true);
    titles->addWidget(title);
    QLabel* subtitle = makeLabel(texts.dashboardRemindersSubtitle(), TextRole::bodySmall, this);
    subtitle->setObjectName(QStringLiteral("dashboard-reminders-subtitle"));
    subtitle->setWordWrap(true);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    m_add = new QToolButton(this);
    m_add->setObjectName(QStringLiteral("dashboard-reminders-add"));
    m_add->setProperty("variant", "tonal");
    m_add->setIconSize(QSize(22, 22));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setToolTip(texts.dashboardRemindersAdd());
    m_add->setAccessibleName(texts.dashboardRemindersAdd());
    // An empty callback is allowed: the button then does nothing, where calling the empty function
    // would throw.
    connect(m_add, &QToolButton::clicked, this, [this] {
        runAction([this] {
            if (m_onAdd)
                m_onAdd();
        });
    });
    header->addWidget(m_add, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addSpacing(14);

    // The rows have a widget of their own, so that one call can hide them with their spacing. This
    // area and the line for an empty list share the column, and setReminders() shows exactly one
    // of them.
    m_rowArea = new QWidget(this);
    m_rowLayout = new QVBoxLayout(m_rowArea);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(8);
    column->addWidget(m_rowArea);

    m_none = new QWidget(this);
    m_none->setObjectName(QStringLiteral("dashboard-reminders-none"));
    auto* noneRow = new QHBoxLayout(m_none);
    noneRow->setContentsMargins(4, 6, 4, 6);
    noneRow->setSpacing(10);
    m_noneIcon = new AppIconLabel(QStringLiteral("done"), 20, m_none);
    noneRow->addWidget(m_noneIcon);
    QLabel* noneText = makeLabel(texts.dashboardRemindersNone(), TextRole::bodyMedium, m_none);
    noneText->setObjectName(QStringLiteral("dashboard-reminders-none-text"));
    noneText->setWordWrap(true);
    noneRow->addWidget(noneText, 1);
    column->addWidget(m_none);
    column->addSpacing(8);

    m_open = new QPushButton(texts.dashboardRemindersOpen(), this);
    m_open->setObjectName(QStringLiteral("dashboard-reminders-open"));
    m_open->setProperty("variant", "text");
    m_open->setCursor(Qt::PointingHandCursor);
    m_open->setLayoutDirection(Qt::RightToLeft);  // the arrow after the label
    connect(m_open, &QPushButton::clicked, this, [this] {
        runAction([this] {
            if (m_onOpen)
                m_onOpen();
        });
    });
    column->addWidget(m_open, 0, Qt::AlignRight);
    // Has to come after the add button, the open button and the icon of the empty line exist,
    // because it sets the icons or colour of all three.
    applyTheme();
    // Decides between the rows and the empty line at once, so the card is complete before the
    // first real list arrives.
    setReminders({}, AppClock::system());
}

void DashboardPriceRemindersCard::setReminders(const QList<PriceReminder>& reminders,
                                               const AppClock& clock) {
    const QList<PriceReminder> shown = dashboardReminders(reminders);
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The texts are compared as well as the reminders, because they also depend on the clock and
    // the locale: the same reminder can read differently a day later, and its row then has to be
    // made again.
    QStringList labels;
    for (const PriceReminder& reminder : shown)
        labels << dueLabel(texts, reminder.dueDate, clock, locale().bcp47Name());
    m_rowArea->setVisible(!shown.isEmpty());
    m_none->setVisible(shown.isEmpty());
    // Rows are made again only when what they show changed, so that a
    // rebuild for another reason keeps the focus where it is.
    if (shown == m_shown && labels == m_shownLabels && rows().size() == shown.size())
        return;
    // Remembered for the next comparison. Both have to be stored together, or a later call could
    // take old rows for current ones.
    m_shown = shown;
    m_shownLabels = labels;
    // rows() returns a list of its own, so taking rows out of the layout does not disturb this
    // loop.
    for (ReminderRow* row : rows()) {
        // The row itself lives on until the event loop deletes it. Leaving the layout now keeps it
        // out of rows(), and hiding it keeps it from showing beside its successor.
        m_rowLayout->removeWidget(row);
        row->hide();
        // Deletion is put off so that a row whose check box signal is still being handled is not
        // destroyed underneath its own handler.
        row->deleteLater();
    }
    for (const PriceReminder& reminder : shown) {
        // The lambda keeps a copy of the reminder, since the list it comes from ends with this
        // call while the row stays.
        auto* row = new ReminderRow(
            reminder, clock, [this, reminder](bool value) { toggle(reminder, value); }, m_rowArea);
        m_rowLayout->addWidget(row);
        // A child given to a parent that is already visible starts hidden; this shows the row
        // without waiting for the layout to do it.
        row->show();
    }
}

// The layout is the one record of the current rows, so there is no second list to keep in step.
// The result runs from top to bottom, and items that are not a ReminderRow are passed over.
QList<ReminderRow*> DashboardPriceRemindersCard::rows() const {
    QList<ReminderRow*> found;
    for (int i = 0; i < m_rowLayout->count(); ++i) {
        if (auto* row = qobject_cast<ReminderRow*>(m_rowLayout->itemAt(i)->widget()))
            found << row;
    }
    return found;
}

// The callback takes the reminder by value. That matters because `reminder` belongs to the row's
// lambda, and the row may be replaced while the write is still going on.
void DashboardPriceRemindersCard::toggle(const PriceReminder& reminder, bool completed) {
    if (!m_onToggleCompleted)
        return;
    // The store's next list brings the change; a failure changes nothing
    // on screen and is only written to the debug output.
    runDetached(m_onToggleCompleted(reminder, completed),
                QStringLiteral("Changing the price reminder's completion failed: "));
}

// An icon is made in one given colour and does not follow the theme, so it has to be made again
// after each change.
void DashboardPriceRemindersCard::applyTheme() {
    const AppThemeData& theme = AppTheme::current();
    m_add->setIcon(
        AppIcons::icon(QStringLiteral("add"), theme.colorScheme.onSecondaryContainer, 22));
    m_open->setIcon(AppIcons::icon(QStringLiteral("arrow_forward"), theme.colorScheme.primary, 18));
    m_noneIcon->setColor(theme.colorScheme.primary);
}

void DashboardPriceRemindersCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = AppTheme::current().colorScheme.primary;
    painter.setPen(QPen(withOpacity(primary, 0.16), 1));
    painter.setBrush(blend(AppTheme::current().palette.surface, primary, 0.055));
    // The same inset of half the pen's width as in the rows, which keeps the whole border inside
    // the card.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

void DashboardPriceRemindersCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
}

}  // namespace dorvane::app
