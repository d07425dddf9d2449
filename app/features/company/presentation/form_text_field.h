#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dorvane::app {

// One text input of a form: its label above, the input (one line, or a box
// of up to `maxLines` lines), an optional suffix after the input and, when
// the form has checked it, the error message under it. The input's object
// name is the field's key, so that tests find it.
class FormTextField : public QWidget {
    Q_OBJECT
public:
    enum class Keyboard { text, phone, streetAddress, number, decimal };

    FormTextField(const QString& key, const QString& label, int maxLines = 1,
                  QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setLabel(const QString& label);
    void setSuffix(const QString& suffix);
    // The kind of keyboard a touch keyboard would offer; a hint only.
    void setKeyboard(Keyboard keyboard);
    // The message under the field; none clears it.
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const;

    QWidget* input() const;

private:
    QLabel* m_label;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_box = nullptr;
    QLabel* m_suffix;
    QLabel* m_error;
};

}  // namespace dorvane::app
