#pragma once

#include "engine/engine_export.h"

namespace dorvane::engine {

// The address of `symbol` in `fileName`, one of the program's libraries that
// lie beside the engine's own (bin/), which is loaded by the first call for
// it, from any thread. Null when the library or the symbol cannot be had
// (and the reason is logged); a library is only ever tried once.
//
// For the work that only some uses need and whose libraries are large (the
// HTTP listeners and web clients bring cpp-httplib and the TLS libraries):
// loading them with the program made every start slower.
DORVANE_ENGINE_EXPORT void* resolveDeferred(const char* fileName, const char* symbol);

}  // namespace dorvane::engine
