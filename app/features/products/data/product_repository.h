#pragma once

#include <qcorotask.h>
#include <QList>
#include <QString>

#include "app/features/products/domain/product.h"
#include "platform/async/stream.h"

namespace dorvane::cloud {
class FirebaseFirestore;
}

namespace dorvane::app {

// Keeps an organisation's catalogue (`products`). Products are never deleted,
// only saved as inactive.
class ProductRepository {
public:
    explicit ProductRepository(const cloud::FirebaseFirestore& db);

    // The organisation's first 100 products that are not deleted, by name in
    // the database's order. A snapshot with a document that cannot be read
    // arrives as an error in place of its list.
    platform::Stream<QList<Product>> watchAll(QString organizationId) const;

    // Creates (empty id: a new document) or rewrites the product, merged.
    QCoro::Task<void> save(Product product, QString userId) const;

private:
    const cloud::FirebaseFirestore* m_db;
};

}  // namespace dorvane::app
