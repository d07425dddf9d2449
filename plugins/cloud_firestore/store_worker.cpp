#include "plugins/cloud_firestore/store_worker.h"

#include <QCborArray>
#include <QCborMap>
#include <QDebug>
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

StoreWorker::StoreWorker(QString filePath) : m_filePath(std::move(filePath)) {}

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

void StoreWorker::noteFailure(const FirestoreError& error) {
    // A store found damaged, or that cannot be opened, stays closed for the
    // rest of the run: nothing is written on it, and every request gets the
    // same answer, without reading the file again.
    if (error.code() == QLatin1String(SqliteStore::kDamaged) ||
        error.code() == QLatin1String(SqliteStore::kUnusable)) {
        if (!m_unusable)
            qWarning().noquote() << "The document store cannot be used:" << error.message();
        m_unusable = error;
        m_store.reset();
    }
}

void StoreWorker::get(const DocumentPath& path, qint64 transaction,
                      const std::shared_ptr<engine::MethodResult>& result) {
    try {
        const SqliteStore::Document document =
            transaction ? store().getLatest(path, calledOffCheck(transaction)) : store().get(path);
        QCborMap reply = documentReply(document);
        reply.insert(QStringLiteral("version"), document.version);
        result->success(reply);
    } catch (const FirestoreError& error) {
        noteFailure(error);
        result->error(error.code(), error.message());
    }
}

void StoreWorker::query(const QueryRequest& queryRequest,
                        const std::shared_ptr<engine::MethodResult>& result) {
    try {
        result->success(
            QCborMap{{QStringLiteral("docs"), embedded(encodedDocs(store().query(queryRequest)))}});
    } catch (const FirestoreError& error) {
        noteFailure(error);
        result->error(error.code(), error.message());
    }
}

void StoreWorker::commit(const CommitRequest& request,
                         const std::shared_ptr<engine::MethodResult>& result) {
    SqliteStore::Changes changes;
    try {
        changes = store().commit(request, nowMicros(), calledOffCheck(request.transaction));
    } catch (const FirestoreError& error) {
        noteFailure(error);
        result->error(error.code(), error.message());
        return;
    }
    result->success();
    if (!changes.documents.isEmpty())
        refresh(&changes);
}

StoreWorker::Snapshot StoreWorker::snapshot(const ListenTarget& target) {
    if (target.isQuery) {
        QByteArray docs = encodedDocs(store().query(target.query));
        QCborValue event = QCborMap{{QStringLiteral("docs"), embedded(docs)}};
        return {std::move(event), std::move(docs)};
    }
    const SqliteStore::Document document = store().get(target.document);
    return {documentReply(document),
            document.exists ? QByteArray(1, '+') + document.data : QByteArray()};
}

void StoreWorker::listen(qint64 id, const ListenTarget& target,
                         const std::shared_ptr<engine::EventSink>& sink) {
    if (!sink->isActive())
        return;  // cancelled before it started
    Listener listener{target, sink, {}};
    try {
        Snapshot first = snapshot(target);
        listener.last = std::move(first.signature);
        sink->success(first.event);
    } catch (const FirestoreError& error) {
        noteFailure(error);
        sink->error(error.code(), error.message());
        return;
    }
    m_listeners.insert(id, std::move(listener));
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        m_pollTimer->setInterval(kPollIntervalMs);
        connect(m_pollTimer, &QTimer::timeout, this, &StoreWorker::poll);
    }
    if (!m_pollTimer->isActive())
        m_pollTimer->start();
}

void StoreWorker::cancel(qint64 id) {
    m_listeners.remove(id);
    if (m_listeners.isEmpty() && m_pollTimer)
        m_pollTimer->stop();
}

void StoreWorker::close() {
    m_listeners.clear();
    if (m_pollTimer)
        m_pollTimer->stop();
    m_store.reset();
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
    if (!m_store || m_listeners.isEmpty())
        return;
    bool changed = false;
    try {
        changed = m_store->changedElsewhere();
    } catch (const FirestoreError&) {
        return;  // busy for a moment; the next poll looks again
    }
    if (changed)
        refresh(nullptr);
}

void StoreWorker::refresh(const SqliteStore::Changes* changes) {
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
        const ListenTarget& target = it->target;
        if (changes) {
            const bool affected = target.isQuery
                                      ? changes->collections.contains(target.query.collection)
                                      : changes->documents.contains(target.document.full());
            if (!affected)
                continue;
        }
        try {
            Snapshot next = snapshot(target);
            if (next.signature == it->last)
                continue;
            it->last = std::move(next.signature);
            it->sink->success(next.event);
        } catch (const FirestoreError& error) {
            noteFailure(error);
            it->sink->error(error.code(), error.message());
            m_listeners.erase(it);
        }
    }
    if (m_listeners.isEmpty() && m_pollTimer)
        m_pollTimer->stop();
}

}  // namespace dorvane::plugins::firestore
