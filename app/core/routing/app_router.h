#pragma once

#include "platform/router/router.h"

namespace dorvane::app {

// Every route of the app, in the order they are matched, from "/".
platform::RouterConfig appRouterConfig();

// The app's one router, made on first use; it lives for the process.
platform::Router& appRouter();

}  // namespace dorvane::app
