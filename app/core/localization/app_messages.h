#pragma once

// Every message of the application, by key. Each language's table gives
// every one of them (a test holds the tables to this list). A message with
// values carries %1, %2, ... where its language places them.
//
// To add a message: add its key to its feature's list below and its text to
// the same feature's section of each of the three tables. The lists stay
// apart so that features add their texts without touching each other's
// lines.

// Shell
#define DORVANE_SHELL_MESSAGES(X)

// Auth
#define DORVANE_AUTH_MESSAGES(X)

// Lock
#define DORVANE_LOCK_MESSAGES(X)

// Quotes
#define DORVANE_QUOTES_MESSAGES(X) \
    X(quoteStatusDraft)            \
    X(quoteStatusSent)             \
    X(quoteStatusViewed)           \
    X(quoteStatusAccepted)         \
    X(quoteStatusRejected)         \
    X(quoteStatusExpired)          \
    X(quoteStatusCancelled)

// Service forms
#define DORVANE_SERVICE_FORMS_MESSAGES(X)

// Customers
#define DORVANE_CUSTOMERS_MESSAGES(X)

// Products
#define DORVANE_PRODUCTS_MESSAGES(X)

// Price reminders
#define DORVANE_PRICE_REMINDERS_MESSAGES(X)

// Dashboard
#define DORVANE_DASHBOARD_MESSAGES(X)

// Company
#define DORVANE_COMPANY_MESSAGES(X) \
    X(companySetupTitle)            \
    X(companySetupName)             \
    X(companySetupContact)          \
    X(companySetupPhone)            \
    X(companySetupAddress)          \
    X(companySetupCountry)          \
    X(companySetupCurrency)         \
    X(companySetupSave)             \
    X(companySetupRequired)

// Settings
#define DORVANE_SETTINGS_MESSAGES(X) \
    X(settingsTitle)                 \
    X(settingsSubtitle)              \
    X(settingsSectionBusiness)       \
    X(settingsCompanyName)           \
    X(settingsCompanyLogo)           \
    X(settingsSignature)             \
    X(settingsPriceReminders)        \
    X(settingsTaxes)                 \
    X(settingsQuoteSettings)         \
    X(settingsBadgeReady)            \
    X(settingsBadgeNew)              \
    X(settingsSectionAppearance)     \
    X(settingsLanguage)              \
    X(settingsTheme)                 \
    X(settingsThemeSystem)           \
    X(settingsThemeLight)            \
    X(settingsThemeDark)             \
    X(settingsPdfDesign)             \
    X(settingsSectionAccount)        \
    X(settingsProfile)               \
    X(settingsNotifications)         \
    X(settingsSectionSupport)        \
    X(settingsHelp)                  \
    X(settingsPrivacy)               \
    X(settingsTerms)                 \
    X(settingsSectionMore)           \
    X(settingsSignOut)               \
    X(settingsDeleteAccount)         \
    X(settingsDeleteCancel)          \
    X(settingsCloseTooltip)

// Console
#define DORVANE_CONSOLE_MESSAGES(X)

// The whole list, in the order of the sections above.
#define DORVANE_APP_MESSAGES(X)         \
    DORVANE_SHELL_MESSAGES(X)           \
    DORVANE_AUTH_MESSAGES(X)            \
    DORVANE_LOCK_MESSAGES(X)            \
    DORVANE_QUOTES_MESSAGES(X)          \
    DORVANE_SERVICE_FORMS_MESSAGES(X)   \
    DORVANE_CUSTOMERS_MESSAGES(X)       \
    DORVANE_PRODUCTS_MESSAGES(X)        \
    DORVANE_PRICE_REMINDERS_MESSAGES(X) \
    DORVANE_DASHBOARD_MESSAGES(X)       \
    DORVANE_COMPANY_MESSAGES(X)         \
    DORVANE_SETTINGS_MESSAGES(X)        \
    DORVANE_CONSOLE_MESSAGES(X)
