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
        {QStringLiteral("quoteEditorNewTitle"), QStringLiteral("Neues Angebot")},
        {QStringLiteral("quoteEditorEdit"), QStringLiteral("Bearbeiten")},
        {QStringLiteral("quoteEditorSaveDraft"), QStringLiteral("Entwurf speichern")},
        {QStringLiteral("quoteEditorSave"), QStringLiteral("Speichern")},
        {QStringLiteral("quoteEditorCancel"), QStringLiteral("Abbrechen")},
        {QStringLiteral("quoteEditorOk"), QStringLiteral("OK")},
        {QStringLiteral("quoteEditorBack"), QStringLiteral("Zurück")},
        {QStringLiteral("quoteEditorCustomers"), QStringLiteral("Kunden")},
        {QStringLiteral("quoteEditorFieldRequired"),
         QStringLiteral("Dieses Feld ist erforderlich")},
        {QStringLiteral("quoteEditorSelectCustomer"), QStringLiteral("Kunde auswählen")},
        {QStringLiteral("quoteEditorQuoteDetails"), QStringLiteral("Angebotsdetails")},
        {QStringLiteral("quoteEditorQuoteTitle"), QStringLiteral("Angebotstitel")},
        {QStringLiteral("quoteEditorValidityTitle"),
         QStringLiteral("Gültigkeitsdauer des Angebots")},
        {QStringLiteral("quoteEditorValiditySubtitle"),
         QStringLiteral("Legen Sie fest, bis wann Ihr Kunde dieses Angebot annehmen kann.")},
        {QStringLiteral("quoteEditorValidityDays"), QStringLiteral("%1 Tage")},
        {QStringLiteral("quoteEditorValidUntilCaption"), QStringLiteral("Gültig bis")},
        {QStringLiteral("quoteEditorValidUntilSummary"), QStringLiteral("Gültig bis %1")},
        {QStringLiteral("quoteEditorCustomDate"), QStringLiteral("Eigenes Datum")},
        {QStringLiteral("quoteEditorItems"), QStringLiteral("Positionen")},
        {QStringLiteral("quoteEditorAddLine"), QStringLiteral("Position hinzufügen")},
        {QStringLiteral("quoteEditorNoItems"), QStringLiteral("Noch keine Produkte oder Dienste")},
        {QStringLiteral("quoteEditorTax"), QStringLiteral("Steuer")},
        {QStringLiteral("quoteEditorTaxRate"), QStringLiteral("Steuersatz")},
        {QStringLiteral("quoteEditorTaxSubtitle"),
         QStringLiteral("Verwenden Sie den Firmenstandard oder geben Sie einen Satz für dieses "
                        "Angebot ein. Er kann auch je Position geändert werden.")},
        {QStringLiteral("quoteEditorApplyToAll"), QStringLiteral("Auf alle Positionen anwenden")},
        {QStringLiteral("quoteEditorNotes"), QStringLiteral("Notizen")},
        {QStringLiteral("quoteEditorPaymentTerms"), QStringLiteral("Zahlungsbedingungen")},
        {QStringLiteral("quoteEditorSignatureTitle"), QStringLiteral("Stempel / Unterschrift")},
        {QStringLiteral("quoteEditorSignatureLine"),
         QStringLiteral("Der in den Einstellungen hochgeladene Stempel bzw. die Unterschrift wird "
                        "automatisch im Angebots-PDF angezeigt.")},
        {QStringLiteral("quoteEditorAdd"), QStringLiteral("Hinzufügen")},
        {QStringLiteral("quoteEditorSummary"), QStringLiteral("Zusammenfassung")},
        {QStringLiteral("quoteEditorSubtotal"), QStringLiteral("Zwischensumme")},
        {QStringLiteral("quoteEditorDiscount"), QStringLiteral("Rabatt")},
        {QStringLiteral("quoteEditorTotal"), QStringLiteral("Gesamtsumme")},
        {QStringLiteral("quoteEditorCreatePdf"), QStringLiteral("PDF erstellen")},
        {QStringLiteral("quoteEditorSaveFailed"),
         QStringLiteral("Ein Fehler ist aufgetreten. Bitte erneut versuchen.")},
        {QStringLiteral("quoteEditorPdfFailed"),
         QStringLiteral(
             "Die PDF-Datei konnte nicht erstellt werden. Bitte versuchen Sie es erneut.")},
        {QStringLiteral("quoteEditorChooseFromCatalogue"), QStringLiteral("Aus Katalog auswählen")},
        {QStringLiteral("quoteEditorCatalogueSubtitle"),
         QStringLiteral("Erstellen Sie Ihren Katalog für schnelle Angebotspositionen.")},
        {QStringLiteral("quoteEditorAddCustomItem"), QStringLiteral("Eigene Position hinzufügen")},
        {QStringLiteral("quoteEditorCustomItemSubtitle"),
         QStringLiteral("Fügen Sie diesem Angebot ein Produkt oder eine Dienstleistung außerhalb "
                        "des Katalogs hinzu.")},
        {QStringLiteral("quoteEditorCatalogue"), QStringLiteral("Katalog")},
        {QStringLiteral("quoteEditorProducts"), QStringLiteral("Produkte")},
        {QStringLiteral("quoteEditorName"), QStringLiteral("Name")},
        {QStringLiteral("quoteEditorDescription"), QStringLiteral("Beschreibung")},
        {QStringLiteral("quoteEditorQuantity"), QStringLiteral("Menge")},
        {QStringLiteral("quoteEditorUnit"), QStringLiteral("Einheit")},
        {QStringLiteral("quoteEditorUnitPrice"), QStringLiteral("Einzelpreis")},
        {QStringLiteral("quoteEditorDefaultUnit"), QStringLiteral("Stück")},
        {QStringLiteral("quoteEditorCustomerCount"), QStringLiteral("%1 Kunden")},
        {QStringLiteral("quoteEditorAddCustomer"), QStringLiteral("Kunde hinzufügen")},
        {QStringLiteral("quoteEditorSearchCustomers"),
         QStringLiteral("Kunde, Kontakt oder E-Mail suchen")},
        {QStringLiteral("quoteEditorNoCustomers"), QStringLiteral("Noch keine Kunden")},
        {QStringLiteral("quoteEditorNoCustomersMessage"),
         QStringLiteral(
             "Fügen Sie Ihren ersten Kunden hinzu, um professionelle Angebote zu erstellen.")},

        // Service forms

        // Customers

        // Products

        // Price reminders
        {QStringLiteral("priceRemindersTitle"), QStringLiteral("Zu kalkulierende Aufträge")},
        {QStringLiteral("priceRemindersSubtitle"),
         QStringLiteral("Notieren, priorisieren und erledigen Sie Aufträge, für die noch ein Preis "
                        "erstellt werden muss.")},
        {QStringLiteral("priceReminderAdd"), QStringLiteral("Auftrag hinzufügen")},
        {QStringLiteral("priceReminderFilterPending"), QStringLiteral("Ausstehend")},
        {QStringLiteral("priceReminderFilterCompleted"), QStringLiteral("Erledigt")},
        {QStringLiteral("priceReminderFilterAll"), QStringLiteral("Alle")},
        {QStringLiteral("priceReminderTilePending"), QStringLiteral("Offene Aufträge")},
        {QStringLiteral("priceReminderTileCompleted"), QStringLiteral("Erledigt")},
        {QStringLiteral("priceReminderTileUrgent"), QStringLiteral("Dringend")},
        {QStringLiteral("priceReminderEmptyCompleted"),
         QStringLiteral("Noch keine erledigten Aufträge")},
        {QStringLiteral("priceReminderEmptyPending"),
         QStringLiteral("Keine Aufträge zu kalkulieren")},
        {QStringLiteral("priceReminderEmptyMessage"),
         QStringLiteral("Notieren Sie Kundenanfragen, damit keine Preisanfrage übersehen wird.")},
        {QStringLiteral("priceReminderMenuEdit"), QStringLiteral("Bearbeiten")},
        {QStringLiteral("priceReminderMenuDelete"), QStringLiteral("Löschen")},
        {QStringLiteral("priceReminderDeleteTitle"), QStringLiteral("Notiz löschen")},
        {QStringLiteral("priceReminderDeleteMessage"),
         QStringLiteral("Möchten Sie diese Kalkulationsnotiz wirklich löschen?")},
        {QStringLiteral("priceReminderCancel"), QStringLiteral("Abbrechen")},
        {QStringLiteral("priceReminderError"),
         QStringLiteral("Ein Fehler ist aufgetreten. Bitte erneut versuchen.")},
        {QStringLiteral("priceReminderRetry"), QStringLiteral("Erneut versuchen")},
        {QStringLiteral("priceReminderEditorEditTitle"), QStringLiteral("Notiz bearbeiten")},
        {QStringLiteral("priceReminderEditorIntro"),
         QStringLiteral("Notieren Sie Leistungsumfang und alle wichtigen Details.")},
        {QStringLiteral("priceReminderJobTitle"), QStringLiteral("Auftragstitel")},
        {QStringLiteral("priceReminderJobTitleHint"),
         QStringLiteral("z. B. Angebot für Jahreswartung")},
        {QStringLiteral("priceReminderRequired"), QStringLiteral("Dieses Feld ist erforderlich")},
        {QStringLiteral("priceReminderSelectCustomer"), QStringLiteral("Kunde auswählen")},
        {QStringLiteral("priceReminderOptional"), QStringLiteral("Optional")},
        {QStringLiteral("priceReminderCustomerName"), QStringLiteral("Kunde oder Unternehmen")},
        {QStringLiteral("priceReminderNotes"), QStringLiteral("Beschreibung und Notizen")},
        {QStringLiteral("priceReminderNotesHint"),
         QStringLiteral("Preisumfang, Mengen, Sonderwünsche und Gesprächsnotizen…")},
        {QStringLiteral("priceReminderDueDate"), QStringLiteral("Fälligkeitsdatum")},
        {QStringLiteral("priceReminderPriority"), QStringLiteral("Priorität")},
        {QStringLiteral("priceReminderSave"), QStringLiteral("Speichern")},
        {QStringLiteral("priceReminderPickDate"), QStringLiteral("OK")},
        {QStringLiteral("priceReminderPriorityNormal"), QStringLiteral("Normal")},
        {QStringLiteral("priceReminderPriorityHigh"), QStringLiteral("Wichtig")},
        {QStringLiteral("priceReminderPriorityUrgent"), QStringLiteral("Dringend")},
        {QStringLiteral("priceReminderDueOverdue"), QStringLiteral("Überfällig")},
        {QStringLiteral("priceReminderDueToday"), QStringLiteral("Heute")},
        {QStringLiteral("priceReminderDueTomorrow"), QStringLiteral("Morgen")},

        // Dashboard

        // Company

        // Settings

        // Console
    };
    return texts;
}

}  // namespace dorvane::app
