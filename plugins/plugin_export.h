#pragma once

#include <QtCore/qglobal.h>

// Registration functions are exported: from the plugin libraries for the host
// to import, and from the host program for the four compiled into it.
#define DORVANE_PLUGIN_EXPORT extern "C" Q_DECL_EXPORT

// Functions a plugin library offers besides its registration (a test hook,
// a replaceable step): exported while the library is built, imported by the
// code that calls them.
#if defined(DORVANE_PLUGIN_BUILD)
#define DORVANE_PLUGIN_API Q_DECL_EXPORT
#else
#define DORVANE_PLUGIN_API Q_DECL_IMPORT
#endif
