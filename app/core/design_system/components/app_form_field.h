#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dorvane::app {

class AppIconLabel;

// One field of a form: its label above, the text field with an optional
// leading icon and a hint, and below it the message of a refused value,
// shown only while set. One line, or several lines of which `lines` are
// visible (Enter then inserts a line break).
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
        // A unit shown after the field ("%", "gün"); empty for none.
        QString suffix;
    };

    // The editor gets `key` as its object name.
    AppFormField(const QString& key, const Options& options, QWidget* parent = nullptr);
    // The same, holding `text` to begin with.
    static AppFormField* withText(const QString& key, const Options& options, const QString& text);

    QString text() const;
    void setText(const QString& text);
    // A new label, as when the language changes.
    void setLabel(const QString& label);

    // Shows `message` under the field and marks the field; an empty one
    // takes both away.
    void setError(const QString& message);
    QString error() const;

    // The widget that takes the typing.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* textEdit() const { return m_multi; }

signals:
    void textChanged(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    void paintIcon();

    QString m_icon;
    QLabel* m_label;
    QAction* m_iconAction = nullptr;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    QLabel* m_error;
};

}  // namespace dorvane::app
