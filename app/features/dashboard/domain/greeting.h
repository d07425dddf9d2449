#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace dorvane::app {

class AppLocalizations;

enum class GreetingPeriod { morning, afternoon, evening, night };

// By the hour of `time` in `zone`: 5 to 11 morning, 12 to 17 afternoon,
// 18 to 22 evening, 23 and 0 to 4 night.
GreetingPeriod greetingPeriodFor(const QDateTime& time, const QTimeZone& zone);

// The name to greet: the first of the organisation's contact name, the
// display name, the e-mail address's part before its first "@" (the whole
// address without one) and the organisation's name that is not blank once
// trimmed; empty when none is.
QString preferredUserName(const QString& contactName, const std::optional<QString>& displayName,
                          const std::optional<QString>& email, const QString& organizationName);

QString greetingText(const AppLocalizations& texts, GreetingPeriod period);

// The greeting, ", " and the name's first word; the greeting alone for an
// empty name.
QString greetingTitle(const QString& greeting, const QString& preferredName);

}  // namespace dorvane::app
