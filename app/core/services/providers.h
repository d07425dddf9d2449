#pragma once

// The providers every part of the system shares: how screens reach the
// cloud clients, the signed-in user and the active organisation, analytics
// and the app lock. Each feature declares its own repositories, services
// and live lists beside its code (features/<f>/application/<f>_providers.h),
// on top of these. Screens read services and repositories and call them;
// they watch lists and state.

#include <QString>
#include <memory>
#include <optional>

#include "app/core/domain/organization.h"
#include "app/core/security/app_lock_notifier.h"
#include "app/core/security/app_lock_state.h"
#include "app/core/services/user_identity.h"
#include "platform/auth/firebase_auth.h"
#include "platform/state/notifier_provider.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::cloud {
class FirebaseFirestore;
class FirebaseStorage;
}  // namespace dorvane::cloud

namespace dorvane::app {

class AnalyticsService;
class AppLockService;
class AuthRepository;
class OrganizationRepository;

// Whether the cloud app is set up. The root container is made only once it
// is (start-up shows its error screen otherwise), so this is true there;
// containers made without one override it.
extern const platform::Provider<bool> cloudAppAvailableProvider;

// The platform's shared cloud clients.
extern const platform::Provider<cloud::FirebaseFirestore*> firestoreProvider;
extern const platform::Provider<cloud::FirebaseAuth*> firebaseAuthProvider;
extern const platform::Provider<cloud::FirebaseStorage*> firebaseStorageProvider;

// Sign-in and the organisations, made once over those clients.
extern const platform::Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider;
extern const platform::Provider<std::shared_ptr<OrganizationRepository>>
    organizationRepositoryProvider;
extern const platform::Provider<std::shared_ptr<AnalyticsService>> analyticsServiceProvider;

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

// The app lock: its service over the device's authentication, made once,
// and the lock's state with the notifier that changes it. The notifier is
// made at the first read and starts reading the stored settings then.
extern const platform::Provider<std::shared_ptr<AppLockService>> appLockServiceProvider;
extern const platform::NotifierProvider<AppLockNotifier, AppLockState> appLockProvider;

}  // namespace dorvane::app
