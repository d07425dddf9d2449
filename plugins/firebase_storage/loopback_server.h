#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QThread;

namespace dorvane::plugins::storage {

class ObjectStore;

// Serves stored objects to the program's own HTTP client (the PDF image
// loader) at their download addresses: 127.0.0.1 only, GET only, the Host
// header must name the listener (no DNS-rebound page gets an answer), and
// the object's secret token must be in the address.
//
// The port is kept in the storage root (server.json), so addresses stay
// valid across restarts. Processes of the program on the same root share the
// port (SO_REUSEPORT, same user only); a port found taken by anything else
// is replaced by a new one. Nothing listens until an object has been stored.
//
// Lives on a thread of its own; port() and shutdown() are called from other
// threads and wait for it.
class LoopbackServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackServer(std::function<std::shared_ptr<ObjectStore>()> openStore);
    ~LoopbackServer() override;

    // Starts listening when the root has a listener set up already.
    void startIfConfigured();
    // The listener's port, setting it up first when `create` is true and the
    // root has none yet; 0 when there is no listener. Not on the server thread.
    quint16 port(bool create);
    // Stops listening and the thread. Not on the server thread.
    void shutdown();

    // The request path that answers with the root's identity.
    static QByteArray identityPath();

private:
    quint16 portOnThread(bool create);
    bool listenOn(quint16 port);
    enum class PortOwner { Nobody, Sibling, Foreign };
    PortOwner probe(quint16 port, const QString& rootId) const;
    void accept();
    void onReadyRead(QTcpSocket* socket);
    QByteArray respond(const QByteArray& head);

    std::function<std::shared_ptr<ObjectStore>()> m_openStore;
    std::shared_ptr<ObjectStore> m_store;
    QThread* m_thread = nullptr;
    QTcpServer* m_server = nullptr;
    QString m_rootId;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

}  // namespace dorvane::plugins::storage
