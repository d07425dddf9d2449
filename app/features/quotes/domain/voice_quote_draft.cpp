/*
 * Reads a voice quote draft from a JSON object, held as a CBOR map, into typed fields.
 * VoiceQuoteDraft::fromJson goes through the object field by field and hands each entry of "items"
 * to VoiceQuoteItemDraft::fromJson. The local helpers treat an absent or null value as a default
 * or as nothing, while a value of the wrong kind fails the read, so no partly filled draft is
 * returned. Warnings are the exception: an element of any kind is accepted and turned into text.
 */
#include "app/features/quotes/domain/voice_quote_draft.h"

#include <QCborArray>
#include <charconv>

#include "app/core/data/stored_value.h"

namespace dorvane::app {

namespace {

// An object under `key`, or an empty one when absent or null.
QCborMap objectOrEmpty(const QCborMap& json, const char* key) {
    const QCborValue value = json.value(QLatin1String(key));
    if (stored::isMissing(value))
        return {};
    if (!value.isMap())
        stored::failKind(key, "an object", value);
    return value.toMap();
}

std::optional<qint64> optionalInteger(const QCborMap& json, const char* key) {
    // The missing case is settled first so that absent stays distinct from a given 0; the 0 passed
    // below is therefore not used as a default.
    if (stored::isMissing(json.value(QLatin1String(key))))
        return std::nullopt;
    return stored::integer(json, key, 0);
}

double number(const QCborMap& json, const char* key, double fallback) {
    const QCborValue value = json.value(QLatin1String(key));
    if (stored::isMissing(value))
        return fallback;
    // CBOR keeps integers and reals as separate types, so both 1 and 0.5 need their own branch to
    // count as numbers.
    if (value.isInteger())
        return static_cast<double>(value.toInteger());
    if (value.isDouble())
        return value.toDouble();
    // No return follows, so failKind has to be a call that does not come back.
    stored::failKind(key, "a number", value);
}

// A JSON value written the way the web service's warnings are shown: text as
// it is, numbers in decimal (a whole real keeps its ".0"), lists and objects
// with their elements so written.
QString textForm(const QCborValue& value) {
    switch (value.type()) {
        case QCborValue::String:
            return value.toString();
        case QCborValue::Integer:
            return QString::number(value.toInteger());
        case QCborValue::Double: {
            char buffer[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double, at most 24 characters. It adds no terminator, so the length comes from
            // result.ptr.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.toDouble());
            QString text = QString::fromLatin1(buffer, result.ptr - buffer);
            // 3.0 is written as "3" and gets its ".0" back. Text with an exponent is left alone,
            // and the test for "n" does the same for "nan" and "inf".
            if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                !text.contains(QLatin1Char('n')))
                text += QStringLiteral(".0");
            return text;
        }
        case QCborValue::True:
            return QStringLiteral("true");
        case QCborValue::False:
            return QStringLiteral("false");
        case QCborValue::Array: {
            QStringList parts;
            for (const QCborValue& element : value.toArray())
                parts.append(textForm(element));
            return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        case QCborValue::Map: {
            QStringList parts;
            const QCborMap map = value.toMap();
            // Keys go through textForm too, since a CBOR map may have keys that are not text.
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                parts.append(textForm(it.key()) + QStringLiteral(": ") + textForm(it.value()));
            return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
        }
        default:
            return QStringLiteral("null");
    }
}

}  // namespace

VoiceQuoteItemDraft VoiceQuoteItemDraft::fromJson(const QCborMap& json) {
    VoiceQuoteItemDraft item;
    item.name = stored::text(json, "name");
    item.description = stored::text(json, "description");
    // The defaults make an item that states neither quantity nor unit one "adet": 1000
    // thousandths.
    item.quantityMilli = stored::integer(json, "quantityMilli", 1000);
    item.unit = stored::text(json, "unit", QStringLiteral("adet"));
    item.unitPriceMinor = stored::integer(json, "unitPriceMinor", 0);
    item.taxBasisPoints = stored::integer(json, "taxBasisPoints", 0);
    // Called only for its check: a confidence that is not a number fails the whole draft.
    number(json, "confidence", 0);  // checked, not kept
    return item;
}

VoiceQuoteDraft VoiceQuoteDraft::fromJson(const QCborMap& json) {
    VoiceQuoteDraft draft;
    draft.transcript = stored::text(json, "transcript");

    const QCborMap customer = objectOrEmpty(json, "customer");
    draft.customerName = stored::text(customer, "name");
    draft.customerConfidence = number(customer, "confidence", 0);

    draft.title = stored::text(json, "title");
    const QCborValue items = json.value(QStringLiteral("items"));
    // Counted before any item is read, so a list over the limit is refused with this message and
    // not with an error about one of its items. A value that is not a list is left to mapList
    // below.
    if (items.isArray() && items.toArray().size() > kVoiceDraftMostItems) {
        throw ArgumentError(
            QStringLiteral("Taslakta %1 kalem var; bir teklife en çok %2 kalem eklenebilir.")
                .arg(items.toArray().size())
                .arg(kVoiceDraftMostItems));
    }
    for (const QCborMap& item : stored::mapList(json, "items"))
        draft.items.append(VoiceQuoteItemDraft::fromJson(item));

    const QCborValue warnings = json.value(QStringLiteral("warnings"));
    if (!stored::isMissing(warnings)) {
        if (!warnings.isArray())
            stored::failKind("warnings", "a list", warnings);
        for (const QCborValue& warning : warnings.toArray())
            draft.warnings.append(textForm(warning));
    }

    // Kept optional, so a draft that names no rate can be told from one that asks for 0;
    // validityDays below works the same way.
    draft.taxRateBasisPoints = optionalInteger(json, "taxRateBasisPoints");

    const QCborMap discount = objectOrEmpty(json, "discount");
    const QCborValue type = discount.value(QStringLiteral("type"));
    // Any other type, or none, raises no error and leaves the draft's initial discount type,
    // though the value is still read and checked.
    if (type == QCborValue(QStringLiteral("percentage")))
        draft.discountType = DiscountType::percentage;
    else if (type == QCborValue(QStringLiteral("fixed")))
        draft.discountType = DiscountType::fixed;
    draft.discountValue = stored::integer(discount, "value", 0);

    draft.paymentTerms = stored::text(json, "paymentTerms");
    draft.validityDays = optionalInteger(json, "validityDays");
    draft.notes = stored::text(json, "notes");
    stored::text(json, "currency");  // checked, not kept
    return draft;
}

}  // namespace dorvane::app
