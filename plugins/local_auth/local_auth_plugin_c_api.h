#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the device authentication plugin on its registrar.
DORVANE_PLUGIN_EXPORT void LocalAuthPluginRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
