#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace dorvane::app {

// How the console writes its figures, in Turkish whatever the program's
// language.

// A count: plain decimal digits, no grouping.
QString formatAdminCount(qint64 count);

// A money volume: minor units / 100 in the short compact currency form of
// tr_TR with "₺" ("₺0", "1,2 B ₺", "3,4 Mn ₺").
QString formatAdminVolume(qint64 minor);

// "05 Mar 2025" (tr_TR month names) on the calendar of `zone`, "—" without
// a date.
QString formatAdminDate(const std::optional<QDateTime>& instant, const QTimeZone& zone);

// "05 Mar 2025 14:30", 24-hour clock, local to `zone`; "—" without a date.
QString formatAdminDateTime(const std::optional<QDateTime>& instant, const QTimeZone& zone);

}  // namespace dorvane::app
