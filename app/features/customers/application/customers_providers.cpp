/*
 * Connects the customer repository to the document database and the active organisation's
 * customers to a stream. customersProvider gives organizationList() the repository provider and a
 * callback that turns an organisation id into a watchAll() stream, so the query itself stays in
 * the repository.
 */
#include "app/features/customers/application/customers_providers.h"

#include "app/core/services/provider_streams.h"
#include "app/core/services/providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::StreamProvider;

const Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider(
    QStringLiteral("customerRepositoryProvider"),
    [](Ref ref) { return std::make_shared<CustomerRepository>(*ref.watch(firestoreProvider)); });

const StreamProvider<QList<Customer>> customersProvider(
    QStringLiteral("customersProvider"), [](Ref ref) {
        return organizationList<Customer>(
            ref, customerRepositoryProvider,
            [](const CustomerRepository& repo, const QString& id) { return repo.watchAll(id); });
    });

}  // namespace dorvane::app
