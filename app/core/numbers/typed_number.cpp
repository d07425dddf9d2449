/*
 * Turns typed text into numbers or integer stored units, and integer units back into text. One
 * reading path goes through a double and rounds the scaled product; the other keeps the digits as
 * strings in a PlainDecimal, so comparing and rounding it involve no binary fraction. Both
 * normalize the text the same way first, while whole numbers are read digit by digit. Unreadable
 * or oversized input comes back as an empty optional, not as an exception. The decimal writers
 * split an unsigned magnitude into quotient and remainder and put the sign back last.
 */
#include "app/core/numbers/typed_number.h"

#include <QRegularExpression>
#include <cmath>

namespace dorvane::app {

namespace {

// |value| without overflow for the smallest 64-bit value.
quint64 magnitudeOf(qint64 value) {
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

// The result fits for up to 19 digits; 10^20 would wrap around in 64 bits.
quint64 powerOfTen(int digits) {
    quint64 power = 1;
    for (int i = 0; i < digits; ++i)
        power *= 10;
    return power;
}

// The text as the typed-decimal grammar sees it: trimmed, "," read as ".".
QString normalizedTypedDecimal(const QString& text) {
    QString normalized = text.trimmed();
    normalized.replace(QLatin1Char(','), QLatin1Char('.'));
    return normalized;
}

bool matchesTypedDecimalGrammar(const QString& normalized) {
    // The two alternatives demand a digit on at least one side of the point, so "." and "-" alone
    // do not match.
    static const QRegularExpression grammar(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    return grammar.match(normalized).hasMatch();
}

}  // namespace

bool isTypedDecimalText(const QString& text) {
    return matchesTypedDecimalGrammar(normalizedTypedDecimal(text));
}

std::optional<double> readTypedDecimal(const QString& text) {
    const QString normalized = normalizedTypedDecimal(text);
    if (!matchesTypedDecimalGrammar(normalized))
        return std::nullopt;
    bool ok = false;
    const double value = normalized.toDouble(&ok);
    // toDouble refuses an overflow ("1e400"); an underflow reads as zero.
    if (!std::isfinite(value))
        return std::nullopt;
    // The grammar has already matched, so a failed conversion that left zero is an underflow such
    // as "1e-400" and is accepted.
    if (!ok && value != 0.0)
        return std::nullopt;
    return value;
}

std::optional<qint64> readTypedUnits(const QString& text, qint64 scale) {
    const std::optional<double> value = readTypedDecimal(text);
    if (!value)
        return std::nullopt;
    // Checked in doubles before any conversion to an integer, so an
    // out-of-range product never reaches an undefined cast.
    const double rounded = std::round(*value * static_cast<double>(scale));
    // A finite value can still become infinite when scaled, as 1e308 does times 100. The bound is
    // a power of two, so its conversion to double is exact.
    if (!std::isfinite(rounded) || std::fabs(rounded) > static_cast<double>(kMaxTypedUnits))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

std::optional<qint64> readTypedWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    // Sixteen digits stay far below the 64-bit limit, so the loop cannot overflow before the bound
    // is checked. Leading zeros count towards the length.
    if (trimmed.isEmpty() || trimmed.size() > 16)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    if (value > kMaxTypedUnits)
        return std::nullopt;
    return value;
}

std::optional<PlainDecimal> readTypedPlainDecimal(const QString& text) {
    const QString normalized = normalizedTypedDecimal(text);
    // Each part is optional here, so an empty text, "-" and "." match too; the digit check below
    // refuses them.
    static const QRegularExpression grammar(QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?$"));
    const QRegularExpressionMatch match = grammar.match(normalized);
    if (!match.hasMatch())
        return std::nullopt;
    PlainDecimal decimal;
    decimal.integerDigits = match.captured(2);
    decimal.fractionDigits = match.captured(3);
    // At least one digit on one side of the point.
    if (decimal.integerDigits.isEmpty() && decimal.fractionDigits.isEmpty())
        return std::nullopt;
    // Stripping zeros gives each value a single form, which isZero and compare rely on: "-007.50"
    // becomes "7" and "5" with negative set, and "-0.00" becomes two empty strings without a sign.
    qsizetype lead = 0;
    while (lead < decimal.integerDigits.size() &&
           decimal.integerDigits.at(lead) == QLatin1Char('0'))
        ++lead;
    decimal.integerDigits.remove(0, lead);
    qsizetype keep = decimal.fractionDigits.size();
    while (keep > 0 && decimal.fractionDigits.at(keep - 1) == QLatin1Char('0'))
        --keep;
    decimal.fractionDigits.truncate(keep);
    decimal.negative = match.captured(1) == QLatin1String("-") && !decimal.isZero();
    return decimal;
}

int PlainDecimal::compare(qint64 whole) const {
    const int sign = isZero() ? 0 : (negative ? -1 : 1);
    const int wholeSign = whole == 0 ? 0 : (whole < 0 ? -1 : 1);
    if (sign != wholeSign)
        return sign < wholeSign ? -1 : 1;
    if (sign == 0)
        return 0;
    // Same sign: compare the magnitudes, then turn the answer for negatives.
    const QString wholeDigits = QString::number(magnitudeOf(whole));
    int magnitude = 0;
    // Without leading zeros the longer integer part is the larger, and at equal length text order
    // is numeric order. With equal integer parts any fraction left is above zero, so 100.001
    // compares above 100, and -18.5 below -18.
    if (integerDigits.size() != wholeDigits.size())
        magnitude = integerDigits.size() < wholeDigits.size() ? -1 : 1;
    else if (integerDigits != wholeDigits)
        magnitude = integerDigits < wholeDigits ? -1 : 1;
    else
        magnitude = fractionDigits.isEmpty() ? 0 : 1;
    return negative ? -magnitude : magnitude;
}

std::optional<qint64> PlainDecimal::units(int scaleDigits) const {
    // Padding to one digit more than the scale makes sure the rounding digit exists. For 18.555 at
    // scale 2 that digit is the last 5, so 1855 goes up to 1856.
    QString fraction = fractionDigits.leftJustified(scaleDigits + 1, QLatin1Char('0'));
    const bool roundUp = fraction.at(scaleDigits) >= QLatin1Char('5');
    fraction.truncate(scaleDigits);
    const QString digits = integerDigits + fraction;
    // 2^53 has 16 digits; anything longer is beyond the bound.
    if (digits.size() > 16)
        return std::nullopt;
    // No digits are left for a value below one at scale 0: 0.5 starts from 0 here and rounds up to
    // 1.
    qint64 value = digits.isEmpty() ? 0 : digits.toLongLong();
    if (roundUp)
        ++value;
    if (value > kMaxTypedUnits)
        return std::nullopt;
    return negative ? -value : value;
}

QString formatMinorPlain(qint64 minor) {
    return formatScaledShortest(minor, 2, 2);
}

QString formatScaledShortest(qint64 value, int scaleDigits, int minFractionDigits) {
    const quint64 magnitude = magnitudeOf(value);
    const quint64 power = powerOfTen(scaleDigits);
    // Left padding keeps the zeros right after the point: 5 at scale 2 gives "05", not "5".
    QString fraction =
        QString::number(magnitude % power).rightJustified(scaleDigits, QLatin1Char('0'));
    // Trailing zeros add nothing to the value; keep only as many as asked.
    int keep = fraction.size();
    while (keep > minFractionDigits && fraction.at(keep - 1) == QLatin1Char('0'))
        --keep;
    fraction.truncate(keep);
    // Adds zeros only when more decimals are asked for than the scale has.
    while (fraction.size() < minFractionDigits)
        fraction.append(QLatin1Char('0'));
    QString text = QString::number(magnitude / power);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    // The sign comes from the value because the quotient may be zero: -50 at scale 2 has quotient
    // 0 and must still read "-0.50".
    return value < 0 ? QLatin1Char('-') + text : text;
}

QString formatRatePercent(qint64 basisPoints) {
    return basisPoints % 100 == 0 ? formatScaledShortest(basisPoints, 2, 0)
                                  : formatScaledShortest(basisPoints, 2, 2);
}

qint64 wholePercentRoundedHalfUp(qint64 basisPoints) {
    // Floor division of (bp + 50) by 100: halves go up, towards +infinity.
    const qint64 shifted = basisPoints + 50;
    qint64 quotient = shifted / 100;
    // Integer division truncates towards zero, so a negative value with a remainder needs one
    // less: -151 shifts to -101, divides to -1 and ends at -2, while -150 shifts to -100 and stays
    // at -1.
    if (shifted % 100 != 0 && shifted < 0)
        --quotient;
    return quotient;
}

}  // namespace dorvane::app
