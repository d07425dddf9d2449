#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/core/domain/quote_item.h"
#include "app/features/products/domain/product.h"

namespace dorvane::app {

// The six texts of the service item dialog, and how they turn into a line
// and back. Numbers are written from the stored integers and read with the
// program's one reader of typed numbers.
struct ServiceItemDraft {
    QString name;
    QString description;
    QString quantity;
    QString unit;
    QString price;
    QString tax;

    // A new line: one unit ("adet" in Turkish, "unit" otherwise) at 0.0 with
    // 20 % tax, whatever the organisation's default rate is.
    static ServiceItemDraft forNewLine(bool turkish);
    // The texts of a line being changed: numbers in their shortest exact
    // form (2500 thousandths "2.5", 12345 minor "123.45", 1800 bp "18.0").
    static ServiceItemDraft of(const QuoteItem& item);

    // The catalogue product's name, description, unit, price (two decimals)
    // and exact tax rate ("18.5", never rounded to a whole percent) in
    // place of those five texts; the quantity stays.
    ServiceItemDraft withProduct(const Product& product) const;

    // The messages of the fields that do not pass, in field order: name,
    // quantity, unit, price, tax. Empty when all pass.
    struct Messages {
        std::optional<QString> name, quantity, unit, price, tax;
        bool any() const { return name || quantity || unit || price || tax; }
    };
    Messages validate(bool turkish) const;

    // The line these texts give, with `id` (the changed line's own, or a new
    // one): texts trimmed, quantity in thousandths and the price in minor
    // units rounded half away from zero, the rate in basis points held
    // within 0..10000, no discount. Nothing when a field does not pass.
    std::optional<QuoteItem> toItem(const QString& id) const;

    bool operator==(const ServiceItemDraft&) const = default;
};

// The products the catalogue offers: the active ones, in the list's order.
QList<Product> catalogueProducts(const QList<Product>& products);
// "<category> · <name>".
QString catalogueEntryLabel(const Product& product);

}  // namespace dorvane::app
