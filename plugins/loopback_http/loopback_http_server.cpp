/*
 * Passes loopback HTTP work to a library loaded on demand, and matches the Host header of requests
 * against the listener's own address. listen() creates a backend, binds it and serves on a
 * separate thread; stop() closes the backend and joins that thread. When the library cannot be
 * had, listen() answers false and loopbackGet() a default outcome.
 */
#include "plugins/loopback_http/loopback_http_server.h"

#include "engine/deferred_library.h"
#include "plugins/loopback_http/loopback_http_runtime.h"

namespace dorvane::plugins {

namespace {

// Loaded by the first listener or request, on the thread that makes it.
const LoopbackHttpRuntime* runtime() {
    return engine::deferredRuntime<LoopbackHttpRuntime>(kLoopbackHttpLibrary,
                                                        kLoopbackHttpRuntimeSymbol);
}

}  // namespace

QByteArray LoopbackRequest::header(const QByteArray& name) const {
    // Names match in any letter case and the first match wins; a missing header gives an empty
    // value.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return QByteArray();
}

bool LoopbackRequest::isForThisListener(const QList<QByteArray>& otherNames) const {
    const QByteArray host = header("Host");
    const QByteArray suffix = ':' + QByteArray::number(port);
    if (!host.endsWith(suffix))
        return false;
    const QByteArray name = host.chopped(suffix.size());
    return name == "127.0.0.1" || otherNames.contains(name);
}

LoopbackGetOutcome loopbackGet(quint16 port, const QByteArray& path,
                               std::chrono::milliseconds limit, qint64 maxBytes) {
    if (const LoopbackHttpRuntime* loaded = runtime())
        return loaded->get(port, path, limit, maxBytes);
    return LoopbackGetOutcome{};
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler, LoopbackServerOptions options)
    : m_handler(std::move(handler)), m_options(std::move(options)) {}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop();
}

bool LoopbackHttpServer::listen(quint16 port) {
    // While already listening, a further call answers true and keeps the bound port, whichever
    // port it asks for.
    if (m_port != 0 || m_thread.joinable())
        return m_port != 0;
    const LoopbackHttpRuntime* loaded = runtime();
    if (!loaded)
        return false;
    m_backend.reset(loaded->createListener(m_handler, m_options));
    const quint16 bound = m_backend->bind(port);
    if (bound == 0) {
        m_backend.reset();
        return false;
    }
    // The thread borrows a raw pointer, so m_backend must not be reset or replaced before the
    // thread is joined.
    m_thread = std::thread([backend = m_backend.get()] { backend->serve(); });
    m_port = bound;
    return true;
}

void LoopbackHttpServer::stop() {
    if (!m_thread.joinable())
        return;
    // Closing comes before joining because serve() runs until close() is called; the other way
    // round, the join would wait forever.
    m_backend->close();
    m_thread.join();
    m_port = 0;
}

}  // namespace dorvane::plugins
