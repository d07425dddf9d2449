/*
 * Formats dates and amounts through the shared formatters; dates are taken in the system's time
 * zone, so one instant can print as different days on different machines.
 */
#include "app/core/pdf/pdf_formats.h"

#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"

namespace dorvane::app {

QString pdfDate(const QDateTime& date, const QString& localeTag) {
    return formatDateSkeleton(date, QStringLiteral("yMMMd"), localeTag,
                              QTimeZone::systemTimeZone());
}

QString pdfAmount(qint64 minor, const QString& currency, const QString& localeTag) {
    return Money{minor, currency}.format(localeTag);
}

}  // namespace dorvane::app
