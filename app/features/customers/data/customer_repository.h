#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>

#include "app/core/domain/customer.h"
#include "platform/async/stream.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// Keeps an organisation's customers (`customers`).
class CustomerRepository {
public:
    explicit CustomerRepository(const cloud::FirebaseFirestore& db);

    // The organisation's first 100 customers that are not deleted, by name in
    // the database's order (UTF-8 bytes: capitals first). A snapshot with a
    // document that cannot be read arrives as an error in place of its list.
    platform::Stream<QList<Customer>> watchAll(QString organizationId) const;

    // Creates (empty id: a new document) or rewrites the customer, merged so
    // that keys the record does not carry stay; answers the document id.
    // Saving clears "deletedAt", so a deleted customer comes back.
    QCoro::Task<QString> save(Customer customer, QString userId) const;

    // Marks the customer deleted; fails "not-found" for a missing document.
    QCoro::Task<void> softDelete(QString customerId, QString userId) const;

private:
    const cloud::FirebaseFirestore* m_db;
};

}  // namespace dorvane::app
