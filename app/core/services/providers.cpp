/*
 * Wires the services together as providers that follow what they watch. The cloud clients feed the
 * repositories, the auth repository's stream gives the sign-in state, and the signed-in user
 * selects which organisation stream runs; the user id and the display identity are derived from
 * these. Signing out therefore passes down the chain without an explicit reset. The two app lock
 * providers stand apart from this chain.
 */
#include "app/core/services/providers.h"

#include "app/core/data/auth_repository.h"
#include "app/core/data/organization_repository.h"
#include "app/core/security/app_lock_service.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/provider_streams.h"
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

std::optional<cloud::User> watchedUser(const Ref& ref) {
    // The outer optional says whether the stream has given a state at all, the inner one whether
    // someone is signed in. Both kinds of empty collapse to nullopt, so loading and signed out
    // look alike to callers.
    const std::optional<std::optional<cloud::User>> state = ref.watch(authStateProvider).value();
    return state ? *state : std::nullopt;
}

std::optional<Organization> watchedOrganization(const Ref& ref) {
    const std::optional<std::optional<Organization>> state =
        ref.watch(organizationProvider).value();
    return state ? *state : std::nullopt;
}

// While this is true, analyticsServiceProvider builds the Firebase service; false would select the
// silent one.
const Provider<bool> cloudAppAvailableProvider(QStringLiteral("cloudAppAvailableProvider"),
                                               [](Ref) { return true; });

// The pointer refers to the client's shared instance, so whoever reads it must not delete it.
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

const Provider<std::shared_ptr<AnalyticsService>> analyticsServiceProvider(
    QStringLiteral("analyticsServiceProvider"), [](Ref ref) -> std::shared_ptr<AnalyticsService> {
        // Tested first, so that without a cloud app no analytics client is constructed at all.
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
        // Watched before the early return, so the dependency is registered on every run, also
        // while nobody is signed in.
        const std::shared_ptr<OrganizationRepository> repository =
            ref.watch(organizationRepositoryProvider);
        if (!user)
            return oneValueAtOnce(std::optional<Organization>());
        // The stream belongs to one uid; when another user signs in, this body has to run again to
        // open theirs.
        return repository->watchForUser(user->uid);
    });

const Provider<std::optional<UserIdentity>> currentUserIdentityProvider(
    QStringLiteral("currentUserIdentityProvider"), [](Ref ref) -> std::optional<UserIdentity> {
        const std::optional<cloud::User> user = watchedUser(ref);
        const std::optional<Organization> organization = watchedOrganization(ref);
        if (!user)
            return std::nullopt;
        UserIdentity identity;
        // Trimming comes before the emptiness test, so a contact name of only spaces falls back to
        // the account's display name, as does a missing organisation.
        const QString contactName = organization ? organization->contactName.trimmed() : QString();
        identity.name = contactName.isEmpty() ? user->displayName : contactName;
        // An empty address is not assigned, so the field keeps its initial value instead of
        // holding an empty text.
        if (!user->email.isEmpty())
            identity.email = user->email;
        return identity;
    });

const Provider<std::shared_ptr<AppLockService>> appLockServiceProvider(
    QStringLiteral("appLockServiceProvider"), [](Ref) {
        // The device's authentication through the running engine's messenger.
        return std::make_shared<AppLockService>(platform::LocalAuthentication());
    });

// The service comes from its own provider, so the notifier shares it with that provider's other
// readers instead of making one.
const platform::NotifierProvider<AppLockNotifier, AppLockState> appLockProvider(
    QStringLiteral("appLockProvider"),
    [](Ref ref) { return std::make_unique<AppLockNotifier>(ref.watch(appLockServiceProvider)); });

}  // namespace dorvane::app
