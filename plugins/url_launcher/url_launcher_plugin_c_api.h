#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the opening addresses in the browser plugin on its registrar.
DORVANE_PLUGIN_EXPORT void UrlLauncherWindowsRegisterWithRegistrar(DorvanePluginRegistrarRef registrar);
