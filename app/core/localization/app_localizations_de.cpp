#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsDe::AppLocalizationsDe() : AppLocalizations(QStringLiteral("de"), table()) {}

const AppLocalizations::Table& AppLocalizationsDe::table() {
    static const Table texts{
        // Shell

        // Auth

        // Lock

        // Quotes
        {QStringLiteral("quoteStatusDraft"), QStringLiteral("Entwurf")},
        {QStringLiteral("quoteStatusSent"), QStringLiteral("Gesendet")},
        {QStringLiteral("quoteStatusViewed"), QStringLiteral("Angesehen")},
        {QStringLiteral("quoteStatusAccepted"), QStringLiteral("Angenommen")},
        {QStringLiteral("quoteStatusRejected"), QStringLiteral("Abgelehnt")},
        {QStringLiteral("quoteStatusExpired"), QStringLiteral("Abgelaufen")},
        {QStringLiteral("quoteStatusCancelled"), QStringLiteral("Storniert")},

        // Service forms

        // Customers

        // Products

        // Price reminders

        // Dashboard

        // Company

        // Settings

        // Console
    };
    return texts;
}

}  // namespace dorvane::app
