#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace dorvane::app {

class AppLocalizations;
struct MonthFigures;

// The sentence under the greeting about the quotes that wait for an
// answer: none this month, some pending, or none pending.
QString statusSentence(const AppLocalizations& texts, const MonthFigures& figures);

// The trend pill's text for a change in tenths of a percent, its number
// written with the locale's decimal mark and one decimal ("+18.4% from
// last month", "Geçen aya göre -%5,0").
QString trendText(const AppLocalizations& texts, qint64 tenths, const QString& localeTag);

// The muted line under the title; empty without an organisation name.
QString organizationLine(const AppLocalizations& texts, const QString& organizationName);

// Today as day, full month and full weekday ("14 December Monday").
QString dashboardDateLabel(const QDateTime& now, const QTimeZone& zone, const QString& localeTag);

// The rate tile's value, "%" first in every language ("%67"), and the
// insight's value, "%" after ("67%").
QString rateTileText(int rate);
QString rateInsightText(int rate);

}  // namespace dorvane::app
