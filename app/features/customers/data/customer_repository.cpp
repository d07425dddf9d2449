#include "app/features/customers/data/customer_repository.h"

#include "app/core/data/live_records.h"
#include "engine/binary_messenger.h"  // completes the client's messenger pointer
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {
using cloud::FieldValue::serverTimestamp;
const QString kCustomers = QStringLiteral("customers");
}  // namespace

CustomerRepository::CustomerRepository(const cloud::FirebaseFirestore& db) : m_db(&db) {}

platform::Stream<QList<Customer>> CustomerRepository::watchAll(QString organizationId) const {
    return liveRecords<Customer>(m_db->collection(kCustomers)
        .where(QStringLiteral("organizationId"), organizationId)
        .where(QStringLiteral("deletedAt"), QCborValue(nullptr))
        .orderBy(QStringLiteral("name"))
        .limit(100));
}

QCoro::Task<QString> CustomerRepository::save(Customer customer, QString userId) const {
    const bool isNew = customer.id.isEmpty();
    const cloud::CollectionReference collection = m_db->collection(kCustomers);
    const cloud::DocumentReference ref = isNew ? collection.doc() : collection.doc(customer.id);
    QCborMap document{
        {QStringLiteral("organizationId"), customer.organizationId},
        {QStringLiteral("name"), customer.name},
        // Locale-independent lower case, for readers that search by prefix.
        {QStringLiteral("nameSearch"), customer.name.toLower()},
        {QStringLiteral("contactName"), customer.contactName},
        {QStringLiteral("email"), customer.email},
        {QStringLiteral("phone"), customer.phone},
        {QStringLiteral("address"), customer.address},
        {QStringLiteral("countryCode"), customer.countryCode},
        {QStringLiteral("notes"), customer.notes},
        {QStringLiteral("deletedAt"), QCborValue(nullptr)},
        {QStringLiteral("updatedAt"), serverTimestamp()},
    };
    if (isNew) {
        document.insert(QStringLiteral("createdAt"), serverTimestamp());
        document.insert(QStringLiteral("createdBy"), userId);
    }
    co_await ref.set(document, cloud::SetOptions{.merge = true});
    co_return ref.id();
}

QCoro::Task<void> CustomerRepository::softDelete(QString customerId, QString userId) const {
    const QCborMap changes{{QStringLiteral("deletedAt"), serverTimestamp()},
                 {QStringLiteral("deletedBy"), userId},
                 {QStringLiteral("updatedAt"), serverTimestamp()}};
    co_await m_db->collection(kCustomers).doc(customerId).update(changes);
}

}  // namespace dorvane::app
