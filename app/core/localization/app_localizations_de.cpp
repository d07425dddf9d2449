#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsDe::AppLocalizationsDe() : AppLocalizations(QStringLiteral("de"), table()) {}

const AppLocalizations::Table& AppLocalizationsDe::table() {
    static const Table texts{
        // Shell
        {QStringLiteral("shellDashboard"), QStringLiteral("Übersicht")},
        {QStringLiteral("shellQuotes"), QStringLiteral("Angebote")},
        {QStringLiteral("shellCustomers"), QStringLiteral("Kunden")},
        {QStringLiteral("shellProducts"), QStringLiteral("Produkte")},
        {QStringLiteral("shellSettings"), QStringLiteral("Einstellungen")},
        {QStringLiteral("shellMore"), QStringLiteral("Mehr")},
        {QStringLiteral("shellNewQuote"), QStringLiteral("Neues Angebot")},
        {QStringLiteral("shellBusiness"), QStringLiteral("Unternehmen")},
        {QStringLiteral("shellNotifications"), QStringLiteral("Benachrichtigungen")},
        {QStringLiteral("shellProfile"), QStringLiteral("Profil")},
        {QStringLiteral("shellCancel"), QStringLiteral("Abbrechen")},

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
