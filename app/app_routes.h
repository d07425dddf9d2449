#pragma once

#include "app/core/routing/gate_screens.h"
#include "platform/router/router.h"

namespace dorvane::app {

// Every route of the app, in the order they are matched, from "/".
platform::RouterConfig appRouterConfig();

// The app's one router, made on first use; it lives for the process.
platform::Router& appRouter();

// The feature screens that the gates show in a route's place.
GateScreens appGateScreens();

}  // namespace dorvane::app
