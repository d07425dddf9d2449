#include "app/features/auth/application/auth_providers.h"

#include "platform/state/provider_container.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;

const Provider<bool> appleSignInVisibleProvider(QStringLiteral("appleSignInVisibleProvider"),
                                                [](Ref) { return true; });

const Provider<bool> appleSignInAvailableProvider(QStringLiteral("appleSignInAvailableProvider"),
                                                  [](Ref ref) {
                                                      return ref.watch(appleSignInVisibleProvider);
                                                  });

}  // namespace dorvane::app
