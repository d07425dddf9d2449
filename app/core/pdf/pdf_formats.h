#pragma once

#include <QDateTime>
#include <QString>

namespace dorvane::app {

// A date as the PDFs print it: the locale's abbreviated year-month-day
// pattern ("yMMMd") for the locale tag ("Mar 12, 2025" for en_US, "12 Mar
// 2025" for tr_TR); "dd.MM.yyyy" when no formatter can be made for the tag.
QString pdfDate(const QDateTime& date, const QString& localeTag);

// An amount in minor units as the PDFs print it: Money::format of the
// amount in the record's currency for the locale tag.
QString pdfAmount(qint64 minor, const QString& currency, const QString& localeTag);

}  // namespace dorvane::app
