/*
 * Ties plugin registrars to one messenger and keeps the two frame gates: callbacks that wait for
 * the next drawn frame, and a count that holds the first frame back.
 */
#include "engine/engine.h"

#include "engine/binary_messenger.h"
#include "engine/plugin_registrar.h"

namespace dorvane::engine {

Engine::Engine(EngineProject project, QObject* parent)
    : QObject(parent), m_project(std::move(project)), m_messenger(new BinaryMessenger(this)) {}

Engine::~Engine() {
    // Plugins go first, in reverse order of registration, while the messenger
    // they hold still exists.
    for (auto it = m_registrationOrder.crbegin(); it != m_registrationOrder.crend(); ++it) {
        // Erasing by name destroys that registrar now; left to the map, they would go in name
        // order instead.
        m_registrars.erase(*it);
    }
}

PluginRegistrar* Engine::registrarForPlugin(const QString& name) {
    auto it = m_registrars.find(name);
    if (it != m_registrars.end())
        return it->second.get();
    m_registrationOrder.append(name);
    auto registrar = std::make_unique<PluginRegistrar>(this, name);
    PluginRegistrar* raw = registrar.get();
    m_registrars.emplace(name, std::move(registrar));
    return raw;
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    m_nextFrameCallbacks.push_back(std::move(callback));
}

void Engine::notifyFrameDrawn() {
    // The list is emptied before the calls, so a callback that registers another one adds it for
    // the following frame.
    auto callbacks = std::move(m_nextFrameCallbacks);
    m_nextFrameCallbacks.clear();
    for (auto& callback : callbacks)
        callback();
    emit frameDrawn();
}

void Engine::deferFirstFrame() {
    ++m_firstFrameDeferrals;
}

void Engine::allowFirstFrame() {
    // An extra allow is ignored, so the count stays at zero or above. After two defers, only the
    // second allow emits the signal.
    if (m_firstFrameDeferrals == 0)
        return;
    if (--m_firstFrameDeferrals == 0)
        emit firstFrameAllowed();
}

void Engine::reloadSystemFonts() {
    // Qt follows fontconfig's changes by itself; the view relayouts on this.
    emit systemFontsReloaded();
}

}  // namespace dorvane::engine
