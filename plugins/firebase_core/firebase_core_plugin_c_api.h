#pragma once

#include <QtCore/qglobal.h>

#include "engine/plugin_registrar.h"

// Registers the cloud app set-up plugin. Unlike the other registration
// functions this one has C++ linkage, so its exported name also encodes its
// parameter.
Q_DECL_EXPORT void FirebaseCorePluginCApiRegisterWithRegistrar(DorvanePluginRegistrarRef registrar);
