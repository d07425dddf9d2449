#pragma once

#include <QString>
#include <optional>

#include "app/features/products/domain/product.h"

namespace dorvane::app {

struct Organization;

// What the product dialog's six fields hold, as typed.
struct ProductFormInput {
    QString name;
    QString category;
    QString description;
    QString unit;
    QString price;
    QString tax;

    // The texts the dialog opens with: the entry's own values (the price
    // with two decimals and a point, the rate in its shortest exact form),
    // or for a new entry the category "Genel", the unit "adet", no price
    // and the given default rate as rates are shown elsewhere: whole, or
    // with two decimals (2000 -> "20", 1850 -> "18.50").
    static ProductFormInput of(const std::optional<Product>& product, qint64 defaultTaxBasisPoints);

    bool operator==(const ProductFormInput&) const = default;
};

// Name, category and unit must hold more than blanks; the price must read as
// an amount. Each refusal shows the required-field message.
struct ProductFormErrors {
    bool name = false;
    bool category = false;
    bool unit = false;
    bool price = false;

    bool isValid() const { return !name && !category && !unit && !price; }
    bool operator==(const ProductFormErrors&) const = default;
};

ProductFormErrors validateProductForm(const ProductFormInput& input);

// A rate as it is shown: basis points / 100 in the shortest decimal form
// that reads back exactly, with at least one digit after the point
// (2000 -> "20.0", 1850 -> "18.5").
QString productRateText(qint64 basisPoints);

// The typed rate in basis points: read by the strict number reader, x 100,
// halves away from zero, without bounds; 0 for a text that does not read
// as a number (an empty one too). A number too large for the stored units,
// one beyond what a double holds ("1e400") included, fails with
// ArgumentError rather than being saved as something else.
qint64 readProductTaxBasisPoints(const QString& text);

// The entry to write from valid input: `id` (empty for a new one), the
// organisation's id and currency, the texts trimmed, the price by
// Money::parseMajor, the rate as above, and always active.
Product buildProduct(const ProductFormInput& input, const QString& id,
                     const Organization& organization);

}  // namespace dorvane::app
