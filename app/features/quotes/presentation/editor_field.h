#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// ElidedLabel, which the editor's parts use with these fields.
#include "app/core/design_system/elided_label.h"

class QLineEdit;
class QPlainTextEdit;

namespace dorvane::app {

// A labelled text field of the quote editor and its dialogs: the label above
// the field, an optional suffix inside it ("%", a currency), and the message
// of its validator under it. Validation runs only when validate() is asked
// (a save or an "add"), never while the user types; the message stays until
// the next validation.
class EditorField : public QWidget {
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString&)>;

    // `lines` above 1 makes a plain multi-line field of at most that many
    // lines' height; `fieldName` becomes the editable widget's object name.
    EditorField(const QString& label, const QString& fieldName, int lines = 1,
                const QString& suffix = QString(), QWidget* parent = nullptr);

    // The editable widget: a QLineEdit for one line, else a QPlainTextEdit.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }

    void setLabel(const QString& label);

    QString text() const;
    // Puts `text` in the field when it differs from what it shows, so that
    // the cursor of someone typing is left alone.
    void setText(const QString& text);
    void setSuffix(const QString& suffix);
    void setValidator(Validator validator) { m_validator = std::move(validator); }

    // Runs the validator and shows its message (or clears it); true when
    // there is none.
    bool validate();
    QString errorText() const;
    QLabel* errorLabel() const { return m_error; }

signals:
    // The user (or setText) changed the text.
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeSuffix();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_suffix = nullptr;
    QLabel* m_caption;
    QLabel* m_error;
    Validator m_validator;
};

}  // namespace dorvane::app
