/*
 * Judges the texts typed on the service-form screens and turns item lines into amounts and display
 * texts. The message functions return nothing for a text that passes, else the message to show.
 * Unreadable or too large input ends in a message, an empty optional or an unchanged text. No
 * state is held, so the order of calls is free.
 */
#include "app/features/service_forms/domain/service_form_rules.h"

#include <limits>

#include "app/core/numbers/typed_number.h"
#include "app/features/quotes/domain/quote_calculator.h"

namespace dorvane::app {

bool speaksTurkish(const QLocale& locale) {
    return locale.language() == QLocale::Turkish;
}

QString localeTagOf(const QLocale& locale) {
    QString tag = locale.name();
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    return tag;
}

std::optional<QString> requiredFieldMessage(const QString& text, bool turkish) {
    if (!text.trimmed().isEmpty())
        return std::nullopt;
    return pickText(turkish, QStringLiteral("Bu alan zorunludur."),
                    QStringLiteral("This field is required."));
}

std::optional<QString> receivedAmountMessage(const QString& text, bool turkish) {
    const std::optional<double> value = readTypedDecimal(text);
    // A readable number is not enough: the second read repeats the check in hundredths, so an
    // amount too large to store gets the message as well.
    if (value && *value >= 0 && readTypedUnits(text, 100))
        return std::nullopt;
    return pickText(turkish, QStringLiteral("Geçerli bir tutar girin."),
                    QStringLiteral("Enter a valid amount."));
}

std::optional<QString> itemNumberMessage(const QString& text, bool allowZero, qint64 scale,
                                         bool turkish) {
    const std::optional<double> value = readTypedDecimal(text);
    // The number itself decides (0.0004 is a positive quantity, even though
    // it is stored as 0 thousandths); its stored units must still fit.
    const bool inRange = value && (allowZero ? *value >= 0 : *value > 0);
    if (inRange && readTypedUnits(text, scale))
        return std::nullopt;
    return pickText(turkish, QStringLiteral("Geçerli değer girin."),
                    QStringLiteral("Enter a valid value."));
}

std::optional<QuoteTotals> totalsOf(const QList<QuoteItem>& lines) {
    try {
        return QuoteCalculator::calculate(lines);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString receivedAmountAfterLineChange(const QString& current, const QList<QuoteItem>& lines) {
    const std::optional<double> typed = readTypedDecimal(current);
    // Once the field was filled with a total such as "360.00" it counts as typed, so the next line
    // change leaves it at that amount.
    if (typed && *typed != 0.0)
        return current;
    const std::optional<QuoteTotals> totals = totalsOf(lines);
    // Lines too large to total leave the field for the user to fill.
    return totals ? formatMinorPlain(totals->totalMinor) : current;
}

std::optional<qint64> serviceLineAmountMinor(const QuoteItem& item) {
    // Two 64-bit factors can overflow before the division brings the result back into range, hence
    // the 128-bit product. A quantity of -1500 at 333 gives -499500, and / 1000 cuts it to -499.
    const __int128 amount = __int128(item.quantityMilli) * item.unitPriceMinor / 1000;
    if (amount > std::numeric_limits<qint64>::max() || amount < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return static_cast<qint64>(amount);
}

QString quantityText(qint64 quantityMilli) {
    return formatScaledShortest(quantityMilli, 3);
}

QString ratePercentText(qint64 basisPoints) {
    return formatScaledShortest(basisPoints, 2);
}

QString itemTileDetail(const QuoteItem& item) {
    // The first percent sign of "%%3" is no place marker and stays in the text.
    return QStringLiteral("%1 %2 · %%3")
        .arg(quantityText(item.quantityMilli), item.unit, ratePercentText(item.taxBasisPoints));
}

}  // namespace dorvane::app
