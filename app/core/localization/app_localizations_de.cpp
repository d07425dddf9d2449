/*
 * Holds the German texts as one fixed table from message key to text and ties it to the language
 * name "de". The constructor hands the table to the base class, whose text() and per-message
 * accessors do the reading. lookupAppLocalizations keeps the shared instance and picks it when the
 * locale's language code is "de". A key that this table lacks is not looked up in another
 * language.
 */
#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

// table() is static, so it can be called here although the base class part does not exist yet. The
// base keeps a reference and not a copy, so the table has to outlive the object.
AppLocalizationsDe::AppLocalizationsDe() : AppLocalizations(QStringLiteral("de"), table()) {}

// The first call builds the hash and later calls return that same one. Messages are found by key,
// so the order of the rows and the section headings matter to the reader alone.
const AppLocalizations::Table& AppLocalizationsDe::table() {
    // The keys are plain strings, so the compiler accepts a misspelt one: with "settingsTitel"
    // here, settingsTitle() would find nothing. The source must be read as UTF-8, or "Währung"
    // would come out garbled. The subtitle addresses the user with the formal "Sie", and an
    // informal text beside it would clash. "Firmenname" stands under both companySetupName and
    // settingsCompanyName; changing one row leaves the other as it was.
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
        {QStringLiteral("companySetupTitle"), QStringLiteral("Unternehmen einrichten")},
        {QStringLiteral("companySetupName"), QStringLiteral("Firmenname")},
        {QStringLiteral("companySetupContact"), QStringLiteral("Ansprechpartner")},
        {QStringLiteral("companySetupPhone"), QStringLiteral("Telefon")},
        {QStringLiteral("companySetupAddress"), QStringLiteral("Adresse")},
        {QStringLiteral("companySetupCountry"), QStringLiteral("Land")},
        {QStringLiteral("companySetupCurrency"), QStringLiteral("Währung")},
        {QStringLiteral("companySetupSave"), QStringLiteral("Speichern und weiter")},
        {QStringLiteral("companySetupRequired"), QStringLiteral("Dieses Feld ist erforderlich")},

        // Settings
        {QStringLiteral("settingsTitle"), QStringLiteral("Einstellungen")},
        {QStringLiteral("settingsSubtitle"),
         QStringLiteral("Verwalten Sie Unternehmen, Darstellung, Konto und App-Einstellungen.")},
        {QStringLiteral("settingsSectionBusiness"), QStringLiteral("Unternehmen")},
        {QStringLiteral("settingsCompanyName"), QStringLiteral("Firmenname")},
        {QStringLiteral("settingsCompanyLogo"), QStringLiteral("Firmenlogo")},
        {QStringLiteral("settingsSignature"), QStringLiteral("Stempel / Unterschrift")},
        {QStringLiteral("settingsPriceReminders"), QStringLiteral("Zu kalkulierende Aufträge")},
        {QStringLiteral("settingsTaxes"), QStringLiteral("Steuern")},
        {QStringLiteral("settingsQuoteSettings"), QStringLiteral("Angebotseinstellungen")},
        {QStringLiteral("settingsBadgeReady"), QStringLiteral("BEREIT")},
        {QStringLiteral("settingsBadgeNew"), QStringLiteral("NEU")},
        {QStringLiteral("settingsSectionAppearance"), QStringLiteral("Darstellung")},
        {QStringLiteral("settingsLanguage"), QStringLiteral("Sprache")},
        {QStringLiteral("settingsTheme"), QStringLiteral("Design")},
        {QStringLiteral("settingsThemeSystem"), QStringLiteral("System")},
        {QStringLiteral("settingsThemeLight"), QStringLiteral("Hell")},
        {QStringLiteral("settingsThemeDark"), QStringLiteral("Dunkel")},
        {QStringLiteral("settingsPdfDesign"), QStringLiteral("PDF-Design")},
        {QStringLiteral("settingsSectionAccount"), QStringLiteral("Konto")},
        {QStringLiteral("settingsProfile"), QStringLiteral("Profil")},
        {QStringLiteral("settingsNotifications"), QStringLiteral("Benachrichtigungen")},
        {QStringLiteral("settingsSectionSupport"), QStringLiteral("Support")},
        {QStringLiteral("settingsHelp"), QStringLiteral("Hilfe")},
        {QStringLiteral("settingsPrivacy"), QStringLiteral("Datenschutzerklärung")},
        {QStringLiteral("settingsTerms"), QStringLiteral("Nutzungsbedingungen")},
        {QStringLiteral("settingsSectionMore"), QStringLiteral("Weitere Aktionen")},
        {QStringLiteral("settingsSignOut"), QStringLiteral("Abmelden")},
        {QStringLiteral("settingsDeleteAccount"), QStringLiteral("Konto löschen")},
        {QStringLiteral("settingsDeleteCancel"), QStringLiteral("Abbrechen")},
        {QStringLiteral("settingsCloseTooltip"), QStringLiteral("Schließen")},

        // Console
    };
    // The reference stays valid after the return because the table is a static and not an ordinary
    // local.
    return texts;
}

}  // namespace dorvane::app
