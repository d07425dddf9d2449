/*
 * Reads and writes customer documents in one collection. The live list comes from a query over
 * undeleted records, while saving and deleting are coroutines that stamp "updatedAt" with the
 * server's time. A delete only updates fields, so the document stays and a later save can bring it
 * back.
 */
#include "app/features/customers/data/customer_repository.h"

#include "app/core/data/live_records.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {
using cloud::FieldValue::serverTimestamp;
const QString kCustomers = QStringLiteral("customers");
}  // namespace

// Only the address is kept, so the database must outlive the repository.
CustomerRepository::CustomerRepository(const cloud::FirebaseFirestore& db) : m_db(&db) {}

platform::Stream<QList<Customer>> CustomerRepository::watchAll(QString organizationId) const {
    // The limit applies after the sort: of 130 customers, the last 30 by name are missing from the
    // list.
    return liveRecords<Customer>(
        undeletedOf(*m_db, kCustomers, organizationId).orderBy(QStringLiteral("name")).limit(100));
}

// The arguments are taken by value so that the coroutine owns them while it is suspended.
QCoro::Task<QString> CustomerRepository::save(Customer customer, QString userId) const {
    const QCborMap document{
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
    co_return co_await saveMerged(m_db->collection(kCustomers), customer.id, document, userId);
}

QCoro::Task<void> CustomerRepository::softDelete(QString customerId, QString userId) const {
    const QCborMap changes{{QStringLiteral("deletedAt"), serverTimestamp()},
                           {QStringLiteral("deletedBy"), userId},
                           {QStringLiteral("updatedAt"), serverTimestamp()}};
    co_await m_db->collection(kCustomers).doc(customerId).update(changes);
}

}  // namespace dorvane::app
