#pragma once

// The small rules every part of the quote editor shares: the end of a
// validity day, the tax-rate text and its reading, the typed quantities and
// prices of the item dialogs, and how a line is written on its tile. Plain
// functions without widgets, so that each is checked as a table.

#include <QDateTime>
#include <QString>
#include <optional>

#include "app/core/domain/quote_item.h"

namespace dorvane::app {

class AppLocalizations;

// The message of every tax-rate field whose text is not a rate; Turkish in
// every language.
inline const QString kTaxRateMessage = QStringLiteral("0 ile 100 arasında bir oran girin.");

// 23:59:59.999 on the calendar day that `dateTime` holds, in its own time
// zone.
QDateTime endOfDay(const QDateTime& dateTime);

// The first instant of the calendar day that `dateTime` holds, in its own
// time zone: 00:00, or the first hour after it where the clocks skip
// midnight (a date at a time the day does not have is no date at all).
QDateTime startOfDay(const QDateTime& dateTime);

// `days` × 24 hours after `now`, at the end of that day.
QDateTime validUntilAfterDays(const QDateTime& now, qint64 days);

// Whole days from the start of `now`'s day to `validUntil`, truncated toward
// zero.
qint64 validityDaysBetween(const QDateTime& now, const QDateTime& validUntil);

// Basis points as percent text: no decimals when whole, exactly two
// otherwise (2000 -> "20", 1850 -> "18.50", 5 -> "0.05").
QString formatTax(qint64 basisPoints);

// Percent text to basis points: trimmed, "," read as ".", a finite number
// from 0 to 100 (both included), times 100 rounded half away from zero.
// Nothing for anything else ("100.5", "-1", "", "abc").
std::optional<qint64> parseTax(const QString& text);

// The tax-rate fields' validator: kTaxRateMessage when parseTax gives
// nothing (an absent text counts as empty).
std::optional<QString> validateTax(const std::optional<QString>& text);

// The required-field validator of the title and of the custom item's name
// and unit: the language's message for an absent or blank text.
std::optional<QString> validateRequired(const std::optional<QString>& text,
                                        const AppLocalizations& texts);

// A typed quantity in thousandths, when it reads as a number above 0 whose
// thousandths stay within the typed-number limit (0.0004 reads as 0).
std::optional<qint64> readQuantityMilli(const QString& text);

// A typed unit price in minor units, when it reads as a number of 0 or more
// within the typed-number limit; the same value Money::parseMajor gives.
std::optional<qint64> readUnitPriceMinor(const QString& text);

// The quantity as a tile shows it: whole numbers without decimals, others
// with exactly two, rounded half away from zero (1500 -> "1.50").
QString formatTileQuantity(qint64 quantityMilli);

// round(quantityMilli × unitPriceMinor / 1000), half away from zero: the
// line's amount before its discount and without tax. Nothing when it does
// not fit the stored units.
std::optional<qint64> lineAmountMinor(const QuoteItem& item);

// The texts the item edit dialog starts with: the quantity in its shortest
// exact form with ".0" after a whole number (2500 -> "2.5", 1000 -> "1.0"),
// the price with exactly two decimals (12345 -> "123.45").
QString editQuantityText(qint64 quantityMilli);
QString editPriceText(qint64 unitPriceMinor);

}  // namespace dorvane::app
