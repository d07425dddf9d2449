#pragma once

// The two item dialogs of the quote editor: a custom line, and the
// quantity, price and rate of an existing line.

#include <qcorotask.h>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/core/domain/quote_item.h"
#include "app/features/quotes/domain/quote_editor_state.h"

class QPushButton;

namespace dorvane::app {

class EditorField;

// A line that is not in the catalogue: name, description, quantity, unit,
// unit price and tax rate. "Add" closes with the new line once every field
// passes; "Cancel" closes with nothing.
class CustomItemDialog : public QWidget {
    Q_OBJECT
public:
    explicit CustomItemDialog(qint64 defaultTaxBasisPoints, QWidget* parent = nullptr);

    EditorField* nameField() const { return m_name; }
    EditorField* descriptionField() const { return m_description; }
    EditorField* quantityField() const { return m_quantity; }
    EditorField* unitField() const { return m_unit; }
    EditorField* priceField() const { return m_price; }
    EditorField* taxField() const { return m_tax; }
    QPushButton* addButton() const { return m_add; }

    // Validates; with every field passing, closes with the line.
    void add();

    static QCoro::Task<std::optional<QuoteItem>> show(QWidget* anchor,
                                                      qint64 defaultTaxBasisPoints);

private:
    EditorField* m_name;
    EditorField* m_description;
    EditorField* m_quantity;
    EditorField* m_unit;
    EditorField* m_price;
    EditorField* m_tax;
    QPushButton* m_add;
};

// The quantity, unit price (with the currency after it) and tax rate of one
// line. "Save" closes with the three values once they pass.
class ItemEditDialog : public QWidget {
    Q_OBJECT
public:
    ItemEditDialog(const QuoteItem& item, const QString& currency, const QString& taxText,
                   QWidget* parent = nullptr);

    EditorField* quantityField() const { return m_quantity; }
    EditorField* priceField() const { return m_price; }
    EditorField* taxField() const { return m_tax; }
    QPushButton* saveButton() const { return m_save; }

    void submit();

    static QCoro::Task<std::optional<ItemEditResult>> show(QWidget* anchor, const QuoteItem& item,
                                                           const QString& currency,
                                                           const QString& taxText);

private:
    EditorField* m_quantity;
    EditorField* m_price;
    EditorField* m_tax;
    QPushButton* m_save;
};

}  // namespace dorvane::app
