#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dorvane::app {

class AppIconLabel;

// A text field of the sign-in screens: its label above, an icon at its
// start, and below it its error (in the error colour) or else its hint.
// Single-line, or a multi-line one that grows from two to three lines. The
// input gets `name` as its object name, its label and its message
// `name-label` and `name-message`.
class AuthTextField : public QWidget {
    Q_OBJECT
public:
    AuthTextField(const QString& name, const QString& icon, bool multiLine = false,
                  QWidget* parent = nullptr);

    // The single-line input; nullptr for a multi-line field.
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }
    QWidget* input() const;

    QString text() const;
    void setText(const QString& text);
    void setLabel(const QString& label);
    QString label() const;
    void setHint(const QString& hint);
    // Shown in place of the hint; empty clears it.
    void setError(const QString& error);
    QString error() const { return m_error; }

    // An action at the end of a single-line field (the password's eye),
    // shown by the field as a button.
    QAction* addTrailingAction(const QString& name);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QString m_icon;
    QLabel* m_label;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    AppIconLabel* m_multiIcon = nullptr;
    QLabel* m_message;
    QString m_hint;
    QString m_error;
};

}  // namespace dorvane::app
