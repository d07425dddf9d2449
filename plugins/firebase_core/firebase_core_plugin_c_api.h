#pragma once

#include "engine/plugin_registrar.h"

// Registers the cloud app set-up plugin. Unlike the other registration
// functions this one has C++ linkage.
void FirebaseCorePluginCApiRegisterWithRegistrar(DorvanePluginRegistrarRef registrar);
