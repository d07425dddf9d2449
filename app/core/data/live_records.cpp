/*
 * Builds the filter for an organisation's undeleted documents and saves single records by merging.
 */
#include "app/core/data/live_records.h"

namespace dorvane::app {

cloud::Query undeletedOf(const cloud::FirebaseFirestore& db, const QString& collection,
                         const QString& organizationId) {
    return db.collection(collection)
        .where(QStringLiteral("organizationId"), organizationId)
        .where(QStringLiteral("deletedAt"), QCborValue(nullptr));
}

QCoro::Task<QString> saveMerged(cloud::CollectionReference collection, QString id,
                                QCborMap document, QString userId) {
    const bool isNew = id.isEmpty();
    // doc() picks the automatic id locally, so it can be answered without reading the record back.
    const cloud::DocumentReference ref = isNew ? collection.doc() : collection.doc(id);
    // An update leaves these two keys out, and the merge then keeps the stored creator and
    // creation time.
    if (isNew) {
        document.insert(QStringLiteral("createdAt"), cloud::FieldValue::serverTimestamp());
        document.insert(QStringLiteral("createdBy"), userId);
    }
    co_await ref.set(document, cloud::SetOptions{.merge = true});
    co_return ref.id();
}

}  // namespace dorvane::app
