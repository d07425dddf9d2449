/*
 * Opens live queries over whole collections and converts each snapshot into typed records. Most
 * lists share one newest-first query with a size cap, which bounds how much an open console reads.
 * Lists that need no special treatment go through liveRecords, while service forms and audit logs
 * map their snapshots here.
 */
#include "app/features/admin/data/admin_repository.h"

#include "app/core/data/live_records.h"
#include "app/core/data/stored_value.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {

// The console's collections are read newest first; the ordering is part of
// the query, so a document without "createdAt" is not returned.
cloud::Query newest(const cloud::FirebaseFirestore& db, const char* collection, int limit) {
    return db.collection(QLatin1String(collection))
        .orderBy(QStringLiteral("createdAt"), true)
        .limit(limit);
}

}  // namespace

// Only the address is kept, so the database must outlive the repository.
AdminRepository::AdminRepository(cloud::FirebaseFirestore& db) : m_db(&db) {}

platform::Stream<QList<AdminOrganization>> AdminRepository::watchOrganizations() const {
    return liveRecords<AdminOrganization>(newest(*m_db, "organizations", 500));
}

platform::Stream<QList<AdminUserProfile>> AdminRepository::watchUsers() const {
    // No ordering by "createdAt" here, so user documents without that field are still listed.
    return liveRecords<AdminUserProfile>(m_db->collection(QStringLiteral("users")).limit(1000));
}

platform::Stream<QList<AdminQuoteSummary>> AdminRepository::watchQuotes() const {
    return liveRecords<AdminQuoteSummary>(newest(*m_db, "quotes", 1000));
}

platform::Stream<QList<AdminServiceFormSummary>> AdminRepository::watchServiceForms() const {
    return newest(*m_db, "serviceForms", 1000)
        .snapshots()
        .map([](const cloud::QuerySnapshot& snapshot) {
            QList<AdminServiceFormSummary> forms;
            for (const cloud::DocumentSnapshot& doc : snapshot.docs()) {
                // Runs after the query's limit: if 40 of 1000 returned forms are deleted, 960
                // remain, and older forms are not fetched to fill the gap.
                if (!stored::isMissing(doc.data().value(QStringLiteral("deletedAt"))))
                    continue;
                forms.append(AdminServiceFormSummary::fromMap(doc.id(), doc.data()));
            }
            return forms;
        });
}

platform::Stream<QList<AdminAuditLog>> AdminRepository::watchAuditLogs() const {
    return newest(*m_db, "adminAuditLogs", 250)
        .snapshots()
        .map([](const cloud::QuerySnapshot& snapshot) {
            QList<AdminAuditLog> logs;
            // Every document yields one entry, so the snapshot's size is the exact capacity.
            logs.reserve(snapshot.size());
            for (const cloud::DocumentSnapshot& doc : snapshot.docs())
                logs.append(AdminAuditLog::fromMap(doc.data()));
            return logs;
        });
}

platform::Stream<std::optional<PlatformAdminAccess>> AdminRepository::watchAccess(
    QString uid) const {
    return m_db->collection(QStringLiteral("platformAdmins"))
        .doc(uid)
        .snapshots()
        .map([](const cloud::DocumentSnapshot& doc) -> std::optional<PlatformAdminAccess> {
            // A missing record is an ordinary value, not an error, so the stream can report access
            // being granted or removed later.
            if (!doc.exists())
                return std::nullopt;
            return PlatformAdminAccess::fromMap(doc.data());
        });
}

}  // namespace dorvane::app
