/*
 * Reads a stored map into a Product, filling gaps with the defaults that the struct itself
 * declares.
 */
#include "app/features/products/domain/product.h"

#include "app/core/data/stored_value.h"

namespace dorvane::app {

Product Product::fromMap(const QString& id, const QCborMap& map) {
    Product product;
    product.id = id;
    product.organizationId = stored::text(map, "organizationId");
    product.name = stored::text(map, "name");
    // Trimming matters beyond looks: catalogueView compares a product's category exactly with
    // trimmed filter names, so a stored " Tools " has to become "Tools" here to be found under its
    // own filter.
    const QString category = stored::text(map, "category").trimmed();
    product.category = category.isEmpty() ? QStringLiteral("Genel") : category;
    product.description = stored::text(map, "description");
    product.unit = stored::text(map, "unit", QStringLiteral("unit"));
    product.unitPriceMinor = stored::integer(map, "unitPriceMinor", 0);
    product.currency = stored::text(map, "currency", QStringLiteral("USD"));
    product.taxBasisPoints = stored::integer(map, "taxBasisPoints", 0);
    product.active = stored::flag(map, "active", true);
    return product;
}

}  // namespace dorvane::app
