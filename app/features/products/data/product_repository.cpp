/*
 * Maps products to and from documents of one collection: watchAll turns a query into a stream of
 * parsed lists, and save turns a Product into a map for a merged write.
 */
#include "app/features/products/data/product_repository.h"

#include "app/core/data/live_records.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

namespace {
using cloud::FieldValue::serverTimestamp;
const QString kProducts = QStringLiteral("products");
}  // namespace

ProductRepository::ProductRepository(const cloud::FirebaseFirestore& db) : m_db(&db) {}

platform::Stream<QList<Product>> ProductRepository::watchAll(QString organizationId) const {
    return liveRecords<Product>(
        undeletedOf(*m_db, kProducts, organizationId).orderBy(QStringLiteral("name")).limit(100));
}

// Both arguments are taken by value, so the coroutine holds its own copies while the write is
// pending.
QCoro::Task<void> ProductRepository::save(Product product, QString userId) const {
    // Each listed field is overwritten, even if just one was edited. Since deletedAt is among them
    // as null, a save also clears an earlier deletion mark.
    const QCborMap document{
        {QStringLiteral("organizationId"), product.organizationId},
        {QStringLiteral("name"), product.name},
        // Locale-independent lower case, for readers that search by prefix.
        {QStringLiteral("nameSearch"), product.name.toLower()},
        {QStringLiteral("category"), product.category},
        {QStringLiteral("categorySearch"), product.category.toLower()},
        {QStringLiteral("description"), product.description},
        {QStringLiteral("unit"), product.unit},
        {QStringLiteral("unitPriceMinor"), product.unitPriceMinor},
        {QStringLiteral("currency"), product.currency},
        {QStringLiteral("taxBasisPoints"), product.taxBasisPoints},
        {QStringLiteral("active"), product.active},
        {QStringLiteral("deletedAt"), QCborValue(nullptr)},
        {QStringLiteral("updatedAt"), serverTimestamp()},
    };
    // The id is not a field of the map; it goes separately, as the document's key.
    co_await saveMerged(m_db->collection(kProducts), product.id, document, userId);
}

}  // namespace dorvane::app
