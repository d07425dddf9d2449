#include "app/features/admin/application/admin_providers.h"

#include "app/core/services/provider_streams.h"
#include "app/core/services/providers.h"
#include "app/features/admin/data/admin_repository.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::Stream;
using platform::StreamProvider;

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

}  // namespace dorvane::app
