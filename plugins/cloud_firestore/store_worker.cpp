#include "plugins/cloud_firestore/store_worker.h"

#include <QCborArray>
#include <QCborMap>
#include <QTimer>
#include <chrono>

#include "engine/app_support_dir.h"
#include "engine/event_channel.h"
#include "engine/method_channel.h"
#include "plugins/cloud_firestore/firestore_error.h"

namespace dorvane::plugins::firestore {

namespace {

QCborValue decodeFields(const QByteArray& data) {
    return QCborValue::fromCbor(data);
}

QCborValue documentEvent(const SqliteStore::Document& document) {
    return QCborMap{{QStringLiteral("exists"), document.exists},
                    {QStringLiteral("data"), document.exists ? decodeFields(document.data) : QCborValue()}};
}

QCborValue queryEvent(const std::vector<SqliteStore::Row>& rows) {
    QCborArray docs;
    for (const auto& row : rows) docs.append(QCborArray{row.id, decodeFields(row.data)});
    return QCborMap{{QStringLiteral("docs"), docs}};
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
    if (!m_store) {
        if (m_filePath.isEmpty()) m_filePath = defaultFilePath();
        m_store = std::make_unique<SqliteStore>(m_filePath);
    }
    return *m_store;
}

void StoreWorker::get(const DocumentPath& path, bool latest, const std::shared_ptr<engine::MethodResult>& result) {
    try {
        const SqliteStore::Document document = latest ? store().getLatest(path) : store().get(path);
        result->success(QCborMap{
            {QStringLiteral("exists"), document.exists},
            {QStringLiteral("data"), document.exists ? decodeFields(document.data) : QCborValue()},
            {QStringLiteral("version"), document.version}});
    } catch (const FirestoreError& error) {
        result->error(error.code(), error.message());
    }
}

void StoreWorker::query(const QuerySpec& spec, const std::shared_ptr<engine::MethodResult>& result) {
    try {
        result->success(queryEvent(store().query(spec)));
    } catch (const FirestoreError& error) {
        result->error(error.code(), error.message());
    }
}

void StoreWorker::commit(const CommitRequest& request, const std::shared_ptr<engine::MethodResult>& result) {
    SqliteStore::Changes changes;
    try {
        changes = store().commit(request, nowMicros());
    } catch (const FirestoreError& error) {
        result->error(error.code(), error.message());
        return;
    }
    result->success();
    if (!changes.documents.isEmpty()) refresh(&changes);
}

QCborValue StoreWorker::snapshot(const ListenTarget& target) {
    if (target.isQuery) return queryEvent(store().query(target.query));
    return documentEvent(store().get(target.document));
}

void StoreWorker::listen(qint64 id, const ListenTarget& target, const std::shared_ptr<engine::EventSink>& sink) {
    if (!sink->isActive()) return;  // cancelled before it started
    Listener listener{target, sink, {}};
    try {
        const QCborValue first = snapshot(target);
        listener.last = first.toCbor();
        sink->success(first);
    } catch (const FirestoreError& error) {
        sink->error(error.code(), error.message());
        return;
    }
    m_listeners.insert(id, std::move(listener));
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        m_pollTimer->setInterval(kPollIntervalMs);
        connect(m_pollTimer, &QTimer::timeout, this, &StoreWorker::poll);
    }
    if (!m_pollTimer->isActive()) m_pollTimer->start();
}

void StoreWorker::cancel(qint64 id) {
    m_listeners.remove(id);
    if (m_listeners.isEmpty() && m_pollTimer) m_pollTimer->stop();
}

void StoreWorker::close() {
    m_listeners.clear();
    if (m_pollTimer) m_pollTimer->stop();
    m_store.reset();
}

void StoreWorker::poll() {
    if (!m_store || m_listeners.isEmpty()) return;
    bool changed = false;
    try {
        changed = m_store->changedElsewhere();
    } catch (const FirestoreError&) {
        return;  // busy for a moment; the next poll looks again
    }
    if (changed) refresh(nullptr);
}

void StoreWorker::refresh(const SqliteStore::Changes* changes) {
    // Copy the ids: a failing listener is dropped while we go.
    const QList<qint64> ids = m_listeners.keys();
    for (qint64 id : ids) {
        auto it = m_listeners.find(id);
        if (it == m_listeners.end()) continue;
        if (!it->sink->isActive()) {
            m_listeners.erase(it);
            continue;
        }
        const ListenTarget& target = it->target;
        if (changes) {
            const bool affected = target.isQuery ? changes->collections.contains(target.query.collection)
                                                 : changes->documents.contains(target.document.full());
            if (!affected) continue;
        }
        try {
            const QCborValue event = snapshot(target);
            QByteArray encoded = event.toCbor();
            if (encoded == it->last) continue;
            it->last = std::move(encoded);
            it->sink->success(event);
        } catch (const FirestoreError& error) {
            it->sink->error(error.code(), error.message());
            m_listeners.erase(it);
        }
    }
    if (m_listeners.isEmpty() && m_pollTimer) m_pollTimer->stop();
}

}  // namespace dorvane::plugins::firestore
