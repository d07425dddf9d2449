/*
 * Turns draft lines into editable field texts and, on confirmation, back into quote lines. The
 * field texts are what counts after editing: validity and the final amounts are read from them,
 * while description and tax pass through unchanged. Applying checks the whole list first, then
 * builds the lines, and spreads the discount last because a fixed amount depends on each line's
 * gross.
 */
#include "app/features/quotes/domain/voice_quote_sheet_rules.h"

#include "app/core/numbers/typed_number.h"
#include "app/features/quotes/domain/quote_editor_rules.h"

namespace dorvane::app {

namespace {

// x / d rounded half away from zero; 128 bits so that no value wraps.
qint64 roundedQuotient(qint64 x, qint64 d) {
    // Half the divisor is added to the magnitude before dividing: 1235 / 10 gives 1240 / 10 = 124,
    // and -1235 gives -124. Widening comes first, so negating the lowest 64-bit value does not
    // overflow.
    const __int128 wide = x;
    return static_cast<qint64>(wide < 0 ? -((-wide + d / 2) / d) : (wide + d / 2) / d);
}

}  // namespace

EditableVoiceItem EditableVoiceItem::fromDraft(const VoiceQuoteItemDraft& draft) {
    EditableVoiceItem item;
    item.name = draft.name;
    item.quantity = decimal(draft.quantityMilli, 1000);
    item.unit = draft.unit;
    item.unitPrice = decimal(draft.unitPriceMinor, 100);
    item.description = draft.description;
    item.taxBasisPoints = draft.taxBasisPoints;
    return item;
}

QString EditableVoiceItem::decimal(qint64 scaled, qint64 scale) {
    if (scaled % scale == 0)
        return QString::number(scaled / scale);
    // Brings the value to hundredths: 1500 at scale 1000 is divided by 10, giving 150 and the text
    // "1.50". At scale 100 the divisor is 1 and nothing is rounded. A scale below 100 would divide
    // by zero.
    return formatMinorPlain(roundedQuotient(scaled, scale / 100));
}

std::optional<qint64> EditableVoiceItem::quantityMilli() const {
    return readQuantityMilli(quantity);
}

std::optional<qint64> EditableVoiceItem::priceMinor() const {
    return readUnitPriceMinor(unitPrice);
}

bool EditableVoiceItem::isValid() const {
    // The optionals are tested for presence, not value, so a price of 0 is valid.
    return !name.trimmed().isEmpty() && quantityMilli() && priceMinor();
}

void spreadVoiceDiscount(QList<QuoteItem>& lines, DiscountType type, qint64 value) {
    const auto give = [](QuoteItem& line, DiscountType lineType, qint64 lineValue) {
        line.discountType = lineValue == 0 ? DiscountType::none : lineType;
        line.discountValue = lineValue;
    };
    // Percentages and drafts without a discount need no sharing out, as the same value goes on
    // each line.
    if (type != DiscountType::fixed) {
        for (QuoteItem& line : lines)
            give(line, type, value);
        return;
    }
    qint64 remaining = value > 0 ? value : 0;
    // A fixed 5000 over lines of gross 3000, 4000 and 1000 gives 3000, 2000 and 0, and the last
    // line is marked as having no discount. Whatever exceeds the sum of all lines is dropped.
    for (QuoteItem& line : lines) {
        // A gross amount beyond 64 bits takes whatever remains.
        const std::optional<qint64> gross = lineAmountMinor(line);
        const qint64 room = gross ? qMax<qint64>(*gross, 0) : remaining;
        const qint64 taken = qMin(remaining, room);
        give(line, DiscountType::fixed, taken);
        remaining -= taken;
    }
}

std::optional<VoiceQuoteApplyResult> applyVoiceItems(const QList<EditableVoiceItem>& items,
                                                     const VoiceQuoteDraft& draft,
                                                     const VoicePreviewTexts& texts,
                                                     const std::function<QString()>& newId) {
    if (items.isEmpty())
        return std::nullopt;
    // All items are checked before any line is built, so a rejected list uses up no ids, and the
    // optionals dereferenced below hold values.
    for (const EditableVoiceItem& item : items) {
        if (!item.isValid())
            return std::nullopt;
    }
    VoiceQuoteApplyResult result;
    result.customerName = texts.customerName.trimmed();
    result.title = texts.title.trimmed();
    result.paymentTerms = texts.paymentTerms.trimmed();
    result.notes = texts.notes.trimmed();
    for (const EditableVoiceItem& item : items) {
        QuoteItem line;
        line.id = newId();
        line.name = item.name.trimmed();
        line.description = item.description;
        line.quantityMilli = *item.quantityMilli();
        const QString unit = item.unit.trimmed();
        line.unit = unit.isEmpty() ? QStringLiteral("adet") : unit;
        line.unitPriceMinor = *item.priceMinor();
        line.taxBasisPoints = item.taxBasisPoints;
        result.items.append(line);
    }
    // Runs once quantities and prices are in place, since the room on each line is worked out from
    // them.
    spreadVoiceDiscount(result.items, draft.discountType, draft.discountValue);
    result.taxRateBasisPoints = draft.taxRateBasisPoints;
    result.validityDays = draft.validityDays;
    return result;
}

QString formatVoiceDuration(qint64 seconds) {
    // 125 seconds split into 2 and 5, padded to "02:05".
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    return QStringLiteral("%1:%2")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(rest, 2, 10, QLatin1Char('0'));
}

}  // namespace dorvane::app
