#pragma once

#include <QString>
#include <optional>

namespace dorvane::app {

// The checks and conversions of the settings forms. A check answers the
// message to show under its field, or nothing when the text is valid; the
// forms run them when "Kaydet" is pressed.
namespace settings_validation {

// "Bu alan zorunludur." for an absent or blank text.
std::optional<QString> required(const std::optional<QString>& text);

// The default tax rate: a plain decimal (optional sign, digits, at most one
// decimal part, "," read as ".") from 0 to 100 inclusive.
std::optional<QString> taxRate(const QString& text);
// The rate typed in basis points (the value times 100, halves away from
// zero: "18,5" -> 1850, "0,125" -> 13); nothing for text taxRate refuses.
std::optional<qint64> taxRateBasisPoints(const QString& text);
// The stored rate written into the field in its shortest exact form with at
// least one decimal ("18.5", "20.0"), so that saving it unchanged keeps it.
QString taxRateFieldText(qint64 basisPoints);

// The quote number prefix: 1 to 10 characters after trimming.
std::optional<QString> quotePrefix(const QString& text);
// The prefix as stored: trimmed and upper-cased without the Turkish rules
// for the dotted and dotless i ("i" -> "I").
QString storedQuotePrefix(const QString& text);

// The default validity: digits only, from 1 to 365.
std::optional<QString> validityDays(const QString& text);
std::optional<qint64> validityDaysValue(const QString& text);

}  // namespace settings_validation

// The largest picked image that the logo and stamp flows accept: 20 MiB.
inline constexpr qint64 kMaxPickedImageBytes = 20971520;

}  // namespace dorvane::app
