/*
 * Answers HTTP requests for stored objects and keeps the listener behind them on a port recorded
 * in the storage root. Both public ways to start it end in portLocked, which returns a running
 * listener's port or else reads the recorded one under the root lock, probes it, and listens there
 * or on a fresh port. listenOn gives the HTTP server a handler that passes requests to
 * serveStoredObject. m_mutex guards m_http and m_shutDown, and once shutdown has run, port answers
 * 0 for good.
 */
#include "plugins/firebase_storage/loopback_server.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUrl>

#include "engine/owner_only_files.h"
#include "engine/save_file.h"
#include "plugins/firebase_storage/object_store.h"
#include "plugins/firebase_storage/storage_paths.h"
#include "plugins/loopback_http/loopback_http_server.h"

namespace dorvane::plugins::storage {

namespace {

constexpr int kProbeMs = 500;
constexpr qsizetype kMaxProbeAnswer = 8192;

// Port 0 means that no usable port is recorded. The rootId outlives a change of port, because it
// is what lets one process recognise another's listener on the same root.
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
    // Checked before narrowing: 70000 cast to quint16 would become 4464, a port nobody recorded.
    // Port 0 still leaves a valid config, so the root keeps its id and portLocked picks a new
    // port.
    config.port = port > 0 && port < 65536 ? quint16(port) : 0;
    config.rootId = o.value(QStringLiteral("rootId")).toString();
    if (config.rootId.isEmpty())
        return std::nullopt;
    return config;
}

bool writeConfig(const QString& rootDir, const ServerConfig& config) {
    QSaveFile file(configPath(rootDir));
    // Permissions are narrowed before any content is written, and QSaveFile leaves the old
    // server.json in place until the commit.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(engine::kOwnerOnlyFile))
        return false;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("port"), int(config.port)},
                                         {QStringLiteral("rootId"), config.rootId}})
                   .toJson(QJsonDocument::Compact));
    return engine::commitWhole(file);
}

LoopbackResponse reply(int status, const QByteArray& body,
                       const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
    LoopbackResponse response;
    response.status = status;
    response.body = body;
    response.headers = headers;
    // The content type comes from the upload, so browsers are told to take it as stated and not to
    // guess another one, such as HTML, from the bytes.
    response.headers.append(qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff")));
    return response;
}

// Splits before decoding, so an escaped separator stays inside its value: "token=a%3Db" gives
// "a=b". The first match wins. A missing key gives an empty string, which tokensEqual refuses.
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

enum class PortOwner { Nobody, Sibling, Foreign };

// Who holds `port`: nobody, a listener of the same root (another process of
// the program), or anything else. Nothing secret is sent to it.
PortOwner probe(quint16 port, const QString& rootId) {
    // A long answer is not ours.
    const LoopbackGetOutcome answer = loopbackGet(
        port, LoopbackServer::identityPath(), std::chrono::milliseconds(kProbeMs), kMaxProbeAnswer);
    if (answer.kind == LoopbackGetOutcome::Kind::NoConnection)
        return PortOwner::Nobody;
    if (answer.kind != LoopbackGetOutcome::Kind::Answered || answer.status != 200)
        return PortOwner::Foreign;
    // A 200 alone proves nothing, since a listener for a different root also answers, but with its
    // own id.
    return answer.body == rootId.toLatin1() ? PortOwner::Sibling : PortOwner::Foreign;
}

}  // namespace

LoopbackResponse serveStoredObject(const LoopbackRequest& request, ObjectStore& store,
                                   const QString& rootId) {
    // Comes first so that a request with the wrong Host gets neither the root's identity nor a
    // hint about an object.
    if (!request.isForThisListener())
        return reply(403, "Forbidden.\n");
    if (request.method != "GET")
        return reply(405, "Only GET is served.\n", {{"Allow", "GET"}});
    const qsizetype question = request.target.indexOf('?');
    const QByteArray path = question < 0 ? request.target : request.target.left(question);
    const QByteArray query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    // Must be answered without touching the store: the process that probes holds the root lock
    // while it waits, so taking that lock here would stall both sides until the probe gave up.
    if (path == LoopbackServer::identityPath())
        return reply(200, rootId.toLatin1());

    // A malformed address, a missing object and a wrong token share this answer, so a caller
    // cannot find out which paths exist.
    const LoopbackResponse notFound = reply(404, "Not found.\n");
    const std::optional<QString> objectPath = objectPathFromRequestPath(path, store.bucket());
    if (!objectPath)
        return notFound;
    auto object = store.readWithToken(*objectPath, queryValue(query, "token"));
    if (!object)
        return notFound;
    LoopbackResponse found = reply(200, object->second);
    found.contentType = object->first.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                            : object->first.contentType.toLatin1();
    if (!object->first.cacheControl.isEmpty())
        found.headers.append(qMakePair(QByteArray("Cache-Control"),
                                       QByteArray(object->first.cacheControl.toLatin1())));
    return found;
}

LoopbackServer::LoopbackServer(std::function<std::shared_ptr<ObjectStore>()> openStore)
    : m_openStore(std::move(openStore)) {}

LoopbackServer::~LoopbackServer() {
    shutdown();
}

QByteArray LoopbackServer::identityPath() {
    return QByteArrayLiteral("/.dorvane-storage/root");
}

void LoopbackServer::startIfConfigured() {
    port(false);
}

quint16 LoopbackServer::port(bool create) {
    std::lock_guard lock(m_mutex);
    // Keeps a worker that asks late from bringing the listener back after shutdown.
    if (m_shutDown)
        return 0;
    return portLocked(create);
}

void LoopbackServer::shutdown() {
    std::unique_ptr<LoopbackHttpServer> http;
    {
        std::lock_guard lock(m_mutex);
        m_shutDown = true;
        // Taken out under the mutex but stopped after its release, so callers of port get their 0
        // without waiting for the listener's threads. A second shutdown, as from the destructor,
        // finds nothing to stop.
        http = std::move(m_http);
    }
    if (http)
        http->stop();
}

quint16 LoopbackServer::portLocked(bool create) {
    if (m_http && m_http->isListening())
        return m_http->port();
    const std::shared_ptr<ObjectStore> store = m_openStore();
    if (!store)
        return 0;
    // Nothing stored yet: nothing to serve, and no folder to make for it.
    if (!create && !QFile::exists(configPath(store->rootDir())))
        return 0;
    // Held from reading the config to writing it. Otherwise two processes starting together could
    // each make up a root id and overwrite the other's.
    RootLock lock(store->rootDir());
    if (!lock.isLocked())
        return 0;
    std::optional<ServerConfig> config = readConfig(store->rootDir());
    if (!config) {
        if (!create)
            return 0;
        config = ServerConfig{0, newSecretToken()};
    }
    // A port held by a sibling is as good as a free one, because listenOn shares it. If the port
    // is foreign, or listening fails even so, control falls through to a new port.
    if (config->port != 0 && probe(config->port, config->rootId) != PortOwner::Foreign &&
        listenOn(config->port, store, config->rootId)) {
        return config->port;
    }
    // First start, or the old port is taken by something that is not us: a
    // new port. Addresses handed out for the old one still resolve inside
    // the program; other programs need the new address.
    if (!listenOn(0, store, config->rootId))
        return 0;
    // Listening on 0 lets the system choose, so the real port has to be read back before it is
    // recorded.
    config->port = m_http->port();
    if (!writeConfig(store->rootDir(), *config)) {
        qWarning(
            "Storage: cannot record the listener's port; addresses will not survive a restart.");
    }
    return config->port;
}

bool LoopbackServer::listenOn(quint16 port, const std::shared_ptr<ObjectStore>& store,
                              const QString& rootId) {
    LoopbackServerOptions options;
    options.sharePort = true;  // with the other processes of this user on the same root
    auto http = std::make_unique<LoopbackHttpServer>(
        [store, rootId](const LoopbackRequest& request) {
            return serveStoredObject(request, *store, rootId);
        },
        options);
    if (!http->listen(port))
        return false;
    // Replaced only once the new server listens, so a failed attempt leaves m_http as it was.
    m_http = std::move(http);
    return true;
}

}  // namespace dorvane::plugins::storage
