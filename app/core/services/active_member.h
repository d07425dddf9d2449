#pragma once

#include <QString>

#include "app/core/domain/organization.h"

namespace dorvane::platform {
class ProviderContainer;
}

namespace dorvane::app {

// Who a record is written for and by: the active organisation and the
// signed-in user.
struct ActiveMember {
    Organization organization;
    QString uid;
};

// Both as the providers hold them now (nothing is awaited); a StateError
// when there is no signed-in user or no active organisation, or no
// container.
ActiveMember currentActiveMember(platform::ProviderContainer* container);

}  // namespace dorvane::app
