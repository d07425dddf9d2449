#pragma once

// Registration functions have C linkage (plain, unmangled names); the host
// calls them directly, so nothing is exported.
#define DORVANE_PLUGIN_EXPORT extern "C"
