#pragma once

#include <QDate>
#include <QString>

namespace dorvane::app {

// A calendar date in the locale's best pattern for a CLDR skeleton
// ("yMMMMd": 14 Aralık 2026, December 14, 2026, 14. Dezember 2026;
// "yMMMd": Dec 14, 2026). The date is written as given, whatever the time
// zone. `localeTag` is such as "tr-TR", "en_US" or "de". When no pattern can
// be made for the tag, the date as dd.MM.yyyy.
QString formatSkeletonDate(const QDate& date, const QString& skeleton, const QString& localeTag);

}  // namespace dorvane::app
