#pragma once

// The console's reader and its live lists. The lists do not depend on the
// signed-in user: they subscribe when first read (the console reads them
// only once its access test passed) and keep their subscriptions.

#include <QList>
#include <memory>
#include <optional>

#include "app/features/admin/domain/admin_records.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::app {

class AdminRepository;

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

}  // namespace dorvane::app
