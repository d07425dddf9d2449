#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

class QAction;
class QLineEdit;
class QPlainTextEdit;

namespace dorvane::app {

class AppIconLabel;

// Checks a field's text: the message to show under it, or nothing.
using FieldValidator = std::function<std::optional<QString>(const QString& text)>;

// The message under a field of a form, shown while the field's value does
// not pass; the field's input is then outlined in the error colour.
class FieldErrorLabel : public QLabel {
    Q_OBJECT
public:
    explicit FieldErrorLabel(QWidget* parent = nullptr);

    // Shows `message` for `input`, or clears it (an empty message too).
    void showFor(QWidget* input, const std::optional<QString>& message);
    // The message shown now; empty when there is none.
    QString message() const;
};

// One field of a form: its label above, the text field with an optional
// leading icon, a hint and a suffix, and below it a helper line or the
// message of a refused value, shown only while set. One line, or several
// lines of which `lines` are visible (Enter then inserts a line break);
// with `maxLines` above that (and above 1), the field grows with its text
// up to as many and scrolls beyond. Forms check their fields when they are saved, not
// while the user types: validate() shows the validator's message, which
// stays until the next check.
class AppFormField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString hint;
        QString icon;
        int lines = 1;
        // One-line fields: Enter moves on to the next field.
        bool nextOnEnter = false;
        Qt::InputMethodHints inputHints = Qt::ImhNone;
        int maxLines = 0;  // several lines: the most it grows to (0: stays at `lines`)
        QString helper;    // a line under the field while it shows no message
        QString suffix;    // a short text inside a one-line field, after the text ("TRY", "%")
        FieldValidator validator;  // what validate() checks
    };

    // The editor gets `key` as its object name, the field `key` + "-field".
    AppFormField(const QString& key, const Options& options, QWidget* parent = nullptr);
    // The same, holding `text` to begin with.
    static AppFormField* withText(const QString& key, const Options& options, const QString& text);

    QString text() const;
    void setText(const QString& text);
    void setSuffix(const QString& suffix);
    // A new label, as when the language changes.
    void setLabel(const QString& label);

    // Shows `message` under the field and marks the field; an empty one
    // takes both away.
    void setError(const QString& message);
    QString error() const;
    // Runs the validator and shows its message, or takes the one shown
    // away; answers whether the text passes.
    bool validate();

    // The widget that takes the typing.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }

signals:
    void textChanged(const QString& text);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintIcon();
    void placeSuffix();

    QString m_icon;
    FieldValidator m_validator;
    QLabel* m_label;
    QAction* m_iconAction = nullptr;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_suffix = nullptr;
    QLabel* m_helper = nullptr;
    FieldErrorLabel* m_error;
};

// Validates every field (all of them, so that each shows its message);
// answers whether all pass.
bool validateFields(std::initializer_list<AppFormField*> fields);

}  // namespace dorvane::app
