#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

namespace dorvane::plugins {
class LoopbackHttpServer;
struct LoopbackRequest;
struct LoopbackResponse;
}  // namespace dorvane::plugins

namespace dorvane::plugins::storage {

class ObjectStore;

// Serves stored objects at their download addresses to other programs on
// this machine (a browser, a mail program): 127.0.0.1 only, GET only, the
// Host header must name the listener (no DNS-rebound page gets an answer),
// and the object's secret token must be in the address. The program itself
// never reads its own addresses through it: it resolves them in-process.
//
// The port is kept in the storage root (server.json), so addresses stay
// valid across restarts. Processes of the program on the same root share the
// port (SO_REUSEPORT, same user only); a port found taken by anything else
// is replaced by a new one. Nothing listens until an object has been stored.
//
// Thread-safe; its calls may wait on the network (the port's holder is asked
// who it is), so they belong on a worker thread.
class LoopbackServer {
public:
    explicit LoopbackServer(std::function<std::shared_ptr<ObjectStore>()> openStore);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Starts listening when the root has a listener set up already.
    void startIfConfigured();
    // The listener's port, setting it up first when `create` is true and the
    // root has none yet; 0 when there is no listener.
    quint16 port(bool create);
    // Stops listening and joins the listener's threads.
    void shutdown();

    // The request path that answers with the root's identity.
    static QByteArray identityPath();

private:
    quint16 portLocked(bool create);
    bool listenOn(quint16 port, const std::shared_ptr<ObjectStore>& store, const QString& rootId);

    std::mutex m_mutex;
    std::function<std::shared_ptr<ObjectStore>()> m_openStore;
    std::unique_ptr<LoopbackHttpServer> m_http;
    bool m_shutDown = false;
};

// The listener's answer to one request for the objects of `store`.
LoopbackResponse serveStoredObject(const LoopbackRequest& request, ObjectStore& store,
                                   const QString& rootId);

}  // namespace dorvane::plugins::storage
