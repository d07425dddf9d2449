#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsDe::AppLocalizationsDe() : AppLocalizations(QStringLiteral("de"), table()) {}

const AppLocalizations::Table& AppLocalizationsDe::table() {
    static const Table texts{
        // Shell

        // Auth
        {QStringLiteral("authEmailLabel"), QStringLiteral("E-Mail")},
        {QStringLiteral("authPasswordLabel"), QStringLiteral("Passwort")},
        {QStringLiteral("authForgotPassword"), QStringLiteral("Passwort vergessen?")},
        {QStringLiteral("authSignIn"), QStringLiteral("Anmelden")},
        {QStringLiteral("authCreateAccount"), QStringLiteral("Konto erstellen")},
        {QStringLiteral("authFieldRequired"), QStringLiteral("Dieses Feld ist erforderlich")},
        {QStringLiteral("authGenericError"),
         QStringLiteral("Ein Fehler ist aufgetreten. Bitte erneut versuchen.")},
        {QStringLiteral("onboardingTitle1"), QStringLiteral("Professionelle Angebote erstellen")},
        {QStringLiteral("onboardingText1"),
         QStringLiteral("Erstellen Sie in wenigen Minuten Angebote mit Ihrer Marke.")},
        {QStringLiteral("onboardingTitle2"), QStringLiteral("Kunden verwalten")},
        {QStringLiteral("onboardingText2"),
         QStringLiteral("Kontakte und Angebotshistorie an einem Ort.")},
        {QStringLiteral("onboardingTitle3"), QStringLiteral("Als PDF teilen")},
        {QStringLiteral("onboardingText3"),
         QStringLiteral("Senden Sie ein professionelles Dokument mit jeder App.")},
        {QStringLiteral("onboardingTitle4"), QStringLiteral("Arbeit verfolgen")},
        {QStringLiteral("onboardingText4"),
         QStringLiteral("Verfolgen Sie Angebote vom Entwurf bis zur Annahme.")},
        {QStringLiteral("onboardingStart"), QStringLiteral("Loslegen")},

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
