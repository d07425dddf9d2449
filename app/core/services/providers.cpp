#include "app/core/services/providers.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "app/core/security/app_lock_service.h"
#include "app/core/services/analytics_service.h"
#include "app/core/web/web_service.h"
#include "app/features/admin/data/admin_repository.h"
#include "app/features/auth/data/auth_repository.h"
#include "app/features/company/data/company_asset_repository.h"
#include "app/features/company/data/organization_repository.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "app/features/products/data/product_repository.h"
#include "app/features/quotes/data/quote_delivery_service.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/data/voice_quote_service.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "platform/analytics/firebase_analytics.h"
#include "platform/channels/channel_client.h"
#include "platform/firestore/firestore.h"
#include "platform/local_auth/local_authentication.h"
#include "platform/storage/firebase_storage.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::Stream;
using platform::StreamProvider;

namespace {

// One value, delivered during the subscription itself: a provider with
// nothing to query is current in the same pass that made it so, and opens
// no query.
template <typename T>
Stream<T> oneValueAtOnce(T value) {
    return Stream<T>([value](platform::StreamSink<T> sink) -> typename Stream<T>::Teardown {
        sink.add(value);
        sink.close();
        return {};
    });
}

// The signed-in user, when the sign-in state has one. Raises the sign-in
// stream's error when it failed before giving any state.
std::optional<cloud::User> watchedUser(const Ref& ref) {
    const std::optional<std::optional<cloud::User>> state = ref.watch(authStateProvider).value();
    return state ? *state : std::nullopt;
}

// The active organisation, when there is one; the organisation stream's
// error when it failed before giving any.
std::optional<Organization> watchedOrganization(const Ref& ref) {
    const std::optional<std::optional<Organization>> state =
        ref.watch(organizationProvider).value();
    return state ? *state : std::nullopt;
}

// A live list of the active organisation from `watch`, or [] at once when
// none is active (also while the organisation is loading).
template <typename T, typename Repository, typename Watch>
Stream<QList<T>> organizationList(const Ref& ref,
                                  const Provider<std::shared_ptr<Repository>>& repository,
                                  Watch watch) {
    const std::optional<Organization> organization = watchedOrganization(ref);
    const std::shared_ptr<Repository> repo = ref.watch(repository);
    if (!organization)
        return oneValueAtOnce(QList<T>());
    return watch(*repo, organization->id);
}

std::function<void()> startQtTimer(std::chrono::milliseconds delay, std::function<void()> onFire) {
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, onFire = std::move(onFire)] {
        timer->deleteLater();
        onFire();
    });
    timer->start(delay);
    QPointer<QTimer> guard(timer);
    return [guard] {
        if (guard)
            guard->deleteLater();
    };
}

QCoro::Task<QList<QuoteApproval>> checkQuoteApprovals(Ref ref) {
    if (!ref.watch(cloudAppAvailableProvider))
        co_return QList<QuoteApproval>();
    const std::optional<QString> userId = ref.watch(currentUserIdProvider);
    if (!userId)
        co_return QList<QuoteApproval>();
    const std::shared_ptr<QuoteDeliveryService> service = ref.watch(quoteDeliveryServiceProvider);

    // Set before the web call, so that a failed run is followed by another
    // one 60 s after it began; a discarded run's timer goes with it.
    const OneShotTimer startTimer = ref.read(quoteApprovalsTimerProvider);
    const std::function<void()> cancelTimer =
        startTimer(kQuoteApprovalsInterval, [ref] { ref.invalidateSelf(); });
    ref.onDispose(cancelTimer);

    QString failure;
    try {
        QList<QuoteApproval> approvals = co_await service->approvals();
        // Read once, without a dependency: a new list must not start a new run.
        const QList<Quote> quotes = ref.read(quotesProvider).valueOrNull().value_or(QList<Quote>());
        const std::shared_ptr<QuoteRepository> repository = ref.read(quoteRepositoryProvider);
        for (const QuoteApproval& approval : approvals) {
            const auto quote = std::find_if(quotes.cbegin(), quotes.cend(), [&](const Quote& q) {
                return q.id == approval.quoteId;
            });
            if (quote == quotes.cend() || quote->status == QuoteStatus::accepted)
                continue;
            const Quote approved = *quote;
            co_await repository->updateStatus(approved, QuoteStatus::accepted, *userId);
        }
        co_return approvals;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    qDebug().noquote() << QStringLiteral("Quote approvals check skipped: ") + failure;
    co_return QList<QuoteApproval>();
}

}  // namespace

const Provider<bool> cloudAppAvailableProvider(QStringLiteral("cloudAppAvailableProvider"),
                                               [](Ref) { return true; });

const Provider<cloud::FirebaseFirestore*> firestoreProvider(
    QStringLiteral("firestoreProvider"), [](Ref) { return &cloud::FirebaseFirestore::instance(); });

const Provider<cloud::FirebaseAuth*> firebaseAuthProvider(
    QStringLiteral("firebaseAuthProvider"), [](Ref) { return &cloud::FirebaseAuth::instance(); });

const Provider<cloud::FirebaseStorage*> firebaseStorageProvider(
    QStringLiteral("firebaseStorageProvider"),
    [](Ref) { return &cloud::FirebaseStorage::instance(); });

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider(
    QStringLiteral("authRepositoryProvider"),
    // With the build's web service for the browser hand-off and account deletion.
    [](Ref ref) { return std::make_shared<AuthRepository>(*ref.watch(firebaseAuthProvider)); });

const Provider<std::shared_ptr<OrganizationRepository>> organizationRepositoryProvider(
    QStringLiteral("organizationRepositoryProvider"), [](Ref ref) {
        return std::make_shared<OrganizationRepository>(*ref.watch(firestoreProvider));
    });

const Provider<std::shared_ptr<QuoteRepository>> quoteRepositoryProvider(
    QStringLiteral("quoteRepositoryProvider"),
    [](Ref ref) { return std::make_shared<QuoteRepository>(*ref.watch(firestoreProvider)); });

const Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider(
    QStringLiteral("customerRepositoryProvider"),
    [](Ref ref) { return std::make_shared<CustomerRepository>(*ref.watch(firestoreProvider)); });

const Provider<std::shared_ptr<ProductRepository>> productRepositoryProvider(
    QStringLiteral("productRepositoryProvider"),
    [](Ref ref) { return std::make_shared<ProductRepository>(*ref.watch(firestoreProvider)); });

const Provider<std::shared_ptr<ServiceFormRepository>> serviceFormRepositoryProvider(
    QStringLiteral("serviceFormRepositoryProvider"),
    [](Ref ref) { return std::make_shared<ServiceFormRepository>(*ref.watch(firestoreProvider)); });

const Provider<std::shared_ptr<PriceReminderRepository>> priceReminderRepositoryProvider(
    QStringLiteral("priceReminderRepositoryProvider"),
    [](Ref ref) -> std::shared_ptr<PriceReminderRepository> {
        return std::make_shared<FirestorePriceReminderRepository>(*ref.watch(firestoreProvider));
    });

const Provider<std::shared_ptr<CompanyAssetRepository>> companyAssetRepositoryProvider(
    QStringLiteral("companyAssetRepositoryProvider"), [](Ref ref) {
        return std::make_shared<CompanyAssetRepository>(*ref.watch(firebaseStorageProvider));
    });

const Provider<std::shared_ptr<QuoteDeliveryService>> quoteDeliveryServiceProvider(
    QStringLiteral("quoteDeliveryServiceProvider"), [](Ref ref) {
        return std::make_shared<QuoteDeliveryService>(WebService(ref.watch(firebaseAuthProvider)));
    });

const Provider<std::shared_ptr<VoiceQuoteService>> voiceQuoteServiceProvider(
    QStringLiteral("voiceQuoteServiceProvider"), [](Ref ref) {
        return std::make_shared<VoiceQuoteService>(WebService(ref.watch(firebaseAuthProvider)));
    });

const Provider<MarkQuoteApprovalsRead> markQuoteApprovalsReadProvider(
    QStringLiteral("markQuoteApprovalsReadProvider"), [](Ref ref) -> MarkQuoteApprovalsRead {
        const std::shared_ptr<QuoteDeliveryService> service =
            ref.watch(quoteDeliveryServiceProvider);
        return [service](QList<QuoteApproval> approvals) {
            return service->markApprovalsRead(std::move(approvals));
        };
    });

const Provider<std::shared_ptr<AnalyticsService>> analyticsServiceProvider(
    QStringLiteral("analyticsServiceProvider"), [](Ref ref) -> std::shared_ptr<AnalyticsService> {
        if (!ref.watch(cloudAppAvailableProvider))
            return NoopAnalyticsService::instance();
        return std::make_shared<FirebaseAnalyticsService>(
            cloud::FirebaseAnalytics(platform::defaultMessenger()));
    });

const StreamProvider<std::optional<cloud::User>> authStateProvider(
    QStringLiteral("authStateProvider"),
    [](Ref ref) { return ref.watch(authRepositoryProvider)->authStateChanges(); });

const Provider<std::optional<QString>> currentUserIdProvider(
    QStringLiteral("currentUserIdProvider"), [](Ref ref) -> std::optional<QString> {
        const std::optional<cloud::User> user = watchedUser(ref);
        if (!user)
            return std::nullopt;
        return user->uid;
    });

const StreamProvider<std::optional<Organization>> organizationProvider(
    QStringLiteral("organizationProvider"), [](Ref ref) -> Stream<std::optional<Organization>> {
        const std::optional<cloud::User> user = watchedUser(ref);
        const std::shared_ptr<OrganizationRepository> repository =
            ref.watch(organizationRepositoryProvider);
        if (!user)
            return oneValueAtOnce(std::optional<Organization>());
        return repository->watchForUser(user->uid);
    });

const Provider<std::optional<UserIdentity>> currentUserIdentityProvider(
    QStringLiteral("currentUserIdentityProvider"), [](Ref ref) -> std::optional<UserIdentity> {
        const std::optional<cloud::User> user = watchedUser(ref);
        const std::optional<Organization> organization = watchedOrganization(ref);
        if (!user)
            return std::nullopt;
        UserIdentity identity;
        const QString contactName = organization ? organization->contactName.trimmed() : QString();
        identity.name = contactName.isEmpty() ? user->displayName : contactName;
        if (!user->email.isEmpty())
            identity.email = user->email;
        return identity;
    });

const StreamProvider<QList<Quote>> quotesProvider(QStringLiteral("quotesProvider"), [](Ref ref) {
    return organizationList<Quote>(
        ref, quoteRepositoryProvider,
        [](const QuoteRepository& repo, const QString& id) { return repo.watchRecent(id); });
});

const StreamProvider<QList<Customer>> customersProvider(
    QStringLiteral("customersProvider"), [](Ref ref) {
        return organizationList<Customer>(
            ref, customerRepositoryProvider,
            [](const CustomerRepository& repo, const QString& id) { return repo.watchAll(id); });
    });

const StreamProvider<QList<Product>> productsProvider(
    QStringLiteral("productsProvider"), [](Ref ref) {
        return organizationList<Product>(
            ref, productRepositoryProvider,
            [](const ProductRepository& repo, const QString& id) { return repo.watchAll(id); });
    });

const StreamProvider<QList<ServiceForm>> serviceFormsProvider(
    QStringLiteral("serviceFormsProvider"), [](Ref ref) {
        if (!ref.watch(cloudAppAvailableProvider))
            return oneValueAtOnce(QList<ServiceForm>());
        return organizationList<ServiceForm>(
            ref, serviceFormRepositoryProvider,
            [](const ServiceFormRepository& repo, const QString& id) {
                return repo.watchRecent(id);
            });
    });

const StreamProvider<QList<PriceReminder>> priceRemindersProvider(
    QStringLiteral("priceRemindersProvider"), [](Ref ref) {
        return organizationList<PriceReminder>(ref, priceReminderRepositoryProvider,
                                               [](const PriceReminderRepository& repo,
                                                  const QString& id) { return repo.watchAll(id); });
    });

const Provider<std::shared_ptr<AdminRepository>> adminRepositoryProvider(
    QStringLiteral("adminRepositoryProvider"),
    [](Ref ref) { return std::make_shared<AdminRepository>(*ref.watch(firestoreProvider)); });

const StreamProvider<QList<AdminOrganization>> adminOrganizationsProvider(
    QStringLiteral("adminOrganizationsProvider"),
    [](Ref ref) { return ref.watch(adminRepositoryProvider)->watchOrganizations(); });

const StreamProvider<QList<AdminUserProfile>> adminUsersProvider(
    QStringLiteral("adminUsersProvider"),
    [](Ref ref) { return ref.watch(adminRepositoryProvider)->watchUsers(); });

const StreamProvider<QList<AdminQuoteSummary>> adminQuotesProvider(
    QStringLiteral("adminQuotesProvider"),
    [](Ref ref) { return ref.watch(adminRepositoryProvider)->watchQuotes(); });

const StreamProvider<QList<AdminServiceFormSummary>> adminServiceFormsProvider(
    QStringLiteral("adminServiceFormsProvider"),
    [](Ref ref) { return ref.watch(adminRepositoryProvider)->watchServiceForms(); });

const StreamProvider<QList<AdminAuditLog>> adminAuditLogsProvider(
    QStringLiteral("adminAuditLogsProvider"),
    [](Ref ref) { return ref.watch(adminRepositoryProvider)->watchAuditLogs(); });

const StreamProvider<std::optional<PlatformAdminAccess>> platformAdminAccessProvider(
    QStringLiteral("platformAdminAccessProvider"),
    [](Ref ref) -> Stream<std::optional<PlatformAdminAccess>> {
        const std::optional<QString> userId = ref.watch(currentUserIdProvider);
        const std::shared_ptr<AdminRepository> repository = ref.watch(adminRepositoryProvider);
        if (!userId)
            return oneValueAtOnce(std::optional<PlatformAdminAccess>());
        return repository->watchAccess(*userId);
    });

const Provider<std::shared_ptr<AppLockService>> appLockServiceProvider(
    QStringLiteral("appLockServiceProvider"), [](Ref) {
        // The device's authentication through the running engine's messenger.
        return std::make_shared<AppLockService>(platform::LocalAuthentication());
    });

const platform::NotifierProvider<AppLockNotifier, AppLockState> appLockProvider(
    QStringLiteral("appLockProvider"),
    [](Ref ref) { return std::make_unique<AppLockNotifier>(ref.watch(appLockServiceProvider)); });

const Provider<bool> appleSignInVisibleProvider(QStringLiteral("appleSignInVisibleProvider"),
                                                [](Ref) { return true; });

const Provider<bool> appleSignInAvailableProvider(QStringLiteral("appleSignInAvailableProvider"),
                                                  [](Ref ref) {
                                                      return ref.watch(appleSignInVisibleProvider);
                                                  });

const Provider<OneShotTimer> quoteApprovalsTimerProvider(
    QStringLiteral("quoteApprovalsTimerProvider"),
    [](Ref) -> OneShotTimer { return startQtTimer; });

const platform::FutureProvider<QList<QuoteApproval>> quoteApprovalsProvider(
    QStringLiteral("quoteApprovalsProvider"),
    [](Ref ref) { return checkQuoteApprovals(std::move(ref)); });

}  // namespace dorvane::app
