#include "app/core/localization/app_localizations.h"

namespace dorvane::app {

AppLocalizationsEn::AppLocalizationsEn() : AppLocalizations(QStringLiteral("en"), table()) {}

const AppLocalizations::Table& AppLocalizationsEn::table() {
    static const Table texts{
        // Shell

        // Auth
        {QStringLiteral("authEmailLabel"), QStringLiteral("Email")},
        {QStringLiteral("authPasswordLabel"), QStringLiteral("Password")},
        {QStringLiteral("authForgotPassword"), QStringLiteral("Forgot password?")},
        {QStringLiteral("authSignIn"), QStringLiteral("Sign in")},
        {QStringLiteral("authCreateAccount"), QStringLiteral("Create account")},
        {QStringLiteral("authFieldRequired"), QStringLiteral("This field is required")},
        {QStringLiteral("authGenericError"),
         QStringLiteral("Something went wrong. Please try again.")},
        {QStringLiteral("onboardingTitle1"), QStringLiteral("Create professional quotes")},
        {QStringLiteral("onboardingText1"),
         QStringLiteral("Prepare branded estimates in minutes.")},
        {QStringLiteral("onboardingTitle2"), QStringLiteral("Manage your customers")},
        {QStringLiteral("onboardingText2"),
         QStringLiteral("Keep contacts and quote history together.")},
        {QStringLiteral("onboardingTitle3"), QStringLiteral("Share as PDF")},
        {QStringLiteral("onboardingText3"),
         QStringLiteral("Send a polished document using any app.")},
        {QStringLiteral("onboardingTitle4"), QStringLiteral("Track your work")},
        {QStringLiteral("onboardingText4"),
         QStringLiteral("Follow every quote from draft to acceptance.")},
        {QStringLiteral("onboardingStart"), QStringLiteral("Get started")},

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
