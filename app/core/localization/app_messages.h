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
#define DORVANE_SHELL_MESSAGES(X) \
    X(shellDashboard)             \
    X(shellQuotes)                \
    X(shellCustomers)             \
    X(shellProducts)              \
    X(shellSettings)              \
    X(shellMore)                  \
    X(shellNewQuote)              \
    X(shellBusiness)              \
    X(shellNotifications)         \
    X(shellProfile)               \
    X(shellCancel)

// Auth: the sign-in form's texts that follow the language, and onboarding
#define DORVANE_AUTH_MESSAGES(X) \
    X(authEmailLabel)            \
    X(authPasswordLabel)         \
    X(authForgotPassword)        \
    X(authSignIn)                \
    X(authCreateAccount)         \
    X(authFieldRequired)         \
    X(authGenericError)          \
    X(onboardingTitle1)          \
    X(onboardingText1)           \
    X(onboardingTitle2)          \
    X(onboardingText2)           \
    X(onboardingTitle3)          \
    X(onboardingText3)           \
    X(onboardingTitle4)          \
    X(onboardingText4)           \
    X(onboardingStart)

// Lock
#define DORVANE_LOCK_MESSAGES(X)

// Quotes
#define DORVANE_QUOTES_MESSAGES(X)    \
    X(quoteStatusDraft)               \
    X(quoteStatusSent)                \
    X(quoteStatusViewed)              \
    X(quoteStatusAccepted)            \
    X(quoteStatusRejected)            \
    X(quoteStatusExpired)             \
    X(quoteStatusCancelled)           \
    X(quoteEditorNewTitle)            \
    X(quoteEditorEdit)                \
    X(quoteEditorSaveDraft)           \
    X(quoteEditorSave)                \
    X(quoteEditorCancel)              \
    X(quoteEditorOk)                  \
    X(quoteEditorBack)                \
    X(quoteEditorCustomers)           \
    X(quoteEditorFieldRequired)       \
    X(quoteEditorSelectCustomer)      \
    X(quoteEditorQuoteDetails)        \
    X(quoteEditorQuoteTitle)          \
    X(quoteEditorValidityTitle)       \
    X(quoteEditorValiditySubtitle)    \
    X(quoteEditorValidityDays)        \
    X(quoteEditorValidUntilCaption)   \
    X(quoteEditorValidUntilSummary)   \
    X(quoteEditorCustomDate)          \
    X(quoteEditorItems)               \
    X(quoteEditorAddLine)             \
    X(quoteEditorNoItems)             \
    X(quoteEditorTax)                 \
    X(quoteEditorTaxRate)             \
    X(quoteEditorTaxSubtitle)         \
    X(quoteEditorApplyToAll)          \
    X(quoteEditorNotes)               \
    X(quoteEditorPaymentTerms)        \
    X(quoteEditorSignatureTitle)      \
    X(quoteEditorSignatureLine)       \
    X(quoteEditorAdd)                 \
    X(quoteEditorSummary)             \
    X(quoteEditorSubtotal)            \
    X(quoteEditorDiscount)            \
    X(quoteEditorTotal)               \
    X(quoteEditorCreatePdf)           \
    X(quoteEditorSaveFailed)          \
    X(quoteEditorPdfFailed)           \
    X(quoteEditorChooseFromCatalogue) \
    X(quoteEditorCatalogueSubtitle)   \
    X(quoteEditorAddCustomItem)       \
    X(quoteEditorCustomItemSubtitle)  \
    X(quoteEditorCatalogue)           \
    X(quoteEditorProducts)            \
    X(quoteEditorName)                \
    X(quoteEditorDescription)         \
    X(quoteEditorQuantity)            \
    X(quoteEditorUnit)                \
    X(quoteEditorUnitPrice)           \
    X(quoteEditorDefaultUnit)         \
    X(quoteEditorCustomerCount)       \
    X(quoteEditorAddCustomer)         \
    X(quoteEditorSearchCustomers)     \
    X(quoteEditorNoCustomers)         \
    X(quoteEditorNoCustomersMessage)  \
    X(quotesTitle)                    \
    X(quotesSubtitle)                 \
    X(quotesNewQuote)                 \
    X(quotesSearchHint)               \
    X(quotesFilters)                  \
    X(quotesFilterAll)                \
    X(quotesError)                    \
    X(quotesRetry)                    \
    X(quotesEmptyTitle)               \
    X(quotesEmptyMessage)             \
    X(quoteDetailTitle)               \
    X(quoteDetailDelete)              \
    X(quoteDetailDaysLeft)            \
    X(quoteDetailEdit)                \
    X(quoteDetailShare)               \
    X(quoteDetailCustomer)            \
    X(quoteDetailIssueDate)           \
    X(quoteDetailValidUntil)          \
    X(quoteDetailValidity)            \
    X(quoteDetailItems)               \
    X(quoteDetailSummary)             \
    X(quoteDetailSubtotal)            \
    X(quoteDetailDiscount)            \
    X(quoteDetailTax)                 \
    X(quoteDetailTotal)               \
    X(quoteDetailEmailTitle)          \
    X(quoteDetailEmailBody)           \
    X(quoteDetailNoEmail)             \
    X(quoteDetailAddCustomerEmail)    \
    X(quoteDetailNotes)               \
    X(quoteDetailActivity)            \
    X(quoteDetailFiles)               \
    X(quoteDetailStepCreated)         \
    X(quoteDetailStepSent)            \
    X(quoteDetailStepViewed)          \
    X(quoteDetailStepAccepted)        \
    X(quoteDetailPdfFailed)           \
    X(quoteDetailCancel)              \
    X(quoteDetailDeleteTitle)         \
    X(quoteDetailDeleteMessage)

// Service forms
#define DORVANE_SERVICE_FORMS_MESSAGES(X)

// Customers
#define DORVANE_CUSTOMERS_MESSAGES(X) \
    X(workspaceGenericError)          \
    X(workspaceRetry)                 \
    X(formRequiredField)              \
    X(formCancel)                     \
    X(formSave)                       \
    X(formNameLabel)                  \
    X(actionEdit)                     \
    X(actionDelete)                   \
    X(customersTitle)                 \
    X(customersSubtitle)              \
    X(customersAdd)                   \
    X(customersSearchHint)            \
    X(customersCount)                 \
    X(customersEmptyTitle)            \
    X(customersEmptyMessage)          \
    X(customerSingular)               \
    X(customerEditTitle)              \
    X(customerDialogSubtitle)         \
    X(customerSectionInfo)            \
    X(customerNameHint)               \
    X(customerContactPerson)          \
    X(customerSectionContact)         \
    X(customerEmail)                  \
    X(customerPhone)                  \
    X(customerInvalidEmail)           \
    X(customerSectionAddress)         \
    X(customerOptional)               \
    X(customerAddress)                \
    X(customerNotes)                  \
    X(customerMetricQuotes)           \
    X(customerMetricAccepted)         \
    X(customerMetricTotal)            \
    X(customerRecentQuotes)           \
    X(customerNoQuotes)               \
    X(customerDeleteTitle)            \
    X(customerDeleteMessage)

// Products
#define DORVANE_PRODUCTS_MESSAGES(X) \
    X(productsTitle)                 \
    X(productsSubtitle)              \
    X(productsAdd)                   \
    X(productsSearchHint)            \
    X(productsAllCategories)         \
    X(productsCatalogue)             \
    X(productsCount)                 \
    X(productsEmptyTitle)            \
    X(productsEmptyMessage)          \
    X(productEditTitle)              \
    X(productDialogSubtitle)         \
    X(productSectionInfo)            \
    X(productNameHint)               \
    X(productCategory)               \
    X(productCategoryHint)           \
    X(productDescription)            \
    X(productSectionPricing)         \
    X(productUnit)                   \
    X(productUnitPrice)              \
    X(productTax)                    \
    X(productQuoteDetails)           \
    X(productTaxRate)

// Price reminders
#define DORVANE_PRICE_REMINDERS_MESSAGES(X) \
    X(priceRemindersTitle)                  \
    X(priceRemindersSubtitle)               \
    X(priceReminderAdd)                     \
    X(priceReminderFilterPending)           \
    X(priceReminderFilterCompleted)         \
    X(priceReminderFilterAll)               \
    X(priceReminderTilePending)             \
    X(priceReminderTileCompleted)           \
    X(priceReminderTileUrgent)              \
    X(priceReminderEmptyCompleted)          \
    X(priceReminderEmptyPending)            \
    X(priceReminderEmptyMessage)            \
    X(priceReminderMenuEdit)                \
    X(priceReminderMenuDelete)              \
    X(priceReminderDeleteTitle)             \
    X(priceReminderDeleteMessage)           \
    X(priceReminderCancel)                  \
    X(priceReminderError)                   \
    X(priceReminderRetry)                   \
    X(priceReminderEditorEditTitle)         \
    X(priceReminderEditorIntro)             \
    X(priceReminderJobTitle)                \
    X(priceReminderJobTitleHint)            \
    X(priceReminderRequired)                \
    X(priceReminderSelectCustomer)          \
    X(priceReminderOptional)                \
    X(priceReminderCustomerName)            \
    X(priceReminderNotes)                   \
    X(priceReminderNotesHint)               \
    X(priceReminderDueDate)                 \
    X(priceReminderPriority)                \
    X(priceReminderSave)                    \
    X(priceReminderPickDate)                \
    X(priceReminderPriorityNormal)          \
    X(priceReminderPriorityHigh)            \
    X(priceReminderPriorityUrgent)          \
    X(priceReminderDueOverdue)              \
    X(priceReminderDueToday)                \
    X(priceReminderDueTomorrow)

// Dashboard
#define DORVANE_DASHBOARD_MESSAGES(X)     \
    X(dashboardError)                     \
    X(dashboardRetry)                     \
    X(dashboardGreetingMorning)           \
    X(dashboardGreetingAfternoon)         \
    X(dashboardGreetingEvening)           \
    X(dashboardGreetingNight)             \
    X(dashboardOrganizationSummary)       \
    X(dashboardStatusFirstQuote)          \
    X(dashboardStatusPending)             \
    X(dashboardStatusNonePending)         \
    X(dashboardNotifications)             \
    X(dashboardHeroTitle)                 \
    X(dashboardTrend)                     \
    X(dashboardQuotesThisMonth)           \
    X(dashboardAccepted)                  \
    X(dashboardPending)                   \
    X(dashboardAcceptanceRate)            \
    X(dashboardQuickActions)              \
    X(dashboardNewQuote)                  \
    X(dashboardNewQuoteDescription)       \
    X(dashboardNewServiceForm)            \
    X(dashboardNewServiceFormDescription) \
    X(dashboardAddCustomer)               \
    X(dashboardAddCustomerDescription)    \
    X(dashboardAddProduct)                \
    X(dashboardAddProductDescription)     \
    X(dashboardQuotes)                    \
    X(dashboardQuotesDescription)         \
    X(dashboardServiceForms)              \
    X(dashboardServiceFormsCount)         \
    X(dashboardCreateServiceForm)         \
    X(dashboardServiceFormsViewAll)       \
    X(dashboardPerformanceTitle)          \
    X(dashboardPerformanceSubtitle)       \
    X(dashboardRange7Days)                \
    X(dashboardRange30Days)               \
    X(dashboardRange6Months)              \
    X(dashboardLegendVolume)              \
    X(dashboardLegendAccepted)            \
    X(dashboardInsights)                  \
    X(dashboardInsightAcceptance)         \
    X(dashboardInsightExpiry)             \
    X(dashboardRecentQuotes)              \
    X(dashboardViewAll)                   \
    X(dashboardNoQuotesTitle)             \
    X(dashboardNoQuotesMessage)           \
    X(dashboardExpirations)               \
    X(dashboardDaysLeft)                  \
    X(dashboardRemindersTitle)            \
    X(dashboardRemindersSubtitle)         \
    X(dashboardRemindersAdd)              \
    X(dashboardRemindersNone)             \
    X(dashboardRemindersOpen)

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

// Web service: a call that got no usable reply, said on the screen that made it
#define DORVANE_WEB_MESSAGES(X) \
    X(webUnreachable)           \
    X(webTimedOut)              \
    X(webBroken)                \
    X(webUnreadableReply)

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
    DORVANE_CONSOLE_MESSAGES(X)         \
    DORVANE_WEB_MESSAGES(X)
