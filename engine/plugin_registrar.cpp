/*
 * Keeps one plugin's objects alive and casts its registrar to and from the opaque C handle.
 */
#include "engine/plugin_registrar.h"

#include "engine/engine.h"

namespace dorvane::engine {

PluginRegistrar::PluginRegistrar(Engine* engine, QString name)
    : m_engine(engine), m_name(std::move(name)) {}

PluginRegistrar::~PluginRegistrar() {
    // Popping from the back fixes the reverse order, which the vector's own destructor does not
    // promise.
    while (!m_plugins.empty())
        m_plugins.pop_back();
}

BinaryMessenger* PluginRegistrar::messenger() const {
    return m_engine->messenger();
}

PluginRegistrar* registrarFromRef(DorvanePluginRegistrarRef ref) {
    return reinterpret_cast<PluginRegistrar*>(ref);
}

DorvanePluginRegistrarRef refFromRegistrar(PluginRegistrar* registrar) {
    return reinterpret_cast<DorvanePluginRegistrarRef>(registrar);
}

}  // namespace dorvane::engine
