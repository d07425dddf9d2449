#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace dorvane::app {

class AppFormField;

// One field of a settings form.
struct FieldSetup {
    enum class Capitalization { none, words, sentences, characters };
    // The kind of keyboard a touch keyboard would offer; a hint only.
    enum class Keyboard { text, phone, streetAddress, number, decimal };

    std::optional<QString> initialValue;
    Keyboard keyboardType = Keyboard::text;
    QString label;
    int maxLines = 1;
    QString suffixText;  // empty: none
    Capitalization textCapitalization = Capitalization::none;
    // The message for a text that is not valid; none: always valid.
    std::function<std::optional<QString>(const QString&)> validator;
};

// The fields of a form in their order, by key; and a form's answer: each
// key with its field's text trimmed at both ends, in the same order.
using FormFields = QList<QPair<QString, FieldSetup>>;
using FormResult = QList<QPair<QString, QString>>;
QString formValue(const FormResult& result, const QString& key);

// The one form dialog of the settings: a title, an optional subtitle and
// its fields, checked when "Kaydet" is pressed (never while typing). It
// answers the trimmed texts, or nothing when it is cancelled or dismissed.
class SettingsFormDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 540;

    SettingsFormDialog(const QString& title, const QString& subtitle, const FormFields& fields,
                       QWidget* parent = nullptr);

    // Opens the form over `page`'s window and waits for its answer.
    static QCoro::Task<std::optional<FormResult>> show(QWidget* page, QString title,
                                                       QString subtitle, FormFields fields);

    // "Kaydet": every field checked; the dialog closes with the answer only
    // when all of them pass.
    void submit();
    AppFormField* field(const QString& key) const;

private:
    FormFields m_fields;
    QList<AppFormField*> m_inputs;  // in the fields' order
};

}  // namespace dorvane::app
