#pragma once

#include <QCborMap>
#include <QString>

#include "platform/firestore/firestore.h"
#include "plugins/cloud_firestore/privileged_store_handle.h"

namespace dorvane::test {

// The document store without its access rules, on the store file of the data
// folder (DORVANE_DATA_DIR) or the one given. Fixtures write through it what
// no member could: operator and audit records, memberships, another
// organisation's documents, stale or malformed data; and they read back what a
// test wrote, whoever is signed in. The program's listeners see its commits as
// those of another process.
class PrivilegedStore {
public:
    PrivilegedStore();
    explicit PrivilegedStore(const QString& storePath);

    cloud::FirebaseFirestore& db() { return m_db; }
    engine::BinaryMessenger* messenger() const { return m_handle.messenger(); }

    void put(const QString& documentPath, const QCborMap& data);
    void merge(const QString& documentPath, const QCborMap& data);
    QCborMap read(const QString& documentPath);  // empty when missing
    bool exists(const QString& documentPath);
    int count(const QString& collectionPath);

    // memberships/{organizationId}_{uid}, as creating an organisation writes
    // its owner's ("active"; another status ends the membership).
    void setMembership(const QString& organizationId, const QString& uid,
                       const QString& status = QStringLiteral("active"));
    // platformAdmins/{uid}: an operator of the console (active, "super_admin").
    void makeOperator(const QString& uid,
                      const QString& displayName = QStringLiteral("Platform Operator"));

private:
    plugins::firestore::PrivilegedStoreHandle m_handle;
    cloud::FirebaseFirestore m_db;
};

}  // namespace dorvane::test
