/*
 * Reads one quote line from its map, makes ids for new lines and names discount kinds. Keys a line
 * cannot do without go through the required readers; the rest have fallbacks.
 */
#include "app/core/domain/quote_item.h"

#include <QUuid>

#include "app/core/data/stored_value.h"
#include "app/core/errors/app_errors.h"

namespace dorvane::app {

namespace {
qint64 requiredInteger(const QCborMap& map, const char* key) {
    const QCborValue value = map.value(QLatin1String(key));
    // A missing key gives an undefined value, so this one test turns away absent, null and text
    // values, and a floating-point 5.0 as well.
    if (!value.isInteger())
        stored::failKind(key, "an integer", value);
    return value.toInteger();
}
}  // namespace

QString discountTypeName(DiscountType type) {
    return stored::enumName(kDiscountTypeNames, type);
}

QString QuoteItem::newId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QuoteItem QuoteItem::fromMap(const QCborMap& map) {
    QuoteItem item;
    item.id = stored::requiredText(map, "id");
    item.name = stored::requiredText(map, "name");
    item.description = stored::text(map, "description");
    item.quantityMilli = requiredInteger(map, "quantityMilli");
    item.unit = stored::requiredText(map, "unit");
    item.unitPriceMinor = requiredInteger(map, "unitPriceMinor");
    item.discountType = stored::enumValue(map, "discountType", kDiscountTypeNames,
                                          DiscountType::none, "discount type");
    // The same number means different things by discountType: 1000 is 10 % for percentage and 1000
    // minor units for fixed.
    item.discountValue = stored::integer(map, "discountValue", 0);
    item.taxBasisPoints = stored::integer(map, "taxBasisPoints", 0);
    return item;
}

}  // namespace dorvane::app
