#pragma once

#include <QtCore/qglobal.h>

// Registration functions have C linkage (plain, unmangled names); the host
// calls them directly, so nothing is exported.
#define DORVANE_PLUGIN_EXPORT extern "C"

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
