/*
 * Free functions that turn figures, names and dates into the dashboard's short texts: the
 * sentences come from AppLocalizations, while the numbers and signs put into them are written
 * here.
 */
#include "app/features/dashboard/domain/dashboard_texts.h"

#include <QLocale>

#include "app/core/localization/app_localizations.h"
#include "app/core/localization/date_formats.h"
#include "app/features/dashboard/domain/dashboard_figures.h"

namespace dorvane::app {

QString statusSentence(const AppLocalizations& texts, const MonthFigures& figures) {
    // Tested before the count, so a month without quotes gets the first-quote sentence whatever
    // pendingCount holds.
    if (figures.monthQuotes.isEmpty())
        return texts.dashboardStatusFirstQuote();
    if (figures.pendingCount > 0)
        return texts.dashboardStatusPending().arg(figures.pendingCount);
    return texts.dashboardStatusNonePending();
}

QString trendText(const AppLocalizations& texts, qint64 tenths, const QString& localeTag) {
    const QLocale locale(localeTag);
    // The sign is split off because / and % both keep it: -184 would give -18 and -4, two minus
    // signs in one number. As 184 it gives 18 and 4.
    const qint64 magnitude = tenths < 0 ? -tenths : tenths;
    // Written from the integer, so every platform writes the same digits.
    const QString number =
        locale.toString(magnitude / 10) + locale.decimalPoint() + QString::number(magnitude % 10);
    // Zero takes the plus sign, so an unchanged month reads as +0.0.
    const QString sign = tenths < 0 ? locale.negativeSign() : locale.positiveSign();
    return texts.dashboardTrend().arg(sign, number);
}

QString organizationLine(const AppLocalizations& texts, const QString& organizationName) {
    if (organizationName.isEmpty())
        return QString();
    return texts.dashboardOrganizationSummary().arg(organizationName);
}

QString dashboardDateLabel(const QDateTime& now, const QTimeZone& zone, const QString& localeTag) {
    return formatDatePattern(now, QStringLiteral("d MMMM EEEE"), localeTag, zone);
}

QString rateTileText(int rate) {
    return QStringLiteral("%") + QString::number(rate);
}

QString rateInsightText(int rate) {
    return QString::number(rate) + QStringLiteral("%");
}

}  // namespace dorvane::app
