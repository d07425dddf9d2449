#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/features/admin/domain/admin_records.h"
#include "platform/async/stream.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// The console's reader of the document database, across all organisations.
// It never writes. Each stream gives one complete list (or record) per
// snapshot, in query order; a document that cannot be read turns that
// snapshot into an error of the stream, which stays subscribed.
class AdminRepository {
public:
    explicit AdminRepository(cloud::FirebaseFirestore& db);

    // The newest 500 organisations by creation.
    platform::Stream<QList<AdminOrganization>> watchOrganizations() const;
    // The first 1000 user documents in the database's own order.
    platform::Stream<QList<AdminUserProfile>> watchUsers() const;
    // The newest 1000 quotes by creation, soft-deleted ones included.
    platform::Stream<QList<AdminQuoteSummary>> watchQuotes() const;
    // The newest 1000 service forms by creation, without the soft-deleted
    // ones (so a page may hold fewer).
    platform::Stream<QList<AdminServiceFormSummary>> watchServiceForms() const;
    // The newest 250 stored platform events.
    platform::Stream<QList<AdminAuditLog>> watchAuditLogs() const;
    // The access record of the operator `uid`; none while it does not exist.
    platform::Stream<std::optional<PlatformAdminAccess>> watchAccess(QString uid) const;

private:
    cloud::FirebaseFirestore* m_db;
};

}  // namespace dorvane::app
