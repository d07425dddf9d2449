#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the the PDF hand-off plugin on its registrar.
DORVANE_PLUGIN_EXPORT void PrintingPluginRegisterWithRegistrar(DorvanePluginRegistrarRef registrar);
