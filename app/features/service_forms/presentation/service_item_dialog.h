#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/core/domain/quote_item.h"
#include "app/features/products/domain/product.h"
#include "app/features/service_forms/domain/service_item_draft.h"

namespace dorvane::app {

class AppDialog;
class AppDropdownField;
class AppFormField;

// The dialog in which the service form editor adds a material or service
// line, or changes one: typed, or first filled from an active catalogue
// product. It closes with the QuoteItem, or with nothing when cancelled or
// dismissed; it stores nothing itself.
class ServiceItemDialog : public QWidget {
    Q_OBJECT
public:
    // `products`: the catalogue as the editor has it; `currency`: shown
    // after the unit price; `item`: the line to change, none for a new one;
    // `tr`: Turkish texts, else English.
    ServiceItemDialog(QList<Product> products, QString currency, std::optional<QuoteItem> item,
                      bool tr, QWidget* parent = nullptr);

    // Opens the dialog over `anchor`'s window; await its QuoteItem with
    // resultAs<QuoteItem>().
    static AppDialog* show(QWidget* anchor, QList<Product> products, QString currency,
                           std::optional<QuoteItem> item, bool tr);

    // The texts as they stand.
    ServiceItemDraft draft() const;
    // Validates; when every field passes, closes the dialog with the line.
    void submit();

    // Picks the catalogue's entry at `index` (of the active products).
    void chooseProduct(int index);
    // The catalogue selector; nullptr when the product list is empty.
    AppDropdownField* catalogue() const { return m_catalogue; }

private:
    QString text(const QString& tr, const QString& en) const;
    void setDraft(const ServiceItemDraft& draft);

    QList<Product> m_offered;  // the active products, in the catalogue's order
    std::optional<QuoteItem> m_item;
    bool m_tr;
    AppDropdownField* m_catalogue = nullptr;
    AppFormField* m_name;
    AppFormField* m_description;
    AppFormField* m_quantity;
    AppFormField* m_unit;
    AppFormField* m_price;
    AppFormField* m_tax;
};

}  // namespace dorvane::app
