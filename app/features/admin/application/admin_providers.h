#pragma once

// The console's reader and its live lists. The lists follow the console's
// access: they subscribe while a signed-in, verified account's access record
// opens the console (it reads them only then), and end their subscriptions,
// holding an empty list, as soon as the operator signs out or loses access.

#include <QList>
#include <memory>
#include <optional>

#include "app/features/admin/domain/admin_records.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::app {

class AdminRepository;

extern const platform::Provider<std::shared_ptr<AdminRepository>> adminRepositoryProvider;
// Whether the console is open to the signed-in account now: verified, with
// an access record that opens it (as read, not while it is being read again).
extern const platform::Provider<bool> adminConsoleOpenProvider;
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
