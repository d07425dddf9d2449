/*
 * Wires the admin console's live data to the signed-in account. The user id selects an access
 * record, that record and the verified e-mail decide whether the console is open, and the open
 * flag decides whether each list queries the database. Because every step watches the one before
 * it, a sign-out or a withdrawn record passes down the chain and replaces the live lists with
 * empty ones.
 */
#include "app/features/admin/application/admin_providers.h"

#include "app/core/services/provider_streams.h"
#include "app/core/services/providers.h"
#include "app/features/admin/data/admin_repository.h"
#include "platform/firestore/firestore.h"
#include "platform/state/async_value.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::Stream;
using platform::StreamProvider;

const Provider<std::shared_ptr<AdminRepository>> adminRepositoryProvider(
    QStringLiteral("adminRepositoryProvider"),
    [](Ref ref) { return std::make_shared<AdminRepository>(*ref.watch(firestoreProvider)); });

namespace {

// A console list from `watch` while the console is open; an empty one,
// with no query open, otherwise.
template <typename T>
Stream<QList<T>> consoleList(const Ref& ref, Stream<QList<T>> (AdminRepository::*watch)() const) {
    // Watched ahead of the gate, so the list depends on the repository whether the console is open
    // or closed.
    const std::shared_ptr<AdminRepository> repository = ref.watch(adminRepositoryProvider);
    if (!ref.watch(adminConsoleOpenProvider))
        return oneValueAtOnce(QList<T>());
    return ((*repository).*watch)();
}

}  // namespace

const Provider<bool> adminConsoleOpenProvider(
    QStringLiteral("adminConsoleOpenProvider"), [](Ref ref) {
        // Two levels of absence: the outer is empty while the sign-in state has no value yet, the
        // inner when nobody is signed in. Both keep the console closed.
        const std::optional<std::optional<cloud::User>> user =
            ref.watch(authStateProvider).valueOrNull();
        const platform::AsyncValue<std::optional<PlatformAdminAccess>> access =
            ref.watch(platformAdminAccessProvider);
        // Testing the status, not just the presence of a value, keeps the console closed while the
        // record loads or after its stream fails.
        if (!user || !*user || !(*user)->emailVerified ||
            access.status() !=
                platform::AsyncValue<std::optional<PlatformAdminAccess>>::Status::Data) {
            return false;
        }
        // The outer dereference relies on the Data status checked above; the record itself may
        // still be empty for an account that has none.
        const std::optional<PlatformAdminAccess> record = *access.valueOrNull();
        return record && record->canOpenConsole();
    });

const StreamProvider<QList<AdminOrganization>> adminOrganizationsProvider(
    QStringLiteral("adminOrganizationsProvider"),
    [](Ref ref) { return consoleList(ref, &AdminRepository::watchOrganizations); });

const StreamProvider<QList<AdminUserProfile>> adminUsersProvider(
    QStringLiteral("adminUsersProvider"),
    [](Ref ref) { return consoleList(ref, &AdminRepository::watchUsers); });

const StreamProvider<QList<AdminQuoteSummary>> adminQuotesProvider(
    QStringLiteral("adminQuotesProvider"),
    [](Ref ref) { return consoleList(ref, &AdminRepository::watchQuotes); });

const StreamProvider<QList<AdminServiceFormSummary>> adminServiceFormsProvider(
    QStringLiteral("adminServiceFormsProvider"),
    [](Ref ref) { return consoleList(ref, &AdminRepository::watchServiceForms); });

const StreamProvider<QList<AdminAuditLog>> adminAuditLogsProvider(
    QStringLiteral("adminAuditLogsProvider"),
    [](Ref ref) { return consoleList(ref, &AdminRepository::watchAuditLogs); });

// This stream must not go through consoleList: the open flag is computed from it, so gating it by
// that flag would make the two wait on each other.
const StreamProvider<std::optional<PlatformAdminAccess>> platformAdminAccessProvider(
    QStringLiteral("platformAdminAccessProvider"),
    [](Ref ref) -> Stream<std::optional<PlatformAdminAccess>> {
        const std::optional<QString> userId = ref.watch(currentUserIdProvider);
        const std::shared_ptr<AdminRepository> repository = ref.watch(adminRepositoryProvider);
        if (!userId)
            return oneValueAtOnce(std::optional<PlatformAdminAccess>());
        return repository->watchAccess(*userId);
    });

}  // namespace dorvane::app
