/*
 * Converts between the text in the editor's fields and the integers a quote stores: basis points,
 * thousandths and minor units. Each numeric reader works in two passes: readTypedDecimal gives a
 * double that serves the range check alone, then readTypedUnits reads the same text again for the
 * value returned. The day functions pair up, one turning a day count into an end-of-day instant
 * and the other counting back from it.
 */
#include "app/features/quotes/domain/quote_editor_rules.h"

#include <QTimeZone>
#include <limits>

#include "app/core/localization/app_localizations.h"
#include "app/core/numbers/typed_number.h"

namespace dorvane::app {

namespace {

constexpr qint64 kMsPerDay = qint64(24) * 60 * 60 * 1000;

// (x ± d/2) / d: the quotient rounded half away from zero.
__int128 roundedQuotient(__int128 x, __int128 d) {
    // Adding half the divisor before a truncating division rounds halves up, so a negative x is
    // negated first to round away from zero too. With d = 10, 1255 becomes 1260 / 10 = 126 and
    // -1255 becomes -126.
    return x < 0 ? -((-x + d / 2) / d) : (x + d / 2) / d;
}

}  // namespace

QDateTime endOfDay(const QDateTime& dateTime) {
    QDateTime end = dateTime;
    end.setTime(QTime(23, 59, 59, 999));
    return end;
}

QDateTime startOfDay(const QDateTime& dateTime) {
    return dateTime.date().startOfDay(dateTime.timeZone());
}

QDateTime validUntilAfterDays(const QDateTime& now, qint64 days) {
    // Beyond this a day count has no date: the instant would not fit.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max() / kMsPerDay / 2;
    // Tested before the multiplication, because signed overflow is undefined. At the limit the
    // product is at most half the qint64 range, and the invalid date returned beyond it is what
    // QuoteEditorState tests for.
    if (days > kLimit || days < -kLimit)
        return QDateTime();
    return endOfDay(now.addMSecs(days * kMsPerDay));
}

qint64 validityDaysBetween(const QDateTime& now, const QDateTime& validUntil) {
    // Counting from midnight lets a validity set by validUntilAfterDays read back as the same
    // number. From the 1st at 15:00 to the 15th at 23:59:59.999 is 15 days less 1 ms, which
    // truncates to 14.
    const QDateTime startOfToday = startOfDay(now);
    // C++ division truncates toward zero, as the count wants.
    return (validUntil.toMSecsSinceEpoch() - startOfToday.toMSecsSinceEpoch()) / kMsPerDay;
}

QString formatTax(qint64 basisPoints) {
    return formatRatePercent(basisPoints);
}

std::optional<qint64> parseTax(const QString& text) {
    const std::optional<double> percent = readTypedDecimal(text);
    // The bounds apply to the typed value itself: 100.001 is refused even
    // though its basis points round to 10000.
    if (!percent || *percent < 0.0 || *percent > 100.0)
        return std::nullopt;
    return readTypedUnits(text, 100);
}

std::optional<QString> validateTax(const std::optional<QString>& text) {
    if (!parseTax(text.value_or(QString())))
        return kTaxRateMessage;
    return std::nullopt;
}

std::optional<QString> validateRequired(const std::optional<QString>& text,
                                        const AppLocalizations& texts) {
    if (!text || text->trimmed().isEmpty())
        return texts.quoteEditorFieldRequired();
    return std::nullopt;
}

std::optional<qint64> readQuantityMilli(const QString& text) {
    const std::optional<double> quantity = readTypedDecimal(text);
    if (!quantity || *quantity <= 0.0)
        return std::nullopt;
    return readTypedUnits(text, 1000);
}

std::optional<qint64> readUnitPriceMinor(const QString& text) {
    const std::optional<double> price = readTypedDecimal(text);
    if (!price || *price < 0.0)
        return std::nullopt;
    return readTypedUnits(text, 100);
}

QString formatTileQuantity(qint64 quantityMilli) {
    // Wholeness is decided on the thousandths, before rounding: 2000 gives "2", while 1996 rounds
    // to 200 hundredths and gives "2.00".
    if (quantityMilli % 1000 == 0)
        return QString::number(quantityMilli / 1000);
    const auto hundredths = static_cast<qint64>(roundedQuotient(quantityMilli, 10));
    return formatScaledShortest(hundredths, 2, 2);
}

std::optional<qint64> lineAmountMinor(const QuoteItem& item) {
    // Widened before multiplying, since the product can exceed 64 bits while the quotient still
    // fits. 1500 thousandths at 999 minor units make 1498500, which rounds to 1499.
    const __int128 amount =
        roundedQuotient(__int128(item.quantityMilli) * item.unitPriceMinor, 1000);
    if (amount > std::numeric_limits<qint64>::max() || amount < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return static_cast<qint64>(amount);
}

QString editQuantityText(qint64 quantityMilli) {
    return formatScaledShortest(quantityMilli, 3, 1);
}

QString editPriceText(qint64 unitPriceMinor) {
    return formatMinorPlain(unitPriceMinor);
}

}  // namespace dorvane::app
