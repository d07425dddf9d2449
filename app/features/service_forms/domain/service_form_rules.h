#pragma once

// The rules of the service-form screens that need no widget: which language
// they speak, how their fields are validated, how lines are shown and how
// the received amount follows the lines.

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

#include "app/core/domain/quote_item.h"

namespace dorvane::app {

// The service-form screens speak Turkish when the locale's language is
// Turkish and English for every other language (German included); dates
// and amounts still follow the whole locale.
bool speaksTurkish(const QLocale& locale);

inline QString pickText(bool turkish, const QString& tr, const QString& en) {
    return turkish ? tr : en;
}

// The locale as a language tag for amounts and dates ("tr-TR", "de-DE").
QString localeTagOf(const QLocale& locale);

// "Bu alan zorunludur." / "This field is required." for a text that is
// blank after trimming; nothing otherwise.
std::optional<QString> requiredFieldMessage(const QString& text, bool turkish);

// The received amount: a typed number (comma read as point, no grouping)
// that is not below zero and whose minor units stay within what a typed
// number may give. "Geçerli bir tutar girin." / "Enter a valid amount."
std::optional<QString> receivedAmountMessage(const QString& text, bool turkish);

// A number field of the item dialog: greater than zero (or, with
// `allowZero`, not below zero) and, in units of `scale` (1000 for
// quantities, 100 for prices and rates), within what a typed number may
// give. "Geçerli değer girin." / "Enter a valid value."
std::optional<QString> itemNumberMessage(const QString& text, bool allowZero, qint64 scale,
                                         bool turkish);

// The totals of the lines; nothing when an amount would not fit the stored
// units (the calculator refuses such lines rather than wrapping).
std::optional<QuoteTotals> totalsOf(const QList<QuoteItem>& lines);

// What the received amount field holds after a line was added or changed:
// an empty, unreadable or zero amount becomes the lines' total with two
// decimals ("360.00"); any other typed amount stays as it is.
QString receivedAmountAfterLineChange(const QString& current, const QList<QuoteItem>& lines);

// A line's amount without discount or tax: quantity x unit price / 1000,
// the fraction cut off toward zero (1.5 at 333 gives 499). Nothing when it
// does not fit the stored units.
std::optional<qint64> serviceLineAmountMinor(const QuoteItem& item);

// Quantities and rates as plain numbers: the shortest exact decimal with at
// least one digit after the point (1000 thousandths "1.0", 2500 "2.5";
// 2000 basis points "20.0", 1850 "18.5").
QString quantityText(qint64 quantityMilli);
QString ratePercentText(qint64 basisPoints);

// The second line of a line's tile: "<quantity> <unit> · %<tax>", such as
// "1.0 adet · %20.0".
QString itemTileDetail(const QuoteItem& item);

}  // namespace dorvane::app
