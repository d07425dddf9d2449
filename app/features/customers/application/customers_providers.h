#pragma once

// The customer providers: the repository, made once over the document database,
// and the active organisation's live list.

#include <QList>
#include <memory>

#include "app/core/domain/customer.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::app {

class CustomerRepository;

extern const platform::Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider;
// [] while no organisation is active.
extern const platform::StreamProvider<QList<Customer>> customersProvider;

}  // namespace dorvane::app
