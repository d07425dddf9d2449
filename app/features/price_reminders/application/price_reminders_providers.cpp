/*
 * Links price reminders to the provider graph: the list provider works through the repository
 * provider, which in turn watches the database provider.
 */
#include "app/features/price_reminders/application/price_reminders_providers.h"

#include "app/core/services/provider_streams.h"
#include "app/core/services/providers.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "platform/firestore/firestore.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;
using platform::StreamProvider;

const Provider<std::shared_ptr<PriceReminderRepository>> priceReminderRepositoryProvider(
    QStringLiteral("priceReminderRepositoryProvider"),
    [](Ref ref) -> std::shared_ptr<PriceReminderRepository> {
        // The repository keeps the address of this database object, so the object must outlive it.
        return std::make_shared<FirestorePriceReminderRepository>(*ref.watch(firestoreProvider));
    });

const StreamProvider<QList<PriceReminder>> priceRemindersProvider(
    QStringLiteral("priceRemindersProvider"), [](Ref ref) {
        // Only the query is specific to reminders; the organisation id arrives as an argument, and
        // the repository is reached through its interface.
        return organizationList<PriceReminder>(ref, priceReminderRepositoryProvider,
                                               [](const PriceReminderRepository& repo,
                                                  const QString& id) { return repo.watchAll(id); });
    });

}  // namespace dorvane::app
