#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the plugin that opens addresses in the desktop's browser (or mail
// program, for mailto: addresses) on its registrar.
DORVANE_PLUGIN_EXPORT void UrlLauncherWindowsRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
