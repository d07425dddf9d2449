/*
 * Lets a user fill in or change one price reminder and hands the result to a save callback. The
 * constructor takes its starting values from initialEditorValues() and builds the fields from
 * them; texts then live in the widgets, while the due date, the priority and the linked customer
 * live in members, and values() joins the two. The customer list and the typed name are kept in
 * step through m_link. pickDate() and save() are coroutines, each with a flag against a second run
 * and a ScreenGuard tested after the wait, since the editor may be gone by then. A successful save
 * closes the overlay around the editor.
 */
#include "app/features/price_reminders/presentation/reminder_editor.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>
#include <array>

#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/date_picker_dialog.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/segmented_control.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/core/theme/app_theme.h"
#include "app/features/price_reminders/domain/reminder_list.h"

namespace dorvane::app {

namespace {

constexpr int kNotesMinLines = 4;
constexpr int kNotesMaxLines = 7;

// A dropdown whose shown entry is cut with an ellipsis when it is too long
// for the field, instead of being clipped.
class EllipsisComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // The frame and the label are drawn separately so that the text in the style option can be
    // shortened between the two steps.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        // The text ends at the field's right edge or where the arrow begins, whichever comes
        // first. At a width of 300 the arrow begins at 260, so a field running from 12 to 280
        // leaves 260 - 12 = 248 for the text.
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        // Cut before the arrow drawn below.
        option.currentText = fontMetrics().elidedText(
            option.currentText, Qt::ElideRight, qMin(field.right(), width() - 40) - field.left());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        // The arrow that says it opens a list.
        const QRect arrow(width() - 40, 0, 32, height());
        AppIcons::paint(painter, QStringLiteral("arrow_drop_down"), arrow, 24,
                        AppTheme::current().colorScheme.onSurfaceVariant);
    }
};

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    QLabel* label = makeLabel(text, TextRole::labelLarge, parent);
    label->setProperty("role", "variant");
    return label;
}

// The order has to agree with the enum's own numbers: the constructor picks the starting segment
// by casting the enum to int, and the control's callback turns a segment index back into a
// priority through this table.
const std::array<PriceReminderPriority, 3> kPriorities = {
    PriceReminderPriority::normal, PriceReminderPriority::high, PriceReminderPriority::urgent};

}  // namespace

// m_link is first made without a customer merely to initialise the member. `customers` is copied
// and not moved there, because the body needs the list twice more.
ReminderEditor::ReminderEditor(std::optional<PriceReminder> reminder, QList<Customer> customers,
                               SaveAction onSave, const AppClock& clock, QWidget* parent)
    : QWidget(parent),
      m_reminder(std::move(reminder)),
      m_link(customers, QString()),
      m_onSave(std::move(onSave)),
      m_clock(clock) {
    setObjectName(QStringLiteral("price-reminder-editor"));
    const AppLocalizations& texts = AppLocalizations::of(parent);
    const ReminderEditorValues initial =
        initialEditorValues(m_reminder, customers, m_clock.currentTime());
    // The real link can be made only now, as the customer id comes out of the initial values.
    m_link = ReminderCustomerLink(customers, initial.customerId);
    m_dueDate = initial.dueDate;
    m_priorityValue = initial.priority;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form takes the width of the scroll area, so long texts wrap; with the horizontal bar
    // switched off, there would be no way to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);

    m_form = new QWidget;
    auto* column = new QVBoxLayout(m_form);
    // No on-screen keyboard here takes room from the bottom.
    column->setContentsMargins(20, 8, 20, 20);
    // The layout adds no spacing of its own, so gap() alone sets the distances: 6 or 8 between a
    // label and its field, 16 to 24 between groups.
    column->setSpacing(0);
    auto gap = [column](int size) { column->addSpacing(size); };

    QLabel* heading =
        makeLabel(m_reminder ? texts.priceReminderEditorEditTitle() : texts.priceReminderAdd(),
                  TextRole::titleLarge, m_form);
    heading->setObjectName(QStringLiteral("price-reminder-editor-heading"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    gap(4);
    QLabel* intro = makeLabel(texts.priceReminderEditorIntro(), TextRole::bodyMedium, m_form);
    intro->setWordWrap(true);
    intro->setProperty("role", "variant");
    column->addWidget(intro);
    gap(20);

    column->addWidget(fieldLabel(texts.priceReminderJobTitle(), m_form));
    gap(6);
    m_title = new QLineEdit(initial.title, m_form);
    m_title->setObjectName(QStringLiteral("price-reminder-title"));
    m_title->setPlaceholderText(texts.priceReminderJobTitleHint());
    m_title->setAccessibleName(texts.priceReminderJobTitle());
    column->addWidget(m_title);
    // The message exists from the start but is hidden, which costs no height. setTitleError() then
    // has only to show or hide it.
    m_titleError = makeLabel(texts.priceReminderRequired(), TextRole::bodySmall, m_form);
    m_titleError->setObjectName(QStringLiteral("price-reminder-title-error"));
    m_titleError->setProperty("role", "error");
    m_titleError->setContentsMargins(16, 4, 0, 0);
    m_titleError->hide();
    column->addWidget(m_titleError);
    gap(16);

    column->addWidget(fieldLabel(texts.priceReminderSelectCustomer(), m_form));
    gap(6);
    m_customerDropdown = new EllipsisComboBox(m_form);
    m_customerDropdown->setObjectName(QStringLiteral("price-reminder-customer"));
    m_customerDropdown->setAccessibleName(texts.priceReminderSelectCustomer());
    // The box must not grow with the longest customer name. It asks for room for 8 characters,
    // expands with the form, and EllipsisComboBox cuts what does not fit.
    m_customerDropdown->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_customerDropdown->setMinimumContentsLength(8);
    m_customerDropdown->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This entry stands for no linked customer. customerNameChanged() goes back to it by index 0,
    // so it has to stay first.
    m_customerDropdown->addItem(texts.priceReminderSelectCustomer() + QStringLiteral(" (") +
                                    texts.priceReminderOptional() + QStringLiteral(")"),
                                QString());
    // The entries come from the link's list and carry the id as data, which is what
    // chooseCustomer() hands back to the link.
    for (const Customer& customer : m_link.customers())
        m_customerDropdown->addItem(customer.name, customer.id);
    // findData() gives -1 for an id that is not in the list, for example that of a customer who is
    // no longer offered; qMax() turns this into the first entry.
    m_customerDropdown->setCurrentIndex(qMax(0, m_customerDropdown->findData(initial.customerId)));
    if (initial.customerId.isEmpty())
        m_customerDropdown->setCurrentIndex(0);
    // activated is sent for a user's choice and not for setCurrentIndex(). The reset in
    // customerNameChanged() therefore does not come back as a choice and clear anything.
    connect(m_customerDropdown, &QComboBox::activated, this,
            [this](int index) { runAction([&] { chooseCustomer(index); }); });
    column->addWidget(m_customerDropdown);
    gap(16);

    column->addWidget(fieldLabel(texts.priceReminderCustomerName(), m_form));
    gap(6);
    m_customerName = new QLineEdit(initial.customerName, m_form);
    m_customerName->setObjectName(QStringLiteral("price-reminder-customer-name"));
    m_customerName->setPlaceholderText(texts.priceReminderOptional());
    m_customerName->setAccessibleName(texts.priceReminderCustomerName());
    // textChanged, unlike textEdited, is also sent for setText(), so a name filled in by
    // chooseCustomer() passes through here too. The initial name was set before this connection
    // and does not.
    connect(m_customerName, &QLineEdit::textChanged, this,
            [this](const QString& text) { customerNameChanged(text); });
    column->addWidget(m_customerName);
    gap(16);

    column->addWidget(fieldLabel(texts.priceReminderNotes(), m_form));
    gap(6);
    m_notes = new QPlainTextEdit(m_form);
    m_notes->setObjectName(QStringLiteral("price-reminder-notes"));
    m_notes->setPlainText(initial.notes);
    m_notes->setPlaceholderText(texts.priceReminderNotesHint());
    m_notes->setAccessibleName(texts.priceReminderNotes());
    // Tab moves on to the next field instead of being typed into the notes.
    m_notes->setTabChangesFocus(true);
    m_notes->installEventFilter(this);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] { fitNotes(); });
    column->addWidget(m_notes);
    gap(16);

    m_dueButton = new QPushButton(m_form);
    m_dueButton->setObjectName(QStringLiteral("price-reminder-due-date"));
    m_dueButton->setProperty("variant", "outlined");
    m_dueButton->setCursor(Qt::PointingHandCursor);
    // A click handler cannot wait for a coroutine, so runDetached() starts it on its own. The Save
    // button does the same.
    connect(m_dueButton, &QPushButton::clicked, this,
            [this] { runDetached(pickDate(), QStringLiteral("Picking the due date failed: ")); });
    m_dueButton->installEventFilter(this);
    applyIcons();
    column->addWidget(m_dueButton);
    showDueDate();
    gap(20);

    column->addWidget(fieldLabel(texts.priceReminderPriority(), m_form));
    gap(8);
    QStringList priorityLabels;
    for (PriceReminderPriority p : kPriorities)
        priorityLabels << priorityLabel(texts, p);
    // The control reports an index, and the lambda stores the matching enum value at once, so
    // values() need not ask the control.
    m_priority = new SegmentedControl(
        priorityLabels, static_cast<int>(m_priorityValue),
        [this](int index) { m_priorityValue = kPriorities[index]; }, m_form);
    m_priority->setObjectName(QStringLiteral("price-reminder-priority"));
    column->addWidget(m_priority);
    gap(24);

    m_saveButton = new AppButton(
        texts.priceReminderSave(),
        [this] { runDetached(save(), QStringLiteral("Saving the price reminder failed: ")); },
        QStringLiteral("check"), false, false, m_form);
    m_saveButton->setObjectName(QStringLiteral("price-reminder-save"));
    column->addWidget(m_saveButton);

    // The scroll area becomes the owner of m_form, which was made without a parent. This follows
    // the building of the layout, as QScrollArea expects.
    scroll->setWidget(m_form);
    // Enter steps onward, from the title to the customer list and from the name to the notes; it
    // does not save.
    connect(m_title, &QLineEdit::returnPressed, this,
            [this] { m_customerDropdown->setFocus(Qt::TabFocusReason); });
    connect(m_customerName, &QLineEdit::returnPressed, this,
            [this] { m_notes->setFocus(Qt::TabFocusReason); });
    // A first estimate, made before the field has its final width. The event filter repeats it on
    // Show and Resize.
    fitNotes();
}

// The form is asked and not the scroll area, whose own hint is capped and would keep a container
// from giving a long form its full height.
QSize ReminderEditor::sizeHint() const {
    const QSize form = m_form->sizeHint();
    return QSize(form.width(), form.height());
}

// Texts are returned just as typed, without trimming or checks; save() tests the title on its own
// before it calls this.
ReminderEditorValues ReminderEditor::values() const {
    ReminderEditorValues v;
    v.title = m_title->text();
    v.customerName = m_customerName->text();
    v.notes = m_notes->toPlainText();
    v.dueDate = m_dueDate;
    v.priority = m_priorityValue;
    v.customerId = m_link.customerId();
    return v;
}

// When the link returns no name for the chosen entry, the name field keeps its text.
void ReminderEditor::chooseCustomer(int index) {
    const QString value = m_customerDropdown->itemData(index).toString();
    // The id is taken first: the name's change that follows then matches it.
    if (const std::optional<QString> name = m_link.choose(value))
        m_customerName->setText(*name);
}

void ReminderEditor::customerNameChanged(const QString& text) {
    if (m_link.nameChanged(text)) {
        // A name of one's own: no customer is linked any more.
        m_customerDropdown->setCurrentIndex(0);
    }
}

// The theme's colour is fixed in the icon when it is made, so eventFilter() calls this again after
// a palette change.
void ReminderEditor::applyIcons() {
    m_dueButton->setIcon(AppIcons::icon(QStringLiteral("calendar_today"),
                                        AppTheme::current().colorScheme.primary, 20));
}

void ReminderEditor::showDueDate() {
    const AppLocalizations& texts = AppLocalizations::of(this);
    m_dueButton->setText(texts.priceReminderDueDate() + QStringLiteral(": ") +
                         formatDateSkeleton(m_dueDate, QStringLiteral("yMMMMd"),
                                            locale().bcp47Name(), m_clock.timeZone));
}

// Qt does not evaluate style sheet rules anew when a dynamic property changes. Unpolishing and
// polishing the field makes the rules for "error" take effect or fall away.
void ReminderEditor::setTitleError(bool shown) {
    m_titleError->setVisible(shown);
    m_title->setProperty("error", shown);
    m_title->style()->unpolish(m_title);
    m_title->style()->polish(m_title);
}

bool ReminderEditor::eventFilter(QObject* watched, QEvent* event) {
    // A new width wraps the notes differently and so changes the number of lines. The resize may
    // also stem from fitNotes() itself; its comparison of heights ends that round.
    if (watched == m_notes && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        fitNotes();
    if (watched == m_dueButton && event->type() == QEvent::PaletteChange)
        applyIcons();
    // Events are only observed here: they go on to the base class, and the widgets still handle
    // them.
    return QWidget::eventFilter(watched, event);
}

// QPlainTextEdit's document gives its height in lines, not in pixels, and counts wrapped lines
// too; hence the multiplication by the line spacing below.
void ReminderEditor::fitNotes() {
    // Between four and seven lines high, growing with what is typed.
    const int lines = qBound(kNotesMinLines, static_cast<int>(m_notes->document()->size().height()),
                             kNotesMaxLines);
    // What the frame adds around the text. With a spacing of 20, a document margin of 4 and a
    // frame total of 2, five lines give 5 * 20 + 8 + 2 = 110; two lines count as four and give 90,
    // twelve count as seven and give 150.
    const int chrome = m_notes->height() - m_notes->viewport()->height();
    const int height = lines * m_notes->fontMetrics().lineSpacing() +
                       2 * static_cast<int>(m_notes->document()->documentMargin()) +
                       qMax(0, chrome);
    // Setting an unchanged height is skipped, which keeps the resize, filter and fit sequence from
    // going round again.
    if (m_notes->minimumHeight() != height || m_notes->maximumHeight() != height)
        m_notes->setFixedHeight(height);
}

QCoro::Task<void> ReminderEditor::pickDate() {
    // A second click while the picker is open would otherwise open another one.
    if (m_picking)
        co_return;
    m_picking = true;
    const AppLocalizations& texts = AppLocalizations::of(this);
    // The range is worked out at each opening, so it follows the clock even if the form has been
    // open for a long time.
    const ReminderDateRange range = reminderDueDateRange(m_clock);
    DatePickerRequest request;
    request.initial = pickerStartDate(m_dueDate, range, m_clock);
    request.first = range.first;
    request.last = range.last;
    request.cancelLabel = texts.priceReminderCancel();
    request.confirmLabel = texts.priceReminderPickDate();
    // The guard is made before the wait and tested right after it. Until that test no member may
    // be touched, not even m_picking, because the editor may have been destroyed while the picker
    // was open.
    ScreenGuard guard(this);
    const std::optional<QDate> picked = co_await showDatePicker(this, request);
    if (!guard)
        co_return;
    m_picking = false;
    // Closing the picker without a date leaves the old due date in place.
    if (picked) {
        m_dueDate = pickedDueDate(*picked, m_clock);
        showDueDate();
    }
}

// The order matters: a running save is refused first, then the title is checked, and only then are
// the busy flag and the loading state set. A refused title thus leaves the button ready for the
// next try.
QCoro::Task<void> ReminderEditor::save() {
    if (m_saving)
        co_return;
    if (!isReminderTitleValid(m_title->text())) {
        setTitleError(true);
        m_title->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    setTitleError(false);
    m_saving = true;
    m_saveButton->setLoading(true);
    // The reminder is built before the wait, so typing during the save does not alter what is
    // being saved. m_reminder is passed along as the one being changed, or as empty for a new one.
    const PriceReminder built = buildReminder(m_reminder, values());
    // The action is kept apart from the editor, which may close meanwhile.
    const SaveAction onSave = m_onSave;
    ScreenGuard guard(this);
    bool saved = false;
    // A failure is caught here and not passed on, so that the code below can end the busy state in
    // either case. It is logged even when the editor is already gone.
    try {
        co_await onSave(built);
        saved = true;
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Saving the price reminder failed: ") +
                                  errorText(std::current_exception());
    }
    // From here on members are used again, which needs a living editor.
    if (!guard)
        co_return;
    m_saving = false;
    m_saveButton->setLoading(false);
    // Only a successful save closes the surrounding overlay, if there is one. After a failure the
    // method goes on to the snack bar, and the fields can be sent again.
    if (saved) {
        if (AppOverlay* sheet = AppOverlay::of(this))
            sheet->close();
        co_return;
    }
    showSnackBar(this, AppLocalizations::of(this).priceReminderError());
}

AppBottomSheet* showReminderEditorSheet(QWidget* anchor, ReminderEditor* editor) {
    BottomSheetOptions options;
    options.scrollControlled = true;
    options.objectName = QStringLiteral("price-reminder-editor-sheet");
    AppBottomSheet* sheet = AppBottomSheet::show(anchor, editor, options);
    // Focus is requested after the sheet has taken the editor in, since moving a widget to a new
    // parent can cost it the focus.
    editor->titleField()->setFocus(Qt::OtherFocusReason);
    return sheet;
}

}  // namespace dorvane::app
