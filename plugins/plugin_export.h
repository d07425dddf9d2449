#pragma once

#include <QtCore/qglobal.h>

// Registration functions are exported: from the plugin libraries for the host
// to import, and from the host program for the four compiled into it.
#define DORVANE_PLUGIN_EXPORT extern "C" Q_DECL_EXPORT
