#pragma once

#include <qcorotask.h>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/features/price_reminders/domain/price_reminder.h"
#include "app/features/price_reminders/domain/reminder_list.h"

class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace dorvane::platform {
class ProviderContainer;
class ProviderWatcher;
}  // namespace dorvane::platform

namespace dorvane::app {

class AppButton;
class AppEmptyState;
class ReminderCard;
class SegmentedControl;
class Summary;

// The notebook of jobs still to be priced: the organisation's reminders
// under a filter (pending, completed, all), three count tiles, and the
// editor in a bottom sheet to add or change one. Completion follows the
// store: a ticked box changes when the store reports the change.
class PriceRemindersScreen : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, error, content };

    explicit PriceRemindersScreen(QWidget* parent = nullptr);
    ~PriceRemindersScreen() override;

    ReminderFilter filter() const { return m_filter; }
    void setFilter(ReminderFilter filter);

    // Opens the editor for a new reminder (none) or the given one; one
    // sheet at a time.
    QCoro::Task<void> openEditor(std::optional<PriceReminder> reminder = std::nullopt);
    // Confirms, then marks the reminder deleted.
    QCoro::Task<void> deleteReminder(PriceReminder reminder);
    void goBack();

    View view() const { return m_view; }
    // The shown cards, top to bottom.
    QList<ReminderCard*> cards() const;
    Summary* summary() const { return m_summary; }
    SegmentedControl* filterControl() const { return m_filterControl; }
    AppButton* addButton() const { return m_addButton; }
    QToolButton* headerAddButton() const { return m_headerAdd; }
    AppEmptyState* emptyState() const { return m_empty; }
    AppEmptyState* errorState() const { return m_error; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslate();
    void applyIcons();
    void attach();
    void rebuild();
    void showLoading();
    void showError();
    void showList(const QList<PriceReminder>& reminders);
    void showCards(const QList<PriceReminder>& shown);
    // Makes up to a turn's worth of the cards m_shownReminders still lacks,
    // from `from` on, unseen; answers where the next turn goes on (the end
    // when none is left).
    qsizetype makeCards(qsizetype from);
    // Puts the cards made for m_shownReminders in the list's order and
    // shows them; the list is laid out once.
    void arrangeCards();
    // Makes the cards still lacking from `from` on over the next turns,
    // then shows them all.
    void makeCardsLater(qsizetype from);
    void showEmpty(bool shown);
    void toggle(const PriceReminder& reminder, bool completed);
    void startOpenEditor(std::optional<PriceReminder> reminder);
    void placeAddButton();
    platform::ProviderContainer* container() const;

    ReminderFilter m_filter = ReminderFilter::pending;
    View m_view = View::loading;
    bool m_editorOpen = false;
    QPointer<platform::ProviderWatcher> m_watcher;

    QToolButton* m_back;
    QLabel* m_barTitle;
    QStackedWidget* m_stack;
    QWidget* m_loadingPage;
    QWidget* m_errorPage;
    AppEmptyState* m_error = nullptr;
    QVBoxLayout* m_headerSlot;
    QWidget* m_header = nullptr;
    QWidget* m_content;
    QVBoxLayout* m_column;
    QToolButton* m_headerAdd;
    Summary* m_summary;
    SegmentedControl* m_filterControl;
    QWidget* m_cardArea;
    QVBoxLayout* m_cardLayout;
    QHash<QString, ReminderCard*> m_cards;
    // The reminders the cards are being placed for; a newer list replaces
    // it and the turns still due for the older one do nothing.
    QList<PriceReminder> m_shownReminders;
    int m_cardsGeneration = 0;
    AppEmptyState* m_empty = nullptr;
    QString m_emptyTitle;
    AppButton* m_addButton;
};

}  // namespace dorvane::app
