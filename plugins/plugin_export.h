#pragma once

#include <QtCore/qglobal.h>

// Registration functions are exported: from a plugin built as a shared
// library for the host to import, and from the host program for the plugins
// compiled into it.
#define DORVANE_PLUGIN_EXPORT extern "C" Q_DECL_EXPORT

// Functions a plugin offers besides its registration (a test hook, a
// replaceable step): plain functions of a plugin compiled into its caller;
// exported and imported across a plugin built as a shared library.
#if defined(DORVANE_PLUGIN_STATIC)
#define DORVANE_PLUGIN_API
#elif defined(DORVANE_PLUGIN_BUILD)
#define DORVANE_PLUGIN_API Q_DECL_EXPORT
#else
#define DORVANE_PLUGIN_API Q_DECL_IMPORT
#endif
