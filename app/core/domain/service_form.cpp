/*
 * Reads a stored service form and gives the stored name of its status. The lines share the
 * QuoteItem type with quotes but go through lenientItem(), which fills in missing keys where
 * QuoteItem::fromMap would fail. Two of the texts pass through textOrBlank(), so that a
 * placeholder does not come back as something the user typed.
 */
#include "app/core/domain/service_form.h"

#include "app/core/data/stored_value.h"

namespace dorvane::app {

namespace {

// Lines written by older or other writers may lack most keys: each reads as
// one piece at no price unless the map says otherwise.
QuoteItem lenientItem(const QCborMap& map) {
    QuoteItem item;
    // Stays empty when the key is missing; no new id is made here, so several lines of one form
    // can share the empty id.
    item.id = stored::text(map, "id");
    item.name = stored::text(map, "name");
    item.description = stored::text(map, "description");
    // Quantities are in thousandths, so 1000 is one piece; a fallback of 0 would make the line
    // count for nothing.
    item.quantityMilli = stored::integer(map, "quantityMilli", 1000);
    item.unit = stored::text(map, "unit", QStringLiteral("adet"));
    item.unitPriceMinor = stored::integer(map, "unitPriceMinor", 0);
    item.discountType = stored::enumValue(map, "discountType", kDiscountTypeNames,
                                          DiscountType::none, "discount type");
    item.discountValue = stored::integer(map, "discountValue", 0);
    item.taxBasisPoints = stored::integer(map, "taxBasisPoints", 0);
    return item;
}

// The placeholder stands for "nothing typed", and so does a foreign value.
QString textOrBlank(const QCborMap& map, const char* key) {
    // Absent, foreign and placeholder values all end as an empty string, so callers need to test
    // only for that.
    const QString value = stored::textIfPresent(map, key).value_or(QString());
    return value == QStringView(kServiceFormPlaceholder) ? QString() : value;
}

}  // namespace

QString serviceFormStatusName(ServiceFormStatus status) {
    return stored::enumName(kServiceFormStatusNames, status);
}

ServiceForm ServiceForm::fromMap(const QString& id, const QCborMap& map) {
    ServiceForm form;
    form.id = id;
    form.organizationId = stored::text(map, "organizationId");
    form.number = stored::text(map, "number");
    form.customerId = stored::text(map, "customerId");
    form.customerName = stored::text(map, "customerName");
    // The one value a form must have: without a timestamp here the reading fails.
    form.serviceDate = stored::requiredTimestamp(map, "serviceDate");
    form.title = stored::text(map, "title");
    form.technicianName = textOrBlank(map, "technicianName");
    form.equipment = stored::text(map, "equipment");
    form.faultDescription = textOrBlank(map, "faultDescription");
    form.workPerformed = stored::text(map, "workPerformed");
    for (const QCborMap& itemMap : stored::mapList(map, "items")) {
        form.items.append(lenientItem(itemMap));
    }
    form.currency = stored::text(map, "currency", QStringLiteral("TRY"));
    form.totals.subtotalMinor = stored::integer(map, "subtotalMinor", 0);
    form.totals.discountMinor = stored::integer(map, "discountMinor", 0);
    form.totals.taxMinor = stored::integer(map, "taxMinor", 0);
    form.totals.totalMinor = stored::integer(map, "totalMinor", 0);
    // Must follow the reading of totalMinor, which is its fallback: a form with a total of 12000
    // and no such key counts as paid in full, while a stored 0 stays 0.
    form.receivedAmountMinor = stored::integer(map, "receivedAmountMinor", form.totals.totalMinor);
    form.notes = stored::text(map, "notes");
    form.customerApprovalName = stored::text(map, "customerApprovalName");
    form.status = stored::enumValue(map, "status", kServiceFormStatusNames,
                                    ServiceFormStatus::draft, "service form status");
    return form;
}

}  // namespace dorvane::app
