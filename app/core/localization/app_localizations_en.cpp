/*
 * Supplies the English texts, keyed by message name, to the base class that reads them. Besides
 * users who chose English, the set serves those whose preferred languages have no text set,
 * because resolveAppLocale then ends at the first supported locale, which is English. That
 * fallback covers a whole language and not a single message: a text absent from the German or
 * Turkish table is not taken from here.
 */
#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

// The name "en" is what localeName() reports. It plays no part in choosing the set, since
// lookupAppLocalizations compares the locale's language code with its own literals, so the two
// must be kept in step by hand.
AppLocalizationsEn::AppLocalizationsEn() : AppLocalizations(QStringLiteral("en"), table()) {}

// The table is created on first use, when lookupAppLocalizations builds its instances, and not at
// program start. C++ lets one thread alone run that initialisation while others wait for it.
const AppLocalizations::Table& AppLocalizationsEn::table() {
    // Key and wording can differ: settingsPriceReminders reads "Quotes to Prepare", so a text seen
    // on a screen is best traced through this table and not guessed from the key. If a key is
    // given twice, the later row replaces the earlier one without a warning. The badge texts are
    // stored in capitals, "READY" and "NEW", unlike the status names such as "Draft".
    static const Table texts{
        // Shell

        // Auth

        // Lock

        // Quotes
        {QStringLiteral("quoteStatusDraft"), QStringLiteral("Draft")},
        {QStringLiteral("quoteStatusSent"), QStringLiteral("Sent")},
        {QStringLiteral("quoteStatusViewed"), QStringLiteral("Viewed")},
        {QStringLiteral("quoteStatusAccepted"), QStringLiteral("Accepted")},
        {QStringLiteral("quoteStatusRejected"), QStringLiteral("Rejected")},
        {QStringLiteral("quoteStatusExpired"), QStringLiteral("Expired")},
        {QStringLiteral("quoteStatusCancelled"), QStringLiteral("Cancelled")},

        // Service forms

        // Customers

        // Products

        // Price reminders

        // Dashboard

        // Company
        {QStringLiteral("companySetupTitle"), QStringLiteral("Set up your company")},
        {QStringLiteral("companySetupName"), QStringLiteral("Company name")},
        {QStringLiteral("companySetupContact"), QStringLiteral("Contact person")},
        {QStringLiteral("companySetupPhone"), QStringLiteral("Phone")},
        {QStringLiteral("companySetupAddress"), QStringLiteral("Address")},
        {QStringLiteral("companySetupCountry"), QStringLiteral("Country")},
        {QStringLiteral("companySetupCurrency"), QStringLiteral("Currency")},
        {QStringLiteral("companySetupSave"), QStringLiteral("Save and continue")},
        {QStringLiteral("companySetupRequired"), QStringLiteral("This field is required")},

        // Settings
        {QStringLiteral("settingsTitle"), QStringLiteral("Settings")},
        {QStringLiteral("settingsSubtitle"),
         QStringLiteral("Manage business, appearance, account and app preferences.")},
        {QStringLiteral("settingsSectionBusiness"), QStringLiteral("Business")},
        {QStringLiteral("settingsCompanyName"), QStringLiteral("Company name")},
        {QStringLiteral("settingsCompanyLogo"), QStringLiteral("Company logo")},
        {QStringLiteral("settingsSignature"), QStringLiteral("Stamp / Signature")},
        {QStringLiteral("settingsPriceReminders"), QStringLiteral("Quotes to Prepare")},
        {QStringLiteral("settingsTaxes"), QStringLiteral("Taxes")},
        {QStringLiteral("settingsQuoteSettings"), QStringLiteral("Quote settings")},
        {QStringLiteral("settingsBadgeReady"), QStringLiteral("READY")},
        {QStringLiteral("settingsBadgeNew"), QStringLiteral("NEW")},
        {QStringLiteral("settingsSectionAppearance"), QStringLiteral("Appearance")},
        {QStringLiteral("settingsLanguage"), QStringLiteral("Language")},
        {QStringLiteral("settingsTheme"), QStringLiteral("Theme")},
        {QStringLiteral("settingsThemeSystem"), QStringLiteral("System")},
        {QStringLiteral("settingsThemeLight"), QStringLiteral("Light")},
        {QStringLiteral("settingsThemeDark"), QStringLiteral("Dark")},
        {QStringLiteral("settingsPdfDesign"), QStringLiteral("PDF design")},
        {QStringLiteral("settingsSectionAccount"), QStringLiteral("Account")},
        {QStringLiteral("settingsProfile"), QStringLiteral("Profile")},
        {QStringLiteral("settingsNotifications"), QStringLiteral("Notifications")},
        {QStringLiteral("settingsSectionSupport"), QStringLiteral("Support")},
        {QStringLiteral("settingsHelp"), QStringLiteral("Help")},
        {QStringLiteral("settingsPrivacy"), QStringLiteral("Privacy policy")},
        {QStringLiteral("settingsTerms"), QStringLiteral("Terms of use")},
        {QStringLiteral("settingsSectionMore"), QStringLiteral("More actions")},
        {QStringLiteral("settingsSignOut"), QStringLiteral("Sign out")},
        {QStringLiteral("settingsDeleteAccount"), QStringLiteral("Delete account")},
        {QStringLiteral("settingsDeleteCancel"), QStringLiteral("Cancel")},
        {QStringLiteral("settingsCloseTooltip"), QStringLiteral("Close")},

        // Console
    };
    // The table is const and handed out by reference, so callers share one copy and cannot alter a
    // text for the others.
    return texts;
}

}  // namespace dorvane::app
