/*
 * Builds the greeting in steps that keep no state: an instant becomes a period of the day, the
 * period a localized phrase, and the phrase is joined with the name chosen from several
 * candidates.
 */
#include "app/features/dashboard/domain/greeting.h"

#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

GreetingPeriod greetingPeriodFor(const QDateTime& time, const QTimeZone& zone) {
    // The hour counts only after conversion: 03:30 UTC is night there, but 06:30 and so morning at
    // UTC+3.
    const int hour = time.toTimeZone(zone).time().hour();
    if (hour >= 5 && hour <= 11)
        return GreetingPeriod::morning;
    if (hour >= 12 && hour <= 17)
        return GreetingPeriod::afternoon;
    if (hour >= 18 && hour <= 22)
        return GreetingPeriod::evening;
    return GreetingPeriod::night;
}

QString preferredUserName(const QString& contactName, const std::optional<QString>& displayName,
                          const std::optional<QString>& email, const QString& organizationName) {
    std::optional<QString> emailName;
    if (email) {
        const qsizetype at = email->indexOf(QLatin1Char('@'));
        emailName = at < 0 ? *email : email->left(at);
    }
    // The order is the priority. A blank candidate, such as the empty part of an e-mail value that
    // starts with "@", falls through to the next.
    for (const std::optional<QString>& candidate :
         {std::optional<QString>(contactName), displayName, emailName,
          std::optional<QString>(organizationName)}) {
        if (!candidate)
            continue;
        const QString trimmed = candidate->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QString();
}

QString greetingText(const AppLocalizations& texts, GreetingPeriod period) {
    switch (period) {
        case GreetingPeriod::morning:
            return texts.dashboardGreetingMorning();
        case GreetingPeriod::afternoon:
            return texts.dashboardGreetingAfternoon();
        case GreetingPeriod::evening:
            return texts.dashboardGreetingEvening();
        case GreetingPeriod::night:
            break;
    }
    return texts.dashboardGreetingNight();
}

QString greetingTitle(const QString& greeting, const QString& preferredName) {
    if (preferredName.isEmpty())
        return greeting;
    // Keeps what stands before the first space, so "Mary Ann" greets "Mary". The name must come
    // trimmed, as preferredUserName returns it: a leading space would leave an empty word.
    return greeting + QStringLiteral(", ") + preferredName.section(QLatin1Char(' '), 0, 0);
}

}  // namespace dorvane::app
