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
        {QStringLiteral("priceRemindersTitle"), QStringLiteral("Quotes to Prepare")},
        {QStringLiteral("priceRemindersSubtitle"),
         QStringLiteral("Capture, prioritize and complete the jobs that still need pricing.")},
        {QStringLiteral("priceReminderAdd"), QStringLiteral("Add job to price")},
        {QStringLiteral("priceReminderFilterPending"), QStringLiteral("Pending")},
        {QStringLiteral("priceReminderFilterCompleted"), QStringLiteral("Completed")},
        {QStringLiteral("priceReminderFilterAll"), QStringLiteral("All")},
        {QStringLiteral("priceReminderTilePending"), QStringLiteral("Pending jobs")},
        {QStringLiteral("priceReminderTileCompleted"), QStringLiteral("Completed")},
        {QStringLiteral("priceReminderTileUrgent"), QStringLiteral("Urgent")},
        {QStringLiteral("priceReminderEmptyCompleted"), QStringLiteral("No completed jobs yet")},
        {QStringLiteral("priceReminderEmptyPending"),
         QStringLiteral("No jobs waiting for pricing")},
        {QStringLiteral("priceReminderEmptyMessage"),
         QStringLiteral(
             "Add notes during customer conversations so no pricing request is missed.")},
        {QStringLiteral("priceReminderMenuEdit"), QStringLiteral("Edit")},
        {QStringLiteral("priceReminderMenuDelete"), QStringLiteral("Delete")},
        {QStringLiteral("priceReminderDeleteTitle"), QStringLiteral("Delete note")},
        {QStringLiteral("priceReminderDeleteMessage"),
         QStringLiteral("Are you sure you want to delete this pricing note?")},
        {QStringLiteral("priceReminderCancel"), QStringLiteral("Cancel")},
        {QStringLiteral("priceReminderError"),
         QStringLiteral("Something went wrong. Please try again.")},
        {QStringLiteral("priceReminderRetry"), QStringLiteral("Retry")},
        {QStringLiteral("priceReminderEditorEditTitle"), QStringLiteral("Edit note")},
        {QStringLiteral("priceReminderEditorIntro"),
         QStringLiteral("Record the job scope and every detail you want to remember.")},
        {QStringLiteral("priceReminderJobTitle"), QStringLiteral("Job title")},
        {QStringLiteral("priceReminderJobTitleHint"),
         QStringLiteral("e.g. Annual maintenance quote")},
        {QStringLiteral("priceReminderRequired"), QStringLiteral("This field is required")},
        {QStringLiteral("priceReminderSelectCustomer"), QStringLiteral("Select customer")},
        {QStringLiteral("priceReminderOptional"), QStringLiteral("Optional")},
        {QStringLiteral("priceReminderCustomerName"), QStringLiteral("Customer or company")},
        {QStringLiteral("priceReminderNotes"), QStringLiteral("Job description and notes")},
        {QStringLiteral("priceReminderNotesHint"),
         QStringLiteral("Pricing scope, quantities, special requests and meeting notes…")},
        {QStringLiteral("priceReminderDueDate"), QStringLiteral("Pricing due date")},
        {QStringLiteral("priceReminderPriority"), QStringLiteral("Priority")},
        {QStringLiteral("priceReminderSave"), QStringLiteral("Save")},
        {QStringLiteral("priceReminderPickDate"), QStringLiteral("OK")},
        {QStringLiteral("priceReminderPriorityNormal"), QStringLiteral("Normal")},
        {QStringLiteral("priceReminderPriorityHigh"), QStringLiteral("Important")},
        {QStringLiteral("priceReminderPriorityUrgent"), QStringLiteral("Urgent")},
        {QStringLiteral("priceReminderDueOverdue"), QStringLiteral("Overdue")},
        {QStringLiteral("priceReminderDueToday"), QStringLiteral("Today")},
        {QStringLiteral("priceReminderDueTomorrow"), QStringLiteral("Tomorrow")},

        // Dashboard

        // Company

        // Settings

        // Console
    };
    return texts;
}

}  // namespace dorvane::app
