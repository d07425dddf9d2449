/*
 * Builds a form from a list of keyed field descriptions, shows it in a dialog and hands the
 * entered texts back to a waiting coroutine. show() creates the form and the dialog around it,
 * then suspends until the overlay closes. The constructor makes one input per description, so
 * m_fields and m_inputs run in parallel and share an index; submit() and field() depend on that.
 * submit() validates the inputs and closes the overlay with the texts, while the cancel button
 * closes it without a value. formValue() then lets the caller pick a text out of the answer by its
 * key.
 */
#include "app/features/settings/presentation/settings_form_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/fitting_scroll_area.h"
#include "app/features/settings/domain/settings_texts.h"

namespace dorvane::app {

namespace {

// What a touch keyboard would be asked for; nothing changes on a desktop.
Qt::InputMethodHints inputHints(const FieldSetup& setup) {
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (setup.keyboardType) {
        case FieldSetup::Keyboard::text:
        case FieldSetup::Keyboard::streetAddress:
            break;
        case FieldSetup::Keyboard::phone:
            hints = Qt::ImhDialableCharactersOnly;
            break;
        case FieldSetup::Keyboard::number:
            hints = Qt::ImhDigitsOnly;
            break;
        case FieldSetup::Keyboard::decimal:
            hints = Qt::ImhFormattedNumbersOnly;
            break;
    }
    // Added to the hint chosen above, not put in its place: a phone field with characters carries
    // both flags. The words and sentences settings add no hint.
    if (setup.textCapitalization == FieldSetup::Capitalization::characters)
        hints |= Qt::ImhUppercaseOnly;
    return hints;
}

}  // namespace

QString formValue(const FormResult& result, const QString& key) {
    // A linear search in which the first match wins if a key occurs twice. An unknown key gives a
    // null string, which isEmpty() does not tell apart from a field left blank.
    for (const auto& [name, value] : result) {
        if (name == key)
            return value;
    }
    return QString();
}

SettingsFormDialog::SettingsFormDialog(const QString& title, const QString& subtitle,
                                       const FormFields& fields, QWidget* parent)
    : QWidget(parent), m_fields(fields) {
    setObjectName(QStringLiteral("settings-form"));
    // At most this wide: in a narrow window it follows the dialog's panel.
    setMaximumWidth(kContentWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    QLabel* heading = makeLabel(title, TextRole::headlineSmall, this);
    heading->setObjectName(QStringLiteral("dialog-title"));
    heading->setWordWrap(true);
    column->addWidget(heading);

    // Made without a parent; it is handed to the scroll area below once its fields are in place.
    auto* body = new QWidget;
    auto* fieldsColumn = new QVBoxLayout(body);
    fieldsColumn->setContentsMargins(0, 0, 0, 0);
    fieldsColumn->setSpacing(0);
    if (!subtitle.isEmpty()) {
        QLabel* lead = makeLabel(subtitle, TextRole::bodyMedium, body);
        lead->setObjectName(QStringLiteral("settings-form-subtitle"));
        lead->setWordWrap(true);
        lead->setProperty("role", "variant");
        fieldsColumn->addWidget(lead);
        fieldsColumn->addSpacing(20);
    }
    // One input is appended per entry, in list order, which keeps m_inputs[i] the input of
    // m_fields[i]. Skipping an entry here would shift the later ones and make submit() validate
    // the wrong texts.
    for (const auto& [key, setup] : fields) {
        AppFormField::Options options;
        options.label = setup.label;
        options.lines = setup.maxLines;
        options.suffix = setup.suffixText;
        options.inputHints = inputHints(setup);
        auto* input = AppFormField::withText(key, options, setup.initialValue.value_or(QString()));
        input->setParent(body);
        fieldsColumn->addWidget(input);
        fieldsColumn->addSpacing(14);
        m_inputs.append(input);
    }
    // Only the subtitle and the fields go into the scroll area. The heading and the buttons are
    // outside it and stay in view when a long form scrolls.
    auto* scroll = new FittingScrollArea(body, kContentWidth, this);
    column->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch(1);
    auto* cancel = new QPushButton(SettingsTexts::cancel(), this);
    cancel->setObjectName(QStringLiteral("settings-form-cancel"));
    cancel->setProperty("variant", "text");
    // The overlay is looked up at the click, not in the constructor: show() creates the form
    // without a parent, so at that time it is not yet inside a dialog.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (AppOverlay* overlay = AppOverlay::of(this))
            overlay->close();
    });
    auto* save = new QPushButton(SettingsTexts::save(), this);
    save->setObjectName(QStringLiteral("settings-form-save"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &SettingsFormDialog::submit);
    actions->addWidget(cancel);
    actions->addWidget(save);
    column->addLayout(actions);
}

// Finds the key's index in m_fields and returns the input at the same index, or null for an
// unknown key. The form keeps ownership of the input.
AppFormField* SettingsFormDialog::field(const QString& key) const {
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].first == key)
            return m_inputs[i];
    }
    return nullptr;
}

void SettingsFormDialog::submit() {
    bool valid = true;
    FormResult result;
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const FieldSetup& setup = m_fields[i].second;
        // The validator gets the text as typed, while the answer gets it trimmed: for " 12 " the
        // validator sees four characters and the answer holds "12".
        const QString text = m_inputs[i]->text();
        const std::optional<QString> message =
            setup.validator ? setup.validator(text) : std::nullopt;
        // Set for a passing field too, with an empty text, so that a message from an earlier press
        // is replaced.
        m_inputs[i]->setError(message.value_or(QString()));
        // The loop goes on after a failure, so one press marks each wrong field and not just the
        // first.
        valid = valid && !message;
        result.append({m_fields[i].first, text.trimmed()});
    }
    if (!valid)
        return;
    if (AppOverlay* overlay = AppOverlay::of(this))
        overlay->close(result);
}

// The parameters are taken by value because a coroutine outlives the call: its frame keeps the
// copies, where references could dangle once it is suspended.
QCoro::Task<std::optional<FormResult>> SettingsFormDialog::show(QWidget* page, QString title,
                                                                QString subtitle,
                                                                FormFields fields) {
    auto* form = new SettingsFormDialog(title, subtitle, fields);
    DialogOptions options;
    options.maxWidth = kContentWidth + 48;
    options.objectName = QStringLiteral("settings-form-dialog");
    AppDialog* dialog = AppDialog::show(page, form, options);
    // The type asked for here has to match what submit() passes to close(). A close without a
    // value comes back as an empty optional.
    co_return co_await dialog->resultAs<FormResult>();
}

}  // namespace dorvane::app
