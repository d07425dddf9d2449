/*
 * Runs each document read and write to its end before returning, so a fixture can go straight on
 * to its next step. Calls go from the client `m_db` through the messenger of `m_handle`, which has
 * to be constructed first. The membership and operator records are written with `put`.
 */
#include "tests/support/privileged_store.h"

#include "tests/support/test_support.h"

namespace dorvane::test {

PrivilegedStore::PrivilegedStore() : PrivilegedStore(QString()) {}

PrivilegedStore::PrivilegedStore(const QString& storePath)
    : m_handle(storePath), m_db(m_handle.messenger()) {}

void PrivilegedStore::put(const QString& documentPath, const QCborMap& data) {
    // Replaces the whole document: fields missing from `data` are gone afterwards, whereas `merge`
    // keeps them.
    await(m_db.doc(documentPath).set(data));
}

void PrivilegedStore::merge(const QString& documentPath, const QCborMap& data) {
    await(m_db.doc(documentPath).set(data, cloud::SetOptions{.merge = true}));
}

QCborMap PrivilegedStore::read(const QString& documentPath) {
    return await(m_db.doc(documentPath).get()).data();
}

bool PrivilegedStore::exists(const QString& documentPath) {
    return await(m_db.doc(documentPath).get()).exists();
}

int PrivilegedStore::count(const QString& collectionPath) {
    return int(await(m_db.collection(collectionPath).get()).size());
}

void PrivilegedStore::setMembership(const QString& organizationId, const QString& uid,
                                    const QString& status) {
    // The two-argument `arg` fills both places in one pass, so a `%1` inside an id stays as it is;
    // `org1` and `u1` give `memberships/org1_u1`.
    put(QStringLiteral("memberships/%1_%2").arg(organizationId, uid),
        QCborMap{{QStringLiteral("organizationId"), organizationId},
                 {QStringLiteral("userId"), uid},
                 {QStringLiteral("role"), QStringLiteral("owner")},
                 {QStringLiteral("status"), status}});
}

void PrivilegedStore::makeOperator(const QString& uid, const QString& displayName) {
    put(QStringLiteral("platformAdmins/") + uid,
        QCborMap{{QStringLiteral("active"), true},
                 {QStringLiteral("role"), QStringLiteral("super_admin")},
                 {QStringLiteral("displayName"), displayName}});
}

}  // namespace dorvane::test
