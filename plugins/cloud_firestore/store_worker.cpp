#include "plugins/cloud_firestore/store_worker.h"

#include <QCborArray>
#include <QCborMap>
#include <QDebug>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "engine/app_support_dir.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "plugins/cloud_firestore/firestore_error.h"

namespace dorvane::plugins::firestore {

namespace {

// The head of a CBOR data item: its major type and argument.
void appendHead(QByteArray& out, quint8 major, quint64 argument) {
    const char type = char(major << 5);
    if (argument < 24) {
        out.append(char(type | argument));
        return;
    }
    int bytes = 8;
    char info = 27;
    if (argument <= 0xff) {
        bytes = 1;
        info = 24;
    } else if (argument <= 0xffff) {
        bytes = 2;
        info = 25;
    } else if (argument <= 0xffffffffULL) {
        bytes = 4;
        info = 26;
    }
    out.append(char(type | info));
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((argument >> (8 * i)) & 0xff));
}

// Stored documents travel as they are kept, wrapped as embedded CBOR: the
// store's thread neither decodes nor encodes them again, and the client
// decodes each once.
QCborValue embedded(const QByteArray& cbor) {
    return QCborValue(QCborKnownTags::EncodedCbor, cbor);
}

// [[id, fields], ...] written around the stored encodings.
QByteArray encodedDocs(const std::vector<SqliteStore::Row>& rows) {
    qsizetype size = 9;
    for (const auto& row : rows)
        size += row.data.size() + row.id.size() * 3 + 12;
    QByteArray out;
    out.reserve(size);
    appendHead(out, 4, rows.size());
    for (const auto& row : rows) {
        const QByteArray id = row.id.toUtf8();
        appendHead(out, 4, 2);
        appendHead(out, 3, id.size());
        out.append(id);
        out.append(row.data);
    }
    return out;
}

QCborMap documentReply(const SqliteStore::Document& document) {
    QCborMap reply{{QStringLiteral("exists"), document.exists}};
    reply.insert(QStringLiteral("data"), document.exists ? embedded(document.data) : QCborValue());
    return reply;
}

qint64 nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

StoreWorker::StoreWorker(QString filePath, std::chrono::milliseconds pollInterval)
    : m_filePath(std::move(filePath)), m_pollInterval(pollInterval) {}

StoreWorker::~StoreWorker() = default;

QString StoreWorker::defaultFilePath() {
    return engine::appSupportDir() + QStringLiteral("/cloud_firestore.sqlite");
}

SqliteStore& StoreWorker::store() {
    if (m_unusable)
        throw *m_unusable;
    if (!m_store) {
        if (m_filePath.isEmpty())
            m_filePath = defaultFilePath();
        try {
            m_store = std::make_unique<SqliteStore>(m_filePath);
        } catch (const FirestoreError& error) {
            noteFailure(error);
            throw;
        }
    }
    return *m_store;
}

void StoreWorker::prepare() {
    try {
        store();
    } catch (const FirestoreError&) {
        // store() has noted what the first request will be told.
    }
}

void StoreWorker::noteFailure(const FirestoreError& error) {
    // A store found damaged, or that cannot be used as it is, stays closed
    // for the rest of the run: nothing is written on it, and every request
    // gets the same answer, without reading the file again. One that could
    // not be opened is tried again by the next request: once the user has
    // freed space on a full disk, saving works without a restart.
    if (error.isOpenFailure())
        return;
    if (error.code() == QLatin1String(SqliteStore::kDamaged) ||
        error.code() == QLatin1String(SqliteStore::kUnusable)) {
        if (!m_unusable)
            qWarning().noquote() << "The document store cannot be used:" << error.message();
        m_unusable = error;
        m_store.reset();
    }
}

AccessRules StoreWorker::rules(const Identity& identity) {
    return AccessRules(identity, [this](const DocumentPath& path) -> std::optional<QCborMap> {
        const SqliteStore::Document document = store().get(path);
        if (!document.exists)
            return std::nullopt;
        return QCborValue::fromCbor(document.data).toMap();
    });
}

void StoreWorker::get(const DocumentPath& path, qint64 transaction, const Identity& identity,
                      const std::shared_ptr<engine::MethodResult>& result) {
    try {
        const SqliteStore::Document document =
            transaction ? store().getLatest(path, calledOffCheck(transaction)) : store().get(path);
        rules(identity).checkGet(
            path, document.exists ? std::optional<QByteArray>(document.data) : std::nullopt);
        QCborMap reply = documentReply(document);
        reply.insert(QStringLiteral("version"), document.version);
        result->success(reply);
    } catch (const FirestoreError& error) {
        noteFailure(error);
        result->error(error.code(), error.message());
    }
}

void StoreWorker::query(const QueryRequest& queryRequest, const Identity& identity,
                        const std::shared_ptr<engine::MethodResult>& result) {
    try {
        store();  // a store that cannot be used says so before any rule
        rules(identity).checkQuery(queryRequest);
        result->success(
            QCborMap{{QStringLiteral("docs"), embedded(encodedDocs(store().query(queryRequest)))}});
    } catch (const FirestoreError& error) {
        noteFailure(error);
        result->error(error.code(), error.message());
    }
}

void StoreWorker::commit(const CommitRequest& request, const Identity& identity,
                         const std::shared_ptr<engine::MethodResult>& result) {
    SqliteStore::Changes changes;
    try {
        AccessRules judge = rules(identity);
        changes = store().commit(request, nowMicros(), calledOffCheck(request.transaction),
                                 [&judge](const std::vector<CommitDocument>& documents) {
                                     judge.checkCommit(documents);
                                 });
    } catch (const FirestoreError& error) {
        noteFailure(error);
        result->error(error.code(), error.message());
        return;
    }
    result->success();
    if (!changes.documents.isEmpty())
        refresh(&changes);
}

StoreWorker::Snapshot StoreWorker::snapshot(const ListenTarget& target, const Identity& identity) {
    if (target.isQuery) {
        store();
        rules(identity).checkQuery(target.query);
        QByteArray docs = encodedDocs(store().query(target.query));
        QCborValue event = QCborMap{{QStringLiteral("docs"), embedded(docs)}};
        return {std::move(event), std::move(docs)};
    }
    const SqliteStore::Document document = store().get(target.document);
    rules(identity).checkGet(
        target.document, document.exists ? std::optional<QByteArray>(document.data) : std::nullopt);
    return {documentReply(document),
            document.exists ? QByteArray(1, '+') + document.data : QByteArray()};
}

void StoreWorker::listen(qint64 id, const ListenTarget& target, const Identity& identity,
                         const std::shared_ptr<engine::EventSink>& sink) {
    if (!sink->isActive())
        return;  // cancelled before it started
    Listener listener{target, identity, sink, {}};
    try {
        Snapshot first = snapshot(target, identity);
        listener.last = std::move(first.signature);
        sink->success(first.event);
    } catch (const FirestoreError& error) {
        noteFailure(error);
        sink->error(error.code(), error.message());
        return;
    }
    m_listeners.insert(id, std::move(listener));
    startWatching();
}

void StoreWorker::cancel(qint64 id) {
    m_listeners.remove(id);
    if (m_listeners.isEmpty())
        stopWatching();
}

void StoreWorker::close() {
    m_listeners.clear();
    stopWatching();
    // Ended here, on the store's thread, where its notifier lives.
    m_watcher.reset();
    m_store.reset();
}

void StoreWorker::startWatching() {
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        m_pollTimer->setInterval(m_pollInterval);
        connect(m_pollTimer, &QTimer::timeout, this, &StoreWorker::poll);
        m_followUpTimer = new QTimer(this);
        m_followUpTimer->setSingleShot(true);
        m_followUpTimer->setTimerType(Qt::PreciseTimer);
        connect(m_followUpTimer, &QTimer::timeout, this, &StoreWorker::followUp);
    }
    if (!m_pollTimer->isActive())
        m_pollTimer->start();
    if (!m_watcher) {
        m_watcher = std::make_unique<QFileSystemWatcher>();
        connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this,
                &StoreWorker::onFileChanged);
        connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this,
                &StoreWorker::onFileChanged);
        watchFiles();
    }
}

// The file watch stays for the next listener: closing one costs the kernel
// tens of milliseconds, and its notices are ignored while nobody listens.
void StoreWorker::stopWatching() {
    if (m_pollTimer) {
        m_pollTimer->stop();
        m_followUpTimer->stop();
    }
}

// The store file and its write-ahead log, where another process's commit
// lands first, and their folder, so that a log made (or made again) later
// is watched too.
void StoreWorker::watchFiles() {
    if (!m_watcher || m_filePath.isEmpty())
        return;
    const QString folder = QFileInfo(m_filePath).absolutePath();
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    for (const QString& path : {m_filePath, m_filePath + QStringLiteral("-wal"), folder}) {
        if (!watched.contains(path) && QFileInfo::exists(path))
            m_watcher->addPath(path);
    }
}

void StoreWorker::onFileChanged() {
    watchFiles();
    m_followUps = 0;
    followUp();
}

// A change of the files comes as the other process writes its log, a
// moment before its commit is complete and readable: look now and, while
// nothing is seen, again after 1, 2, 4 ... 64 ms; the poll covers the rest.
void StoreWorker::followUp() {
    constexpr int kFollowUps = 7;
    if (m_listeners.isEmpty() || lookForOtherWriters() || m_followUps >= kFollowUps)
        return;
    m_followUpTimer->start(1 << m_followUps++);
}

void StoreWorker::callOff(qint64 transaction) {
    constexpr size_t kRemembered = 256;
    const QMutexLocker lock(&m_calledOffMutex);
    m_calledOff.push_back(transaction);
    if (m_calledOff.size() > kRemembered)
        m_calledOff.pop_front();
}

bool StoreWorker::isCalledOff(qint64 transaction) const {
    const QMutexLocker lock(&m_calledOffMutex);
    return std::find(m_calledOff.begin(), m_calledOff.end(), transaction) != m_calledOff.end();
}

SqliteStore::CalledOff StoreWorker::calledOffCheck(qint64 transaction) {
    if (transaction == 0)
        return {};
    return [this, transaction] { return isCalledOff(transaction); };
}

void StoreWorker::poll() {
    lookForOtherWriters();
}

bool StoreWorker::lookForOtherWriters() {
    if (!m_store || m_listeners.isEmpty())
        return false;
    bool changed = false;
    try {
        changed = m_store->changedElsewhere();
    } catch (const FirestoreError&) {
        return false;  // busy for a moment; the next look sees it
    }
    if (changed) {
        m_followUpTimer->stop();
        refresh(nullptr);
    }
    return changed;
}

void StoreWorker::refresh(const SqliteStore::Changes* changes) {
    // Who may read what follows memberships and operator records: a commit
    // that writes one judges every listener again.
    const bool accessChanged =
        changes && (changes->collections.contains(QStringLiteral("memberships")) ||
                    changes->collections.contains(QStringLiteral("platformAdmins")));
    // Copy the ids: a failing listener is dropped while we go.
    const QList<qint64> ids = m_listeners.keys();
    for (qint64 id : ids) {
        auto it = m_listeners.find(id);
        if (it == m_listeners.end())
            continue;
        if (!it->sink->isActive()) {
            m_listeners.erase(it);
            continue;
        }
        if (changes && !accessChanged) {
            const ListenTarget& target = it->target;
            const bool affected = target.isQuery
                                      ? changes->collections.contains(target.query.collection)
                                      : changes->documents.contains(target.document.full());
            if (!affected)
                continue;
        }
        update(id);
    }
    if (m_listeners.isEmpty())
        stopWatching();
}

void StoreWorker::update(qint64 id) {
    auto it = m_listeners.find(id);
    if (it == m_listeners.end())
        return;
    if (!it->sink->isActive()) {
        m_listeners.erase(it);
        return;
    }
    try {
        Snapshot next = snapshot(it->target, it->identity);
        if (next.signature != it->last) {
            it->last = std::move(next.signature);
            it->sink->success(next.event);
        }
    } catch (const FirestoreError& error) {
        noteFailure(error);
        it->sink->error(error.code(), error.message());
        m_listeners.erase(it);
    }
}

void StoreWorker::setIdentity(const Identity& identity) {
    const QList<qint64> ids = m_listeners.keys();
    for (qint64 id : ids) {
        auto it = m_listeners.find(id);
        if (it == m_listeners.end())
            continue;
        it->identity = identity;
        update(id);
    }
    if (m_listeners.isEmpty())
        stopWatching();
}

bool StoreWorker::isActiveMember(const QString& organizationId, const QString& uid) {
    try {
        return rules(Identity{false, CloudCaller{uid, false}}).isMember(organizationId);
    } catch (const FirestoreError& error) {
        noteFailure(error);
        return false;
    }
}

}  // namespace dorvane::plugins::firestore
