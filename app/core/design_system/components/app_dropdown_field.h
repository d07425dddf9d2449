#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace dorvane::app {

class FieldErrorLabel;

// A drop-down whose shown entry is cut with an ellipsis when it is longer
// than the box.
class ElidingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A labelled drop-down of a form: entries of a shown text and the value they
// stand for (a record's id). With no entries it cannot be opened. It
// validates when asked and shows the message under it, as AppFormField.
class AppDropdownField : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        QString value;
    };
    using Validator = std::function<std::optional<QString>(const std::optional<QString>& value)>;

    // The drop-down gets `key` as its object name, the field `key` + "-field".
    AppDropdownField(const QString& key, const QString& label, const QString& placeholder,
                     Validator validator = {}, QWidget* parent = nullptr);

    // Replaces the entries; the entry of `selected` is shown when one has
    // that value, else none.
    void setEntries(const QList<Entry>& entries, const std::optional<QString>& selected);
    // The value of the entry shown, or nothing.
    std::optional<QString> currentValue() const;
    int count() const;

    // Runs the validator and shows its message, or takes the one shown
    // away; answers whether the value passes.
    bool validate();
    // The message shown now; empty when there is none.
    QString error() const;

    QComboBox* comboBox() const { return m_combo; }

signals:
    // The user chose an entry.
    void chosen(const QString& value);

private:
    ElidingComboBox* m_combo;
    FieldErrorLabel* m_error;
    Validator m_validator;
};

}  // namespace dorvane::app
