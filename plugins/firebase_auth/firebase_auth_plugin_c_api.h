#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the accounts and sign-in plugin on its registrar.
DORVANE_PLUGIN_EXPORT void FirebaseAuthPluginCApiRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
