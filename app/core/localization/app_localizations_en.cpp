#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsEn::AppLocalizationsEn() : AppLocalizations(QStringLiteral("en"), table()) {}

const AppLocalizations::Table& AppLocalizationsEn::table() {
    static const Table texts{
        // Shell
        {QStringLiteral("shellDashboard"), QStringLiteral("Dashboard")},
        {QStringLiteral("shellQuotes"), QStringLiteral("Quotes")},
        {QStringLiteral("shellCustomers"), QStringLiteral("Customers")},
        {QStringLiteral("shellProducts"), QStringLiteral("Products")},
        {QStringLiteral("shellSettings"), QStringLiteral("Settings")},
        {QStringLiteral("shellMore"), QStringLiteral("More")},
        {QStringLiteral("shellNewQuote"), QStringLiteral("New quote")},
        {QStringLiteral("shellBusiness"), QStringLiteral("Business")},
        {QStringLiteral("shellNotifications"), QStringLiteral("Notifications")},
        {QStringLiteral("shellProfile"), QStringLiteral("Profile")},
        {QStringLiteral("shellCancel"), QStringLiteral("Cancel")},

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

        // Settings

        // Console
    };
    return texts;
}

}  // namespace dorvane::app
