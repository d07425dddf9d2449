/*
 * Wires service form storage into the provider graph: the list provider hands the active
 * organisation's id to the repository's watchRecent and passes on its live list.
 */
#include "app/features/service_forms/application/service_forms_providers.h"

#include "app/core/services/provider_streams.h"
#include "app/core/services/providers.h"
#include "app/features/service_forms/data/service_form_repository.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::StreamProvider;

const Provider<std::shared_ptr<ServiceFormRepository>> serviceFormRepositoryProvider(
    QStringLiteral("serviceFormRepositoryProvider"),
    [](Ref ref) { return std::make_shared<ServiceFormRepository>(*ref.watch(firestoreProvider)); });

const StreamProvider<QList<ServiceForm>> serviceFormsProvider(
    QStringLiteral("serviceFormsProvider"), [](Ref ref) {
        // Checked before the repository is asked for, so without a cloud app this provider does
        // not reach for the database, and its listeners get an empty list instead of waiting for a
        // first value.
        if (!ref.watch(cloudAppAvailableProvider))
            return oneValueAtOnce(QList<ServiceForm>());
        return organizationList<ServiceForm>(
            ref, serviceFormRepositoryProvider,
            [](const ServiceFormRepository& repo, const QString& id) {
                return repo.watchRecent(id);
            });
    });

}  // namespace dorvane::app
