#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the network connectivity plugin on its registrar.
DORVANE_PLUGIN_EXPORT void ConnectivityPlusWindowsPluginRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
