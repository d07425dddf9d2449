#pragma once

#include <QString>
#include <optional>

namespace dorvane::app {

// The one reader of numbers that users type into forms, and the writers of
// numbers put back into fields. Stored amounts, quantities and rates are
// integers; these functions are the only place where text and those units
// meet, so every screen reads and writes them the same way.

// Largest magnitude of stored units a typed number may produce: beyond 2^53
// a double no longer holds every integer, so the rounded product would not
// be the number the user typed.
inline constexpr qint64 kMaxTypedUnits = qint64(1) << 53;

// A typed decimal: white space trimmed, every "," read as ".", then an
// optional sign, digits with at most one decimal point (".5" and "7." read),
// an optional exponent. Anything else is unreadable: "inf", "nan",
// hexadecimal, grouping marks ("1,234.5", "1.250,50"), an empty text. The
// result is finite.
std::optional<double> readTypedDecimal(const QString& text);

// Whether the text has the form of a typed decimal above, whatever its size:
// true for "1e400", which readTypedDecimal refuses because it is not finite,
// so a caller can tell a number too large from a text that is no number.
bool isTypedDecimalText(const QString& text);

// A typed decimal in stored units: multiplied by `scale` (100 for money and
// percentages, 1000 for quantities) in double arithmetic and rounded half
// away from zero. Unreadable text, and a result beyond kMaxTypedUnits in
// magnitude, give nothing.
std::optional<qint64> readTypedUnits(const QString& text, qint64 scale);

// Digits only (after trimming), as typed into a count of days; nothing for
// anything else or for a value beyond kMaxTypedUnits.
std::optional<qint64> readTypedWholeNumber(const QString& text);

// A typed decimal in its plain form, kept exactly as its digits: white space
// trimmed, every "," read as ".", then an optional sign, digits and at most
// one decimal part (".5" and "7." read). No exponent, no grouping marks, no
// words. For rates and other values that are compared against bounds before
// they are rounded, so that "100.001" is above 100 and "18.555" rounds as
// written.
struct PlainDecimal {
    bool negative = false;   // never set for zero
    QString integerDigits;   // without leading zeros; empty for zero
    QString fractionDigits;  // without trailing zeros

    bool isZero() const { return integerDigits.isEmpty() && fractionDigits.isEmpty(); }
    // -1, 0 or 1 as the value is below, equal to or above `whole`.
    int compare(qint64 whole) const;
    // The value times 10^scaleDigits, rounded half away from zero; nothing
    // beyond kMaxTypedUnits in magnitude.
    std::optional<qint64> units(int scaleDigits) const;
};

std::optional<PlainDecimal> readTypedPlainDecimal(const QString& text);

// Minor units written back into an amount field: exactly two decimals after
// a point, no grouping ("1250.50", "-0.05", "0.00").
QString formatMinorPlain(qint64 minor);

// value / 10^scaleDigits in the shortest decimal form that reads back
// exactly, with at least `minFractionDigits` digits after the point:
// thousandths 1000 -> "1.0", 2500 -> "2.5", 1 -> "0.001"; basis points as a
// percentage (scaleDigits 2) 1850 -> "18.5", 2000 -> "20.0", or "20" with
// minFractionDigits 0. Integer arithmetic: the same text on every platform.
QString formatScaledShortest(qint64 value, int scaleDigits, int minFractionDigits = 1);

// A rate shown as a percentage: no decimals when whole, exactly two
// otherwise (2000 -> "20", 1850 -> "18.50", 5 -> "0.05").
QString formatRatePercent(qint64 basisPoints);

// Basis points as a whole percentage, halves rounded up (1850 -> 19,
// 1849 -> 18, -150 -> -1).
qint64 wholePercentRoundedHalfUp(qint64 basisPoints);

}  // namespace dorvane::app
