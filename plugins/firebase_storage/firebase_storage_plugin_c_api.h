#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the stored objects plugin on its registrar.
DORVANE_PLUGIN_EXPORT void FirebaseStoragePluginCApiRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
