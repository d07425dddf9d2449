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
        {QStringLiteral("quoteEditorNewTitle"), QStringLiteral("New quote")},
        {QStringLiteral("quoteEditorEdit"), QStringLiteral("Edit")},
        {QStringLiteral("quoteEditorSaveDraft"), QStringLiteral("Save draft")},
        {QStringLiteral("quoteEditorSave"), QStringLiteral("Save")},
        {QStringLiteral("quoteEditorCancel"), QStringLiteral("Cancel")},
        {QStringLiteral("quoteEditorOk"), QStringLiteral("OK")},
        {QStringLiteral("quoteEditorBack"), QStringLiteral("Back")},
        {QStringLiteral("quoteEditorCustomers"), QStringLiteral("Customers")},
        {QStringLiteral("quoteEditorFieldRequired"), QStringLiteral("This field is required")},
        {QStringLiteral("quoteEditorSelectCustomer"), QStringLiteral("Select customer")},
        {QStringLiteral("quoteEditorQuoteDetails"), QStringLiteral("Quote details")},
        {QStringLiteral("quoteEditorQuoteTitle"), QStringLiteral("Quote title")},
        {QStringLiteral("quoteEditorValidityTitle"), QStringLiteral("Quote validity period")},
        {QStringLiteral("quoteEditorValiditySubtitle"),
         QStringLiteral("Set the date until which your customer can accept this quote.")},
        {QStringLiteral("quoteEditorValidityDays"), QStringLiteral("%1 days")},
        {QStringLiteral("quoteEditorValidUntilCaption"), QStringLiteral("Valid until")},
        {QStringLiteral("quoteEditorValidUntilSummary"), QStringLiteral("Valid until %1")},
        {QStringLiteral("quoteEditorCustomDate"), QStringLiteral("Custom date")},
        {QStringLiteral("quoteEditorItems"), QStringLiteral("Items")},
        {QStringLiteral("quoteEditorAddLine"), QStringLiteral("Add line")},
        {QStringLiteral("quoteEditorNoItems"), QStringLiteral("No products or services yet")},
        {QStringLiteral("quoteEditorTax"), QStringLiteral("Tax")},
        {QStringLiteral("quoteEditorTaxRate"), QStringLiteral("Tax rate")},
        {QStringLiteral("quoteEditorTaxSubtitle"),
         QStringLiteral("Use the company default or enter a rate for this quote. You can also "
                        "change it per line item.")},
        {QStringLiteral("quoteEditorApplyToAll"), QStringLiteral("Apply to all items")},
        {QStringLiteral("quoteEditorNotes"), QStringLiteral("Notes")},
        {QStringLiteral("quoteEditorPaymentTerms"), QStringLiteral("Payment terms")},
        {QStringLiteral("quoteEditorSignatureTitle"), QStringLiteral("Stamp / Signature")},
        {QStringLiteral("quoteEditorSignatureLine"),
         QStringLiteral("The stamp or signature uploaded in Settings is automatically shown in the "
                        "quote PDF.")},
        {QStringLiteral("quoteEditorAdd"), QStringLiteral("Add")},
        {QStringLiteral("quoteEditorSummary"), QStringLiteral("Summary")},
        {QStringLiteral("quoteEditorSubtotal"), QStringLiteral("Subtotal")},
        {QStringLiteral("quoteEditorDiscount"), QStringLiteral("Discount")},
        {QStringLiteral("quoteEditorTotal"), QStringLiteral("Total")},
        {QStringLiteral("quoteEditorCreatePdf"), QStringLiteral("Create PDF")},
        {QStringLiteral("quoteEditorSaveFailed"),
         QStringLiteral("Something went wrong. Please try again.")},
        {QStringLiteral("quoteEditorPdfFailed"),
         QStringLiteral("The PDF could not be created. Please try again.")},
        {QStringLiteral("quoteEditorChooseFromCatalogue"), QStringLiteral("Choose from catalogue")},
        {QStringLiteral("quoteEditorCatalogueSubtitle"),
         QStringLiteral("Build your catalogue to add quote lines in one tap.")},
        {QStringLiteral("quoteEditorAddCustomItem"), QStringLiteral("Add custom item")},
        {QStringLiteral("quoteEditorCustomItemSubtitle"),
         QStringLiteral("Add a product or service that is not in the catalogue to this quote.")},
        {QStringLiteral("quoteEditorCatalogue"), QStringLiteral("Catalogue")},
        {QStringLiteral("quoteEditorProducts"), QStringLiteral("Products")},
        {QStringLiteral("quoteEditorName"), QStringLiteral("Name")},
        {QStringLiteral("quoteEditorDescription"), QStringLiteral("Description")},
        {QStringLiteral("quoteEditorQuantity"), QStringLiteral("Quantity")},
        {QStringLiteral("quoteEditorUnit"), QStringLiteral("Unit")},
        {QStringLiteral("quoteEditorUnitPrice"), QStringLiteral("Unit price")},
        {QStringLiteral("quoteEditorDefaultUnit"), QStringLiteral("piece")},
        {QStringLiteral("quoteEditorCustomerCount"), QStringLiteral("%1 Customers")},
        {QStringLiteral("quoteEditorAddCustomer"), QStringLiteral("Add customer")},
        {QStringLiteral("quoteEditorSearchCustomers"),
         QStringLiteral("Search customer, contact or email")},
        {QStringLiteral("quoteEditorNoCustomers"), QStringLiteral("No customers yet")},
        {QStringLiteral("quoteEditorNoCustomersMessage"),
         QStringLiteral("Add your first customer to start creating professional quotes.")},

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
