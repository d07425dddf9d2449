#pragma once

namespace dorvane::engine {
class Engine;
}

namespace dorvane::host {

// Registers the ten platform plugins on a running engine, in the ascending
// order of their registration names, each on the registrar of its name.
void RegisterNativePlugins(engine::Engine* engine);

}  // namespace dorvane::host
