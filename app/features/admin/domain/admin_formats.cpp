/*
 * Writes counts, money and dates for the admin console, with the locale and the currency fixed
 * here instead of taken from the user's settings.
 */
#include "app/features/admin/domain/admin_formats.h"

#include "app/core/localization/date_formats.h"
#include "app/core/money/money.h"

namespace dorvane::app {

namespace {

const QString kLocale = QStringLiteral("tr_TR");
const QString kNoDate = QStringLiteral("—");

}  // namespace

QString formatAdminCount(qint64 count) {
    return QString::number(count);
}

QString formatAdminVolume(qint64 minor) {
    return Money{minor, QStringLiteral("TRY")}.formatCompact(kLocale);
}

QString formatAdminDate(const std::optional<QDateTime>& instant, const QTimeZone& zone) {
    // Has to come before the dereference below, because reading an empty optional is undefined
    // behaviour.
    if (!instant)
        return kNoDate;
    return formatDatePattern(*instant, QStringLiteral("dd MMM yyyy"), kLocale, zone);
}

QString formatAdminDateTime(const std::optional<QDateTime>& instant, const QTimeZone& zone) {
    if (!instant)
        return kNoDate;
    return formatDatePattern(*instant, QStringLiteral("dd MMM yyyy HH:mm"), kLocale, zone);
}

}  // namespace dorvane::app
