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

// The runtime that such a library hands out: `symbol` names a function that
// takes nothing and answers a `const R*`. Asked for once per process, by the
// first call, from any thread; null when it cannot be had. One library per
// runtime type.
template <typename R>
const R* deferredRuntime(const char* fileName, const char* symbol) {
    static const R* const runtime = [fileName, symbol]() -> const R* {
        using Entry = const R* (*)();
        const auto entry = reinterpret_cast<Entry>(resolveDeferred(fileName, symbol));
        return entry ? entry() : nullptr;
    }();
    return runtime;
}

}  // namespace dorvane::engine
