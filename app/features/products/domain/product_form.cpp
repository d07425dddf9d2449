/*
 * Carries a product between the dialog's texts and its stored units: one function fills the
 * fields, one checks them and one builds the entry to save. Validation comes before buildProduct,
 * which lets the FormatError of an unreadable price through. The tax text is not among the checks,
 * so a rate out of range first shows as an ArgumentError while building.
 */
#include "app/features/products/domain/product_form.h"

#include "app/core/domain/organization.h"
#include "app/core/errors/app_errors.h"
#include "app/core/money/money.h"
#include "app/core/numbers/typed_number.h"

namespace dorvane::app {

ProductFormInput ProductFormInput::of(const std::optional<Product>& product,
                                      qint64 defaultTaxBasisPoints) {
    if (!product) {
        return {QString(), QStringLiteral("Genel"),
                QString(), QStringLiteral("adet"),
                QString(), formatRatePercent(defaultTaxBasisPoints)};
    }
    return {product->name,
            product->category,
            product->description,
            product->unit,
            formatMinorPlain(product->unitPriceMinor),
            productRateText(product->taxBasisPoints)};
}

ProductFormErrors validateProductForm(const ProductFormInput& input) {
    ProductFormErrors errors;
    errors.name = input.name.trimmed().isEmpty();
    errors.category = input.category.trimmed().isEmpty();
    errors.unit = input.unit.trimmed().isEmpty();
    // The parse is run just for its exception and the amount is dropped. buildProduct calls the
    // same parser, so the two agree on which prices are readable.
    try {
        Money::parseMajor(input.price);
    } catch (const FormatError&) {
        errors.price = true;
    }
    return errors;
}

QString productRateText(qint64 basisPoints) {
    return formatScaledShortest(basisPoints, 2, 1);
}

qint64 readProductTaxBasisPoints(const QString& text) {
    // Only a text that is no number at all means 0; one that overflows to
    // infinity is a number too large and is refused below.
    if (!isTypedDecimalText(text))
        return 0;
    // The factor 100 turns percent into basis points: "18.5" becomes 1850.
    const std::optional<qint64> basisPoints = readTypedUnits(text, 100);
    if (!basisPoints)
        throw ArgumentError(QStringLiteral("Tax rate out of range: \"%1\"").arg(text));
    return *basisPoints;
}

Product buildProduct(const ProductFormInput& input, const QString& id,
                     const Organization& organization) {
    Product product;
    product.id = id;
    product.organizationId = organization.id;
    product.name = input.name.trimmed();
    product.category = input.category.trimmed();
    product.description = input.description.trimmed();
    product.unit = input.unit.trimmed();
    product.unitPriceMinor = Money::parseMajor(input.price);
    // The price text carries no currency, so the amount is taken to be in the organisation's.
    product.currency = organization.currency;
    product.taxBasisPoints = readProductTaxBasisPoints(input.tax);
    product.active = true;
    return product;
}

}  // namespace dorvane::app
