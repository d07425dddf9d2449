#pragma once

#include "engine/plugin_registrar.h"
#include "plugins/plugin_export.h"

// Registers the file selection dialogs plugin on its registrar.
DORVANE_PLUGIN_EXPORT void FileSelectorWindowsRegisterWithRegistrar(
    DorvanePluginRegistrarRef registrar);
