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

        // Service forms

        // Customers
        {QStringLiteral("workspaceGenericError"),
         QStringLiteral("Ein Fehler ist aufgetreten. Bitte erneut versuchen.")},
        {QStringLiteral("workspaceRetry"), QStringLiteral("Erneut versuchen")},
        {QStringLiteral("formRequiredField"), QStringLiteral("Dieses Feld ist erforderlich")},
        {QStringLiteral("formCancel"), QStringLiteral("Abbrechen")},
        {QStringLiteral("formSave"), QStringLiteral("Speichern")},
        {QStringLiteral("formNameLabel"), QStringLiteral("Name")},
        {QStringLiteral("actionEdit"), QStringLiteral("Bearbeiten")},
        {QStringLiteral("actionDelete"), QStringLiteral("Löschen")},
        {QStringLiteral("customersTitle"), QStringLiteral("Kunden")},
        {QStringLiteral("customersSubtitle"),
         QStringLiteral("Verwalten Sie Kundenbeziehungen und Angebotshistorie zentral.")},
        {QStringLiteral("customersAdd"), QStringLiteral("Kunde hinzufügen")},
        {QStringLiteral("customersSearchHint"),
         QStringLiteral("Kunde, Kontakt oder E-Mail suchen")},
        {QStringLiteral("customersCount"), QStringLiteral("%1 Kunden")},
        {QStringLiteral("customersEmptyTitle"), QStringLiteral("Noch keine Kunden")},
        {QStringLiteral("customersEmptyMessage"),
         QStringLiteral(
             "Fügen Sie Ihren ersten Kunden hinzu, um professionelle Angebote zu erstellen.")},
        {QStringLiteral("customerSingular"), QStringLiteral("Kunde")},
        {QStringLiteral("customerEditTitle"), QStringLiteral("Kunden bearbeiten")},
        {QStringLiteral("customerDialogSubtitle"),
         QStringLiteral("Fügen Sie Kunden- und Kontaktdaten für Ihre Angebote hinzu.")},
        {QStringLiteral("customerSectionInfo"), QStringLiteral("Kundeninformationen")},
        {QStringLiteral("customerNameHint"), QStringLiteral("Firmen- oder Kundenname")},
        {QStringLiteral("customerContactPerson"), QStringLiteral("Ansprechpartner")},
        {QStringLiteral("customerSectionContact"), QStringLiteral("Kontaktdaten")},
        {QStringLiteral("customerEmail"), QStringLiteral("E-Mail")},
        {QStringLiteral("customerPhone"), QStringLiteral("Telefon")},
        {QStringLiteral("customerInvalidEmail"),
         QStringLiteral("Geben Sie eine gültige E-Mail-Adresse ein")},
        {QStringLiteral("customerSectionAddress"), QStringLiteral("Adresse und Notizen")},
        {QStringLiteral("customerOptional"), QStringLiteral("Optional")},
        {QStringLiteral("customerAddress"), QStringLiteral("Adresse")},
        {QStringLiteral("customerNotes"), QStringLiteral("Notizen")},
        {QStringLiteral("customerMetricQuotes"), QStringLiteral("Angebote")},
        {QStringLiteral("customerMetricAccepted"), QStringLiteral("Angenommen")},
        {QStringLiteral("customerMetricTotal"), QStringLiteral("Gesamtsumme")},
        {QStringLiteral("customerRecentQuotes"), QStringLiteral("Letzte Angebote")},
        {QStringLiteral("customerNoQuotes"),
         QStringLiteral("Erstellen Sie Ihr erstes professionelles Angebot in wenigen Minuten.")},
        {QStringLiteral("customerDeleteTitle"), QStringLiteral("Kunden löschen")},
        {QStringLiteral("customerDeleteMessage"),
         QStringLiteral(
             "Möchten Sie diesen Kunden wirklich löschen? Ihr Angebotsverlauf bleibt erhalten.")},

        // Products
        {QStringLiteral("productsTitle"), QStringLiteral("Produkte")},
        {QStringLiteral("productsSubtitle"),
         QStringLiteral(
             "Halten Sie Ihren Produkt- und Leistungskatalog aktuell und übersichtlich.")},
        {QStringLiteral("productsAdd"), QStringLiteral("Produkt/Dienst hinzufügen")},
        {QStringLiteral("productsSearchHint"),
         QStringLiteral("Produkt, Leistung oder Beschreibung suchen")},
        {QStringLiteral("productsAllCategories"), QStringLiteral("Alle Kategorien")},
        {QStringLiteral("productsCatalogue"), QStringLiteral("Katalog")},
        {QStringLiteral("productsCount"), QStringLiteral("%1 Produkte")},
        {QStringLiteral("productsEmptyTitle"), QStringLiteral("Noch keine Produkte oder Dienste")},
        {QStringLiteral("productsEmptyMessage"),
         QStringLiteral("Erstellen Sie Ihren Katalog für schnelle Angebotspositionen.")},
        {QStringLiteral("productEditTitle"), QStringLiteral("Produkt/Leistung bearbeiten")},
        {QStringLiteral("productDialogSubtitle"),
         QStringLiteral(
             "Speichern Sie Produkt- oder Leistungsdetails für eine schnelle Angebotserstellung.")},
        {QStringLiteral("productSectionInfo"),
         QStringLiteral("Produkt- oder Leistungsinformationen")},
        {QStringLiteral("productNameHint"), QStringLiteral("z. B. Webdesign-Leistung")},
        {QStringLiteral("productCategory"), QStringLiteral("Kategorie")},
        {QStringLiteral("productCategoryHint"), QStringLiteral("z. B. Sanitär, Arbeit, Material")},
        {QStringLiteral("productDescription"), QStringLiteral("Beschreibung")},
        {QStringLiteral("productSectionPricing"), QStringLiteral("Preis und Steuer")},
        {QStringLiteral("productUnit"), QStringLiteral("Einheit")},
        {QStringLiteral("productUnitPrice"), QStringLiteral("Einzelpreis")},
        {QStringLiteral("productTax"), QStringLiteral("Steuer %")},
        {QStringLiteral("productQuoteDetails"), QStringLiteral("Angebotsdetails")},
        {QStringLiteral("productTaxRate"), QStringLiteral("Steuersatz")},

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
