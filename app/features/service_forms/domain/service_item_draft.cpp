/*
 * Carries a service item between its stored integers and the texts of the dialog. A draft starts
 * from forNewLine or of, may take over a catalogue product, and becomes a line again through
 * toItem, which runs validate first. The draft functions return new values and leave the draft
 * they are called on unchanged.
 */
#include "app/features/service_forms/domain/service_item_draft.h"

#include <algorithm>

#include "app/core/numbers/typed_number.h"
#include "app/features/service_forms/domain/service_form_rules.h"

namespace dorvane::app {

ServiceItemDraft ServiceItemDraft::forNewLine(bool turkish) {
    ServiceItemDraft draft;
    draft.quantity = QStringLiteral("1.0");
    draft.unit = pickText(turkish, QStringLiteral("adet"), QStringLiteral("unit"));
    draft.price = QStringLiteral("0.0");
    draft.tax = QStringLiteral("20.0");
    return draft;
}

ServiceItemDraft ServiceItemDraft::of(const QuoteItem& item) {
    ServiceItemDraft draft;
    draft.name = item.name;
    draft.description = item.description;
    draft.quantity = quantityText(item.quantityMilli);
    draft.unit = item.unit;
    // 12300 minor units become "123.0" here but "123.00" in withProduct. Both mean the same price,
    // yet the two drafts compare as different, since the comparison is by text.
    draft.price = formatScaledShortest(item.unitPriceMinor, 2);
    draft.tax = ratePercentText(item.taxBasisPoints);
    return draft;
}

ServiceItemDraft ServiceItemDraft::withProduct(const Product& product) const {
    ServiceItemDraft draft = *this;
    draft.name = product.name;
    draft.description = product.description;
    draft.unit = product.unit;
    draft.price = formatMinorPlain(product.unitPriceMinor);
    draft.tax = ratePercentText(product.taxBasisPoints);
    return draft;
}

ServiceItemDraft::Messages ServiceItemDraft::validate(bool turkish) const {
    Messages messages;
    messages.name = requiredFieldMessage(name, turkish);
    messages.quantity = itemNumberMessage(quantity, false, 1000, turkish);
    messages.unit = requiredFieldMessage(unit, turkish);
    // Zero passes for price and tax but not for the quantity, so a free line is allowed and a line
    // of nothing is not.
    messages.price = itemNumberMessage(price, true, 100, turkish);
    messages.tax = itemNumberMessage(tax, true, 100, turkish);
    return messages;
}

std::optional<QuoteItem> ServiceItemDraft::toItem(const QString& id) const {
    // The language only picks the messages, which are not needed here.
    if (validate(false).any())
        return std::nullopt;
    QuoteItem item;
    item.id = id;
    item.name = name.trimmed();
    item.description = description.trimmed();
    // validate has read this text at the same scale, so there is a value to take. The scales here
    // and in validate must stay equal.
    item.quantityMilli = *readTypedUnits(quantity, 1000);
    item.unit = unit.trimmed();
    item.unitPriceMinor = *readTypedUnits(price, 100);
    item.discountType = DiscountType::none;
    item.discountValue = 0;
    // validate sets no upper limit for the rate: "150" passes, reads as 15000 basis points and is
    // stored as 10000.
    item.taxBasisPoints = std::clamp<qint64>(*readTypedUnits(tax, 100), 0, 10000);
    return item;
}

QList<Product> catalogueProducts(const QList<Product>& products) {
    QList<Product> active;
    for (const Product& product : products) {
        if (product.active)
            active.append(product);
    }
    return active;
}

QString catalogueEntryLabel(const Product& product) {
    return product.category + QStringLiteral(" · ") + product.name;
}

}  // namespace dorvane::app
