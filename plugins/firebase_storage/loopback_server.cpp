#include "plugins/firebase_storage/loopback_server.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "plugins/firebase_storage/object_store.h"
#include "plugins/firebase_storage/storage_paths.h"

#ifdef Q_OS_UNIX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace dorvane::plugins::storage {

namespace {

constexpr int kMaxConnections = 64;
constexpr int kMaxRequestHead = 16 * 1024;
constexpr int kIdleLimitMs = 10000;

struct ServerConfig {
    quint16 port = 0;
    QString rootId;
};

QString configPath(const QString& rootDir) {
    return rootDir + QStringLiteral("/server.json");
}

std::optional<ServerConfig> readConfig(const QString& rootDir) {
    QFile file(configPath(rootDir));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.read(4096)).object();
    ServerConfig config;
    const qint64 port = o.value(QStringLiteral("port")).toInteger();
    config.port = port > 0 && port < 65536 ? quint16(port) : 0;
    config.rootId = o.value(QStringLiteral("rootId")).toString();
    if (config.rootId.isEmpty())
        return std::nullopt;
    return config;
}

bool writeConfig(const QString& rootDir, const ServerConfig& config) {
    QSaveFile file(configPath(rootDir));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("port"), int(config.port)},
                                         {QStringLiteral("rootId"), config.rootId}})
                   .toJson(QJsonDocument::Compact));
    return file.commit();
}

QByteArray reply(int status, const QByteArray& reason, const QByteArray& body,
                 const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    bool typed = false;
    for (const auto& [name, value] : headers) {
        out += name + ": " + value + "\r\n";
        if (name == "Content-Type")
            typed = true;
    }
    if (!typed)
        out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "X-Content-Type-Options: nosniff\r\nConnection: close\r\n\r\n";
    return out + body;
}

QString queryValue(const QByteArray& query, const QByteArray& key) {
    for (const QByteArray& pair : query.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            continue;
        if (QByteArray::fromPercentEncoding(pair.left(eq)) == key) {
            return QString::fromUtf8(QByteArray::fromPercentEncoding(pair.mid(eq + 1)));
        }
    }
    return QString();
}

}  // namespace

LoopbackServer::LoopbackServer(std::function<std::shared_ptr<ObjectStore>()> openStore)
    : m_openStore(std::move(openStore)), m_thread(new QThread) {
    m_thread->setObjectName(QStringLiteral("storage-listener"));
    moveToThread(m_thread);
    m_thread->start();
}

LoopbackServer::~LoopbackServer() {
    shutdown();
    delete m_thread;
}

QByteArray LoopbackServer::identityPath() {
    return QByteArrayLiteral("/.dorvane-storage/root");
}

void LoopbackServer::startIfConfigured() {
    QMetaObject::invokeMethod(
        this, [this]() { portOnThread(false); }, Qt::QueuedConnection);
}

quint16 LoopbackServer::port(bool create) {
    Q_ASSERT(QThread::currentThread() != m_thread);
    quint16 result = 0;
    QMetaObject::invokeMethod(
        this, [this, create, &result]() { result = portOnThread(create); },
        Qt::BlockingQueuedConnection);
    return result;
}

void LoopbackServer::shutdown() {
    if (!m_thread->isRunning())
        return;
    QMetaObject::invokeMethod(
        this,
        [this]() {
            const QList<QTcpSocket*> sockets = m_pending.keys();
            m_pending.clear();
            for (QTcpSocket* socket : sockets) {
                socket->disconnect(this);
                socket->abort();
                delete socket;
            }
            delete m_server;
            m_server = nullptr;
            m_store.reset();
            // Back to a thread that outlives this one, so the owner can delete us.
            moveToThread(QCoreApplication::instance() ? QCoreApplication::instance()->thread()
                                                      : nullptr);
        },
        Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

quint16 LoopbackServer::portOnThread(bool create) {
    if (m_server && m_server->isListening())
        return m_server->serverPort();
    if (!m_store)
        m_store = m_openStore();
    if (!m_store)
        return 0;
    // Nothing stored yet: nothing to serve, and no folder to make for it.
    if (!create && !QFile::exists(configPath(m_store->rootDir())))
        return 0;
    RootLock lock(m_store->rootDir());
    if (!lock.isLocked())
        return 0;
    std::optional<ServerConfig> config = readConfig(m_store->rootDir());
    if (!config) {
        if (!create)
            return 0;
        config = ServerConfig{0, newSecretToken()};
    }
    m_rootId = config->rootId;
    if (config->port != 0 && probe(config->port, config->rootId) != PortOwner::Foreign &&
        listenOn(config->port)) {
        return config->port;
    }
    // First start, or the old port is taken by something that is not us: a
    // new port. Addresses handed out for the old one cannot be kept.
    if (!listenOn(0))
        return 0;
    config->port = m_server->serverPort();
    if (!writeConfig(m_store->rootDir(), *config)) {
        qWarning(
            "Storage: cannot record the listener's port; addresses will not survive a restart.");
    }
    return config->port;
}

bool LoopbackServer::listenOn(quint16 port) {
    delete m_server;
    m_server = new QTcpServer(this);
    m_server->setMaxPendingConnections(kMaxConnections);
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
#ifdef Q_OS_UNIX
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Shared with the other processes of this user on the same root.
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, kMaxConnections) != 0 || !m_server->setSocketDescriptor(fd)) {
        ::close(fd);
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
#else
    if (m_server->listen(QHostAddress::LocalHost, port))
        return true;
    delete m_server;
    m_server = nullptr;
    return false;
#endif
}

LoopbackServer::PortOwner LoopbackServer::probe(quint16 port, const QString& rootId) const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(500))
        return PortOwner::Nobody;
    socket.write("GET " + identityPath() + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                 QByteArray::number(port) + "\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    while (answer.size() < 8192 && socket.waitForReadyRead(500))
        answer += socket.readAll();
    answer += socket.readAll();
    const qsizetype bodyAt = answer.indexOf("\r\n\r\n");
    if (!answer.startsWith("HTTP/1.1 200 ") || bodyAt < 0)
        return PortOwner::Foreign;
    return answer.mid(bodyAt + 4) == rootId.toLatin1() ? PortOwner::Sibling : PortOwner::Foreign;
}

void LoopbackServer::accept() {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_pending.size() >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_pending.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // A client that never finishes its request does not keep a slot.
        QTimer::singleShot(kIdleLimitMs, socket, [socket]() { socket->abort(); });
    }
}

void LoopbackServer::onReadyRead(QTcpSocket* socket) {
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    it->append(socket->readAll());
    const qsizetype end = it->indexOf("\r\n\r\n");
    if (end < 0 && it->size() <= kMaxRequestHead)
        return;
    const QByteArray answer =
        end < 0 || end > kMaxRequestHead
            ? reply(431, "Request Header Fields Too Large", "Request too large.\n")
            : respond(it->left(end));
    // The request is answered once; what else the client sends is ignored.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->write(answer);
    socket->disconnectFromHost();
}

QByteArray LoopbackServer::respond(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> request = lines.first().trimmed().split(' ');
    if (request.size() != 3 || !request[2].startsWith("HTTP/1.")) {
        return reply(400, "Bad Request", "Bad request.\n");
    }
    QByteArray host;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0 && lines[i].left(colon).trimmed().toLower() == "host") {
            host = lines[i].mid(colon + 1).trimmed();
        }
    }
    if (host != "127.0.0.1:" + QByteArray::number(m_server ? m_server->serverPort() : 0)) {
        return reply(403, "Forbidden", "Forbidden.\n");
    }
    if (request[0] != "GET") {
        return reply(405, "Method Not Allowed", "Only GET is served.\n", {{"Allow", "GET"}});
    }
    const QByteArray target = request[1];
    const qsizetype question = target.indexOf('?');
    const QByteArray path = question < 0 ? target : target.left(question);
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    if (path == identityPath())
        return reply(200, "OK", m_rootId.toLatin1());

    const QByteArray notFound = reply(404, "Not Found", "Not found.\n");
    if (!m_store)
        return notFound;
    const std::optional<QString> objectPath = objectPathFromRequestPath(path, m_store->bucket());
    if (!objectPath)
        return notFound;
    auto object = m_store->readWithToken(*objectPath, queryValue(query, "token"));
    if (!object)
        return notFound;
    QList<QPair<QByteArray, QByteArray>> headers{
        {"Content-Type", object->first.contentType.isEmpty()
                             ? QByteArray("application/octet-stream")
                             : object->first.contentType.toLatin1()}};
    if (!object->first.cacheControl.isEmpty()) {
        headers.append({"Cache-Control", object->first.cacheControl.toLatin1()});
    }
    return reply(200, "OK", object->second, headers);
}

}  // namespace dorvane::plugins::storage
