#pragma once

#include <qcorotask.h>
#include <optional>

#include "app/core/design_system/components/app_form_section.h"
#include "app/core/design_system/form_dialog.h"
#include "app/features/products/domain/product.h"
#include "app/features/products/domain/product_form.h"

namespace dorvane::app {

class AppFormField;

// The groups of the product form.
using ProductFormSection = AppFormSection;

// Creates a catalogue entry (a product or a service) or changes one: name,
// category, description, unit, price and tax rate, checked when Save is
// pressed and written for the organisation in its currency, always active.
// It closes when the write is done; the list sees the entry through its
// live list. A failed write is reported in a snack bar and the dialog stays.
class ProductDialog : public FormDialog {
    Q_OBJECT
public:
    static ProductDialog* show(QWidget* anchor, std::optional<Product> product);

    const std::optional<Product>& product() const { return m_product; }
    ProductFormInput input() const;

private:
    ProductDialog(QWidget* anchor, std::optional<Product> product);

    void onSave() override;
    QCoro::Task<void> save();
    void showFieldErrors(const ProductFormErrors& errors);

    std::optional<Product> m_product;
    AppFormField* m_name = nullptr;
    AppFormField* m_category = nullptr;
    AppFormField* m_description = nullptr;
    AppFormField* m_unit = nullptr;
    AppFormField* m_price = nullptr;
    AppFormField* m_tax = nullptr;
};

// Opens the product dialog over `context`'s window for `product` (none: a
// new entry) and completes when it has closed.
QCoro::Task<void> showProductEditor(QWidget* context, std::optional<Product> product);

}  // namespace dorvane::app
