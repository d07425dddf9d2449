/*
 * Checks and converts what is typed into the settings forms. For the tax rate and the validity,
 * the check and the conversion share one parser and range test, so a text that passes the check
 * also converts.
 */
#include "app/features/settings/domain/settings_validation.h"

#include "app/core/numbers/typed_number.h"
#include "app/features/settings/domain/settings_texts.h"

namespace dorvane::app::settings_validation {

namespace {

// The range is tested on the typed value, before any rounding: "100,004" is refused although it
// would round to 10000 basis points.
std::optional<PlainDecimal> rateInRange(const QString& text) {
    const std::optional<PlainDecimal> rate = readTypedPlainDecimal(text);
    if (!rate || rate->compare(0) < 0 || rate->compare(100) > 0)
        return std::nullopt;
    return rate;
}

}  // namespace

std::optional<QString> required(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return SettingsTexts::required();
    return std::nullopt;
}

std::optional<QString> taxRate(const QString& text) {
    if (!rateInRange(text))
        return SettingsTexts::taxRateInvalid();
    return std::nullopt;
}

std::optional<qint64> taxRateBasisPoints(const QString& text) {
    const std::optional<PlainDecimal> rate = rateInRange(text);
    if (!rate)
        return std::nullopt;
    return rate->units(2);
}

// Two of the stored digits are decimals and at least one is written: 1825 gives "18.25", 1800
// gives "18.0".
QString taxRateFieldText(qint64 basisPoints) {
    return formatScaledShortest(basisPoints, 2, 1);
}

// Blanks at the ends do not count: "  AB " has length 2 and passes, while blanks alone have length
// 0 and fail.
std::optional<QString> quotePrefix(const QString& text) {
    const qsizetype length = text.trimmed().size();
    if (length < 1 || length > 10)
        return SettingsTexts::quotePrefixInvalid();
    return std::nullopt;
}

QString storedQuotePrefix(const QString& text) {
    // QString::toUpper is Unicode's language-independent mapping; only the
    // locale-aware QLocale::toUpper would apply the Turkish i rules.
    return text.trimmed().toUpper();
}

std::optional<QString> validityDays(const QString& text) {
    if (!validityDaysValue(text))
        return SettingsTexts::validityInvalid();
    return std::nullopt;
}

// Unreadable text is ruled out first, because the comparisons read the value: "365" gives 365,
// while "0" and "366" give nothing.
std::optional<qint64> validityDaysValue(const QString& text) {
    const std::optional<qint64> days = readTypedWholeNumber(text);
    if (!days || *days < 1 || *days > 365)
        return std::nullopt;
    return days;
}

}  // namespace dorvane::app::settings_validation
