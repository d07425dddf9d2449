#pragma once

#include <QString>

namespace dorvane::app {

// An amount in integer minor units with its currency code. Every currency
// counts 100 minor units to the major unit, whatever its usual subdivision:
// stored amounts never depend on the code. Made on the spot for display and
// never stored; it has no arithmetic.
struct Money {
    qint64 minor = 0;
    QString currency;

    // The amount (minor / 100) in the locale's currency format with the
    // code's plain symbol ("₺", "$", "€"); negatives carry the locale's minus
    // sign. A code the locale data does not know shows as the code itself.
    // `localeTag` is such as "tr_TR", "en" or "de".
    QString format(const QString& localeTag) const;
    // The same in the locale's short compact form, which shortens thousands,
    // millions and so on as the locale's data gives it ("1,2 B ₺" in tr_TR).
    QString formatCompact(const QString& localeTag) const;

    // A typed amount in minor units: white space trimmed, "," read as ".",
    // a plain decimal number (optional sign, digits with at most one decimal
    // point, optional exponent) multiplied by 100.0 and rounded half away
    // from zero. Anything else, and results that are not finite or do not fit
    // the stored units, fail with FormatError.
    static qint64 parseMajor(const QString& text);

    bool operator==(const Money&) const = default;
};

}  // namespace dorvane::app
