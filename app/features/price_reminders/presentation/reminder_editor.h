#pragma once

#include <qcorotask.h>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/services/clock.h"
#include "app/features/price_reminders/domain/price_reminder.h"
#include "app/features/price_reminders/domain/reminder_editor_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace dorvane::app {

class AppBottomSheet;
class AppButton;
class SegmentedControl;

// The form in which a price reminder is created or changed. It validates
// on Save, builds the reminder from its fields and hands it to `onSave`; a
// failure there is reported in a snack bar and the form stays as typed. It
// writes nothing itself.
class ReminderEditor : public QWidget {
    Q_OBJECT
public:
    using SaveAction = std::function<QCoro::Task<void>(PriceReminder)>;

    // `customers` in the order to offer them; the clock's current time is
    // taken now, as the form is first shown.
    ReminderEditor(std::optional<PriceReminder> reminder, QList<Customer> customers,
                   SaveAction onSave, const AppClock& clock, QWidget* parent = nullptr);

    // What the fields hold now.
    ReminderEditorValues values() const;
    bool isSaving() const { return m_saving; }

    // The Save button's action.
    QCoro::Task<void> save();
    // The due-date button's action.
    QCoro::Task<void> pickDate();

    QLineEdit* titleField() const { return m_title; }
    QComboBox* customerDropdown() const { return m_customerDropdown; }
    QLineEdit* customerNameField() const { return m_customerName; }
    QPlainTextEdit* notesField() const { return m_notes; }
    QPushButton* dueDateButton() const { return m_dueButton; }
    SegmentedControl* priorityControl() const { return m_priority; }
    AppButton* saveButton() const { return m_saveButton; }
    QLabel* titleError() const { return m_titleError; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseCustomer(int index);
    void customerNameChanged(const QString& text);
    void showDueDate();
    void applyIcons();
    void setTitleError(bool shown);
    void fitNotes();

    std::optional<PriceReminder> m_reminder;
    ReminderCustomerLink m_link;
    SaveAction m_onSave;
    AppClock m_clock;
    ReminderDateRange m_range;
    QDateTime m_dueDate;
    PriceReminderPriority m_priorityValue;
    bool m_saving = false;
    bool m_picking = false;

    QWidget* m_form;
    QLineEdit* m_title;
    QLabel* m_titleError;
    QComboBox* m_customerDropdown;
    QLineEdit* m_customerName;
    QPlainTextEdit* m_notes;
    QPushButton* m_dueButton;
    SegmentedControl* m_priority;
    AppButton* m_saveButton;
};

// Opens `editor` in a modal bottom sheet that grows to its content's height
// (up to the window's) with a drag handle; the title field has the focus.
AppBottomSheet* showReminderEditorSheet(QWidget* anchor, ReminderEditor* editor);

}  // namespace dorvane::app
