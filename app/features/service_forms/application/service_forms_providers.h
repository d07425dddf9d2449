#pragma once

// The service form providers: the repository, made once over the document database,
// and the active organisation's live list.

#include <QList>
#include <memory>

#include "app/core/domain/service_form.h"
#include "platform/state/provider.h"
#include "platform/state/stream_provider.h"

namespace dorvane::app {

class ServiceFormRepository;

extern const platform::Provider<std::shared_ptr<ServiceFormRepository>>
    serviceFormRepositoryProvider;
// [] while no organisation is active, and without a cloud app.
extern const platform::StreamProvider<QList<ServiceForm>> serviceFormsProvider;

}  // namespace dorvane::app
