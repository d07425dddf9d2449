#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the the share facility plugin on its registrar.
DORVANE_PLUGIN_EXPORT void SharePlusWindowsPluginCApiRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
