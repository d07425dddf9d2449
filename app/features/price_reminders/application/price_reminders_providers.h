#pragma once

// The price reminder providers: the repository, made once over the document database,
// and the active organisation's live list.

#include <QList>
#include <memory>

#include "app/features/price_reminders/domain/price_reminder.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::app {

class PriceReminderRepository;

extern const platform::Provider<std::shared_ptr<PriceReminderRepository>>
    priceReminderRepositoryProvider;
// [] while no organisation is active.
extern const platform::StreamProvider<QList<PriceReminder>> priceRemindersProvider;

}  // namespace dorvane::app
