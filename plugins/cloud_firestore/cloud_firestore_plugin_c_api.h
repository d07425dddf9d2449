#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the document database plugin on its registrar.
DORVANE_PLUGIN_EXPORT void CloudFirestorePluginCApiRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
