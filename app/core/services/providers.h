#pragma once

// The system's providers: how screens reach the cloud clients, the
// repositories and services, the signed-in user, the active organisation
// and its live lists, and the approvals check. Screens read services and
// repositories and call them; they watch lists and state. Every list is
// empty while no organisation is active.

#include <qcorotask.h>
#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/security/app_lock_notifier.h"
#include "app/core/security/app_lock_state.h"
#include "app/core/services/user_identity.h"
#include "app/features/admin/domain/admin_records.h"
#include "app/features/company/domain/organization.h"
#include "app/features/customers/domain/customer.h"
#include "app/features/price_reminders/domain/price_reminder.h"
#include "app/features/products/domain/product.h"
#include "app/features/quotes/domain/quote.h"
#include "app/features/quotes/domain/quote_approval.h"
#include "app/features/service_forms/domain/service_form.h"
#include "platform/auth/firebase_auth.h"
#include "platform/state/future_provider.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::cloud {
class FirebaseFirestore;
class FirebaseStorage;
}  // namespace dorvane::cloud

namespace dorvane::app {

class AdminRepository;
class AnalyticsService;
class AppLockService;
class AuthRepository;
class CompanyAssetRepository;
class CustomerRepository;
class OrganizationRepository;
class PriceReminderRepository;
class ProductRepository;
class QuoteDeliveryService;
class QuoteRepository;
class ServiceFormRepository;
class VoiceQuoteService;

// Whether the cloud app is set up. The root container is made only once it
// is (start-up shows its error screen otherwise), so this is true there;
// containers made without one override it.
extern const platform::Provider<bool> cloudAppAvailableProvider;

// The platform's shared cloud clients.
extern const platform::Provider<cloud::FirebaseFirestore*> firestoreProvider;
extern const platform::Provider<cloud::FirebaseAuth*> firebaseAuthProvider;
extern const platform::Provider<cloud::FirebaseStorage*> firebaseStorageProvider;

// Repositories and services, made once over those clients.
extern const platform::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;
extern const platform::Provider<std::shared_ptr<OrganizationRepository>>
    organizationRepositoryProvider;
extern const platform::Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider;
extern const platform::Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider;
extern const platform::Provider<std::shared_ptr<ProductRepository>> productRepositoryProvider;
extern const platform::Provider<std::shared_ptr<ServiceFormRepository>>
    serviceFormRepositoryProvider;
extern const platform::Provider<std::shared_ptr<PriceReminderRepository>>
    priceReminderRepositoryProvider;
extern const platform::Provider<std::shared_ptr<CompanyAssetRepository>>
    companyAssetRepositoryProvider;
extern const platform::Provider<std::shared_ptr<QuoteDeliveryService>> quoteDeliveryServiceProvider;
extern const platform::Provider<std::shared_ptr<VoiceQuoteService>> voiceQuoteServiceProvider;
extern const platform::Provider<std::shared_ptr<AnalyticsService>> analyticsServiceProvider;

// Records approvals as read at the web service; its failure reaches the caller.
using MarkQuoteApprovalsRead = std::function<QCoro::Task<void>(QList<QuoteApproval>)>;
extern const platform::Provider<MarkQuoteApprovalsRead> markQuoteApprovalsReadProvider;

// The signed-in user (or none), reported again on every profile or token
// change.
extern const platform::StreamProvider<std::optional<cloud::User>> authStateProvider;
// The signed-in user's id; none while signed out or while the sign-in state
// is loading.
extern const platform::Provider<std::optional<QString>> currentUserIdProvider;
// The active organisation, or none (no user, no active membership).
extern const platform::StreamProvider<std::optional<Organization>> organizationProvider;
// None while signed out.
extern const platform::Provider<std::optional<UserIdentity>> currentUserIdentityProvider;

// The live lists of the active organisation; [] without one.
extern const platform::StreamProvider<QList<Quote>> quotesProvider;
extern const platform::StreamProvider<QList<Customer>> customersProvider;
extern const platform::StreamProvider<QList<Product>> productsProvider;
extern const platform::StreamProvider<QList<ServiceForm>> serviceFormsProvider;
extern const platform::StreamProvider<QList<PriceReminder>> priceRemindersProvider;

// The approvals that customers gave, from the web service; while something
// watches it, checked again every 60 s. Quotes among the newest 50 that an
// approval names are set to accepted. Never fails: [] without a cloud app,
// without a user, and on any failure.
extern const platform::FutureProvider<QList<QuoteApproval>> quoteApprovalsProvider;

// The console's reader and its live lists. The lists do not depend on the
// signed-in user: they subscribe when first read (the console reads them
// only once its access test passed) and keep their subscriptions.
extern const platform::Provider<std::shared_ptr<AdminRepository>> adminRepositoryProvider;
extern const platform::StreamProvider<QList<AdminOrganization>> adminOrganizationsProvider;
extern const platform::StreamProvider<QList<AdminUserProfile>> adminUsersProvider;
extern const platform::StreamProvider<QList<AdminQuoteSummary>> adminQuotesProvider;
extern const platform::StreamProvider<QList<AdminServiceFormSummary>> adminServiceFormsProvider;
extern const platform::StreamProvider<QList<AdminAuditLog>> adminAuditLogsProvider;
// The signed-in user's console access record; none while signed out or
// when the user has none.
extern const platform::StreamProvider<std::optional<PlatformAdminAccess>>
    platformAdminAccessProvider;

// The app lock: its service over the device's authentication, made once,
// and the lock's state with the notifier that changes it. The notifier is
// made at the first read and starts reading the stored settings then.
extern const platform::Provider<std::shared_ptr<AppLockService>> appLockServiceProvider;
extern const platform::NotifierProvider<AppLockNotifier, AppLockState> appLockProvider;

// Whether the sign-in screen shows the Apple button, and whether Apple
// sign-in may be started from it (exactly when it is shown).
extern const platform::Provider<bool> appleSignInVisibleProvider;
extern const platform::Provider<bool> appleSignInAvailableProvider;

// Starts a one-shot timer: `onFire` runs once after `delay` unless the
// returned function, which cancels it, ran first. The approvals check's
// 60 s timer; tests put their own in place.
using OneShotTimer = std::function<std::function<void()>(std::chrono::milliseconds delay,
                                                         std::function<void()> onFire)>;
extern const platform::Provider<OneShotTimer> quoteApprovalsTimerProvider;
inline constexpr std::chrono::seconds kQuoteApprovalsInterval{60};

}  // namespace dorvane::app
