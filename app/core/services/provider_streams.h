#pragma once

// Building blocks of the providers that follow the signed-in user or the
// active organisation.

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "app/core/domain/organization.h"
#include "platform/async/stream.h"
#include "platform/auth/firebase_auth.h"
#include "platform/state/provider.h"
#include "platform/state/provider_container.h"

namespace dorvane::app {

// One value, delivered during the subscription itself: a provider with
// nothing to query is current in the same pass that made it so, and opens
// no query.
template <typename T>
platform::Stream<T> oneValueAtOnce(T value) {
    return platform::Stream<T>([value](platform::StreamSink<T> sink) ->
                               typename platform::Stream<T>::Teardown {
                                   sink.add(value);
                                   sink.close();
                                   return {};
                               });
}

// The signed-in user, when the sign-in state has one. Raises the sign-in
// stream's error when it failed before giving any state.
std::optional<cloud::User> watchedUser(const platform::Ref& ref);

// The active organisation, when there is one; the organisation stream's
// error when it failed before giving any.
std::optional<Organization> watchedOrganization(const platform::Ref& ref);

// A live list of the active organisation from `watch`, or [] at once when
// none is active (also while the organisation is loading).
template <typename T, typename Repository, typename Watch>
platform::Stream<QList<T>> organizationList(
    const platform::Ref& ref, const platform::Provider<std::shared_ptr<Repository>>& repository,
    Watch watch) {
    const std::optional<Organization> organization = watchedOrganization(ref);
    const std::shared_ptr<Repository> repo = ref.watch(repository);
    if (!organization)
        return oneValueAtOnce(QList<T>());
    return watch(*repo, organization->id);
}

}  // namespace dorvane::app
