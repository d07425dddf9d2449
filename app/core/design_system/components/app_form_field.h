#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QLineEdit;
class QPlainTextEdit;

namespace dorvane::app {

// Checks a field's text: the message to show under it, or nothing.
using FieldValidator = std::function<std::optional<QString>(const QString& text)>;

// The message under a field of a form, shown while the field's value does
// not pass; the field's input is then outlined in the error colour.
class FieldErrorLabel : public QLabel {
    Q_OBJECT
public:
    explicit FieldErrorLabel(QWidget* parent = nullptr);

    // Shows `message` for `input`, or clears it.
    void showFor(QWidget* input, const std::optional<QString>& message);
    std::optional<QString> message() const;
};

struct AppFormFieldOptions {
    QString label;
    QString hint;
    QString helper;      // a line under the field while it shows no message
    QString prefixIcon;  // an icon inside the field, before the text
    QString suffix;      // a short text inside the field, after the text ("TRY", "%")
    // One line unless maxLines > 1; a taller field grows with its text from
    // minLines to maxLines and scrolls beyond.
    int minLines = 1;
    int maxLines = 1;
    bool numeric = false;  // a decimal number is expected (no sign)
    FieldValidator validator;
};

// A labelled text field of a form. It validates when asked (a form checks
// its fields when it is saved, not while the user types) and shows the
// message under the field until it is asked again. The text is plain text.
class AppFormField : public QWidget {
    Q_OBJECT
public:
    explicit AppFormField(const AppFormFieldOptions& options, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setSuffix(const QString& suffix);

    // Runs the validator and shows its message, or clears the one shown;
    // answers whether the text passes.
    bool validate();
    // The message shown now, if any.
    std::optional<QString> errorText() const;

    // The one-line input, or nullptr for a taller field; and the other way round.
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }
    QWidget* input() const;

signals:
    // The user changed the text.
    void textEdited(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showError(const std::optional<QString>& message);
    void fitHeight();
    void placeSuffix();

    AppFormFieldOptions m_options;
    QLabel* m_label = nullptr;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_suffix = nullptr;
    QAction* m_prefix = nullptr;
    QLabel* m_helper = nullptr;
    FieldErrorLabel* m_error;
    bool m_fitting = false;
};

// Validates every field (all of them, so that each shows its message);
// answers whether all pass.
bool validateFields(std::initializer_list<AppFormField*> fields);

}  // namespace dorvane::app
