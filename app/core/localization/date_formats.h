#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace dorvane::app {

// A date written with the locale's best pattern for a date skeleton ("yMMMd"
// gives "Mar 12, 2025" in en_US and "12 Mar 2025" in tr_TR, "yMMMMd" writes
// the month in full, "MMMd" leaves out the year) for the locale tag, on the
// calendar of `zone`. When no formatter can be made for the tag it falls
// back to "dd.MM.yyyy".
QString formatDateSkeleton(const QDateTime& instant, const QString& skeleton,
                           const QString& localeTag, const QTimeZone& zone);

// A date written with exactly the pattern ("dd MMM yyyy HH:mm" gives
// "05 Mar 2025 14:30" in tr_TR, month names in the locale's language), on
// the calendar and clock of `zone`; the same fallback.
QString formatDatePattern(const QDateTime& instant, const QString& pattern,
                          const QString& localeTag, const QTimeZone& zone);

}  // namespace dorvane::app
