/*
 * Connects the product list to its data source. One provider builds the repository over the
 * database handle; the other gives organizationList that provider and a callback which opens
 * watchAll for an organisation id.
 */
#include "app/features/products/application/products_providers.h"

#include "app/core/services/provider_streams.h"
#include "app/core/services/providers.h"
#include "app/features/products/data/product_repository.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::StreamProvider;

// The repository keeps only a pointer to this database, so the object behind firestoreProvider has
// to outlive it.
const Provider<std::shared_ptr<ProductRepository>> productRepositoryProvider(
    QStringLiteral("productRepositoryProvider"),
    [](Ref ref) { return std::make_shared<ProductRepository>(*ref.watch(firestoreProvider)); });

const StreamProvider<QList<Product>> productsProvider(
    QStringLiteral("productsProvider"), [](Ref ref) {
        return organizationList<Product>(
            ref, productRepositoryProvider,
            [](const ProductRepository& repo, const QString& id) { return repo.watchAll(id); });
    });

}  // namespace dorvane::app
