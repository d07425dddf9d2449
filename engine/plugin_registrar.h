#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "engine/engine_export.h"

namespace dorvane::engine {

class BinaryMessenger;
class Engine;

// Handed to one plugin at registration: its messenger and a place to keep the
// plugin alive for as long as the engine runs.
class DORVANE_ENGINE_EXPORT PluginRegistrar {
public:
    PluginRegistrar(Engine* engine, QString name);
    ~PluginRegistrar();

    const QString& name() const { return m_name; }
    Engine* engine() const { return m_engine; }
    BinaryMessenger* messenger() const;

    // The registrar owns what is added and destroys it, in reverse order,
    // before the messenger goes away.
    void addPlugin(std::shared_ptr<void> plugin) { m_plugins.push_back(std::move(plugin)); }

private:
    Engine* m_engine;
    QString m_name;
    std::vector<std::shared_ptr<void>> m_plugins;
};

}  // namespace dorvane::engine

// The C face of a registrar, as plugin registration functions take it.
struct DorvanePluginRegistrar;
typedef DorvanePluginRegistrar* DorvanePluginRegistrarRef;

namespace dorvane::engine {
DORVANE_ENGINE_EXPORT PluginRegistrar* registrarFromRef(DorvanePluginRegistrarRef ref);
DORVANE_ENGINE_EXPORT DorvanePluginRegistrarRef refFromRegistrar(PluginRegistrar* registrar);
}  // namespace dorvane::engine
