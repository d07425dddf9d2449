/*
 * Gives access to stored files through calls to a plugin, and follows uploads through the plugin's
 * event stream. Reference turns each read, lookup or deletion into one call on kChannel and
 * converts the CBOR answer. An upload goes another way: putData() opens a stream on
 * kUploadChannel, and its handlers update a shared UploadTask::State, which publish() passes on
 * for progress and end() closes once. Copies of a task look at that same state, so snapshot(),
 * snapshotEvents() and result() agree. Messengers are kept as QPointer, which turns null when the
 * messenger is destroyed.
 */
#include "platform/storage/firebase_storage.h"

#include <QCborMap>
#include <QUuid>
#include <vector>

#include "engine/binary_messenger.h"
#include "platform/async/completer.h"
#include "platform/channels/channel_client.h"
#include "platform/cloud/cloud_call.h"

namespace dorvane::cloud {

namespace {

const QString kPlugin = QStringLiteral("firebase_storage");
const QString kChannel = QStringLiteral("dorvane/firebase_storage");
const QString kUploadChannel = QStringLiteral("dorvane/firebase_storage/upload");

// Calls a method of the plugin, raising its failures as CloudException.
QCoro::Task<QCborValue> call(QPointer<engine::BinaryMessenger> messenger, QString method,
                             QCborMap arguments) {
    return invokeCloudMethod(messenger.data(), kPlugin, kChannel, std::move(method),
                             std::move(arguments));
}

// Paths are passed on as given: the plugin refuses empty segments, "..",
// absolute paths and the like instead of this client quietly mending them
// into the path of some other object.
QString joinPath(const QString& base, const QString& path) {
    // The root has an empty path, so "a" below it stays "a"; joining regardless would give "/a",
    // an absolute path. An empty child likewise returns the base without a trailing slash, and "a"
    // with "b" gives "a/b".
    if (base.isEmpty())
        return path;
    if (path.isEmpty())
        return base;
    return base + QLatin1Char('/') + path;
}

QCborMap pathArguments(const QString& path) {
    return QCborMap{{QStringLiteral("path"), path}};
}

// An answer without a text "path" gives an empty string, which is also the path of the root
// reference.
QString pathOf(const QCborValue& answer) {
    return answer.toMap().value(QStringLiteral("path")).toString();
}

// Keys that are missing or of another type do not fail: texts become empty and the size becomes 0.
FullMetadata metadataFromCbor(const QCborMap& m) {
    FullMetadata metadata;
    metadata.bucket = m.value(QStringLiteral("bucket")).toString();
    metadata.fullPath = m.value(QStringLiteral("fullPath")).toString();
    metadata.name = m.value(QStringLiteral("name")).toString();
    metadata.size = m.value(QStringLiteral("size")).toInteger();
    metadata.contentType = m.value(QStringLiteral("contentType")).toString();
    metadata.cacheControl = m.value(QStringLiteral("cacheControl")).toString();
    const QCborMap custom = m.value(QStringLiteral("customMetadata")).toMap();
    // Custom metadata is text on both sides; a value that is not a string arrives here as an empty
    // one.
    for (auto it = custom.begin(); it != custom.end(); ++it) {
        metadata.customMetadata.insert(it.key().toString(), it.value().toString());
    }
    metadata.timeCreated = Timestamp::fromCbor(m.value(QStringLiteral("timeCreated")));
    metadata.updated = Timestamp::fromCbor(m.value(QStringLiteral("updated")));
    return metadata;
}

}  // namespace

// What all copies of a task and the stream handlers share. It changes through the handlers in
// putData() until `done` is set; after that the snapshot and the error stay as they are, so late
// callers can still be answered from them.
struct UploadTask::State {
    QString taskId;
    QPointer<engine::BinaryMessenger> messenger;
    TaskSnapshot snapshot;
    bool done = false;
    // Null after a success, so `done` has to be looked at first: a null error alone also fits a
    // running upload.
    std::exception_ptr error;
    std::vector<platform::Completer<TaskSnapshot>> waiters;
    std::vector<std::pair<quint64, platform::StreamSink<TaskSnapshot>>> listeners;
    // Ids are handed out once and not reused, so a stream's teardown removes its own entry and no
    // later one.
    quint64 nextListener = 0;
    platform::Subscription subscription;
    // Keeps the upload followed until its end even when no task is kept.
    std::shared_ptr<State> self;

    // Walks a copy of the list, because a listener may start or stop listening from inside add(),
    // which would invalidate the iteration over the member.
    void publish() {
        auto listeners = this->listeners;
        for (auto& [id, sink] : listeners)
            sink.add(snapshot);
    }

    // Settles the upload for everybody, with `failure` null on success. The caller must have put
    // the final state into the snapshot before, as that is what listeners and waiters receive. A
    // second call does nothing.
    void end(std::exception_ptr failure) {
        if (done)
            return;
        // Set before anybody is told, so code reacting to the end already finds a finished upload
        // and does not add itself to the lists emptied below.
        done = true;
        error = failure;
        // `self` may be the last owner of this state. Moving it to a local both breaks the cycle
        // and keeps the members valid up to the cancel() at the bottom.
        auto keep = std::move(self);  // released when this call returns
        auto listeners = std::exchange(this->listeners, {});
        for (auto& [id, sink] : listeners) {
            if (failure) {
                sink.addError(failure);
            } else {
                sink.add(snapshot);
            }
            sink.close();
        }
        for (auto& waiter : std::exchange(waiters, {})) {
            if (failure) {
                waiter.completeError(failure);
            } else {
                waiter.complete(snapshot);
            }
        }
        // Stopping the subscription from inside its own callback is fine:
        // the stream checks that it is still active after every call.
        subscription.cancel();
    }
};

platform::Stream<TaskSnapshot> UploadTask::snapshotEvents() const {
    // The stream holds the state weakly, so keeping a stream does not keep a finished upload's
    // state alive. If the state is gone when somebody listens, the stream closes without a
    // snapshot.
    std::weak_ptr<State> weak = m_state;
    return platform::Stream<TaskSnapshot>([weak](platform::StreamSink<TaskSnapshot> sink)
                                              -> platform::Stream<TaskSnapshot>::Teardown {
        auto state = weak.lock();
        if (!state) {
            sink.close();
            return {};
        }
        // Nothing more will be published, so the outcome is replayed from the stored values. It is
        // posted to the event loop, which lets the listening call return before the first event
        // arrives.
        if (state->done) {
            const TaskSnapshot last = state->snapshot;
            const std::exception_ptr error = state->error;
            platform::detail::postToEventLoop([sink, last, error]() {
                if (error) {
                    sink.addError(error);
                } else {
                    sink.add(last);
                }
                sink.close();
            });
            return {};
        }
        // Registers first and posts the snapshot as it is now, so a new listener hears the current
        // progress without waiting for the next step.
        const quint64 id = state->nextListener++;
        state->listeners.emplace_back(id, sink);
        const TaskSnapshot current = state->snapshot;
        platform::detail::postToEventLoop([sink, current]() { sink.add(current); });
        return [weak, id]() {
            if (auto s = weak.lock()) {
                std::erase_if(s->listeners, [id](const auto& entry) { return entry.first == id; });
            }
        };
    });
}

TaskSnapshot UploadTask::snapshot() const {
    return m_state->snapshot;
}

QCoro::Task<TaskSnapshot> UploadTask::result() const {
    // A copy in the coroutine's frame: the task object may be gone by the time the upload ends.
    std::shared_ptr<State> state = m_state;
    if (state->done) {
        if (state->error)
            std::rethrow_exception(state->error);
        co_return state->snapshot;
    }
    // Still running: end() completes or fails this waiter. Several callers may wait at once, each
    // with its own completer.
    platform::Completer<TaskSnapshot> completer;
    state->waiters.push_back(completer);
    co_return co_await completer.future();
}

// Only asks. The snapshot and the waiters change when the upload's own stream reports the
// cancellation, not when this call returns. A finished upload answers false without a call, and so
// does an answer that is not a boolean.
QCoro::Task<bool> UploadTask::cancel() const {
    std::shared_ptr<State> state = m_state;
    if (state->done)
        co_return false;
    // (Arguments are made before co_await: g++ 12 cannot take QStringLiteral
    // inside an awaited expression.)
    const QString method = QStringLiteral("cancelTask");
    const QCborMap arguments{{QStringLiteral("taskId"), state->taskId}};
    const QCborValue answer = co_await call(state->messenger, method, arguments);
    co_return answer.toBool();
}

Reference::Reference(engine::BinaryMessenger* messenger, QString fullPath)
    : m_messenger(messenger), m_path(std::move(fullPath)) {}

// The part after the last slash: "a/b/c.png" gives "c.png", a path without a slash gives itself,
// and the root gives an empty string.
QString Reference::name() const {
    return m_path.section(QLatin1Char('/'), -1);
}

Reference Reference::child(const QString& path) const {
    return Reference(m_messenger.data(), joinPath(m_path, path));
}

// Builds the shared state and then listens to the upload stream, with the file's bytes among the
// stream's arguments. There is no separate start call, and the task is returned without waiting
// for the plugin.
UploadTask Reference::putData(QByteArray data, SettableMetadata metadata) const {
    auto state = std::make_shared<UploadTask::State>();
    // A deliberate cycle, which end() breaks. Each way the stream can finish has to reach end(),
    // or the state would stay in memory.
    state->self = state;
    // The id is chosen on this side, so cancel() can name the upload before any event has come
    // back.
    state->taskId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    state->messenger = m_messenger;
    // Known from the data already, so the first snapshot can show 0 of the full size; later events
    // overwrite it.
    state->snapshot.totalBytes = data.size();

    QCborMap custom;
    for (auto it = metadata.customMetadata.cbegin(); it != metadata.customMetadata.cend(); ++it) {
        custom.insert(it.key(), it.value());
    }
    const QCborMap arguments{{QStringLiteral("taskId"), state->taskId},
                             {QStringLiteral("path"), m_path},
                             {QStringLiteral("data"), data},
                             {QStringLiteral("metadata"),
                              QCborMap{{QStringLiteral("contentType"), metadata.contentType},
                                       {QStringLiteral("cacheControl"), metadata.cacheControl},
                                       {QStringLiteral("customMetadata"), custom}}}};

    // The handlers hold the state weakly, which leaves `self` as the one link that keeps an upload
    // without a task alive.
    std::weak_ptr<UploadTask::State> weak = state;
    state->subscription =
        platform::eventStream(m_messenger.data(), kUploadChannel, arguments)
            .listen(
                [weak](const QCborValue& event) {
                    auto s = weak.lock();
                    // Events that arrive after the end are dropped, so the final snapshot cannot
                    // be overwritten.
                    if (!s || s->done)
                        return;
                    const QCborMap e = event.toMap();
                    s->snapshot.bytesTransferred =
                        e.value(QStringLiteral("bytesTransferred")).toInteger();
                    s->snapshot.totalBytes = e.value(QStringLiteral("totalBytes")).toInteger();
                    // Only "success" finishes the upload here; any other state text counts as
                    // progress. State and metadata are filled in before end(), which sends the
                    // snapshot out.
                    if (e.value(QStringLiteral("state")).toString() == QLatin1String("success")) {
                        s->snapshot.state = TaskState::Success;
                        s->snapshot.metadata =
                            metadataFromCbor(e.value(QStringLiteral("metadata")).toMap());
                        s->end(nullptr);
                    } else {
                        s->publish();
                    }
                },
                [weak](std::exception_ptr error) {
                    auto s = weak.lock();
                    if (!s || s->done)
                        return;
                    // Brought into the plugin's exception form first, then rethrown, since an
                    // exception_ptr can only be examined by catching it. The code tells a
                    // cancellation from the other failures, but both reach the waiters as an
                    // error.
                    error = asCloudError(kPlugin, error);
                    try {
                        std::rethrow_exception(error);
                    } catch (const CloudException& e) {
                        s->snapshot.state = e.code() == QLatin1String(codes::kCancelled)
                                                ? TaskState::Canceled
                                                : TaskState::Error;
                    } catch (...) {
                        s->snapshot.state = TaskState::Error;
                    }
                    s->end(error);
                },
                [weak]() {
                    // The stream closed. After a success or an error `done` is already set and
                    // this does nothing; otherwise the upload is failed here, so that result()
                    // does not wait for an end that never comes.
                    auto s = weak.lock();
                    if (!s || s->done)
                        return;
                    s->snapshot.state = TaskState::Error;
                    s->end(std::make_exception_ptr(
                        CloudException(kPlugin, QString::fromLatin1(codes::kUnknown),
                                       QStringLiteral("The upload ended without a result."))));
                });
    return UploadTask(state);
}

QCoro::Task<QString> Reference::getDownloadURL() const {
    const QString method = QStringLiteral("getDownloadURL");
    const QCborValue answer = co_await call(m_messenger, method, pathArguments(m_path));
    co_return answer.toString();
}

QCoro::Task<FullMetadata> Reference::getMetadata() const {
    const QString method = QStringLiteral("getMetadata");
    const QCborValue answer = co_await call(m_messenger, method, pathArguments(m_path));
    co_return metadataFromCbor(answer.toMap());
}

// The limit is sent along for the plugin to apply; nothing is measured here. The default is 10 *
// 1024 * 1024 = 10485760 bytes.
QCoro::Task<QByteArray> Reference::getData(qint64 maxSize) const {
    const QString method = QStringLiteral("getData");
    const QCborMap arguments{{QStringLiteral("path"), m_path},
                             {QStringLiteral("maxSize"), maxSize}};
    const QCborValue answer = co_await call(m_messenger, method, arguments);
    co_return answer.toByteArray();
}

// The answer carries nothing of use; a failed deletion shows as the exception raised by the
// awaited call.
QCoro::Task<void> Reference::remove() const {
    const QString method = QStringLiteral("delete");
    co_await call(m_messenger, method, pathArguments(m_path));
}

FirebaseStorage& FirebaseStorage::instance() {
    static FirebaseStorage storage(platform::defaultMessenger());
    // The engine's messenger may have been set after the first use.
    if (!storage.m_messenger)
        storage.m_messenger = platform::defaultMessenger();
    return storage;
}

FirebaseStorage::FirebaseStorage(engine::BinaryMessenger* messenger) : m_messenger(messenger) {}

engine::BinaryMessenger* FirebaseStorage::messenger() const {
    return m_messenger.data();
}

// The path is not checked here, so a malformed one shows up with the first call made on the
// reference.
Reference FirebaseStorage::ref(const QString& path) const {
    return Reference(m_messenger.data(), path);
}

QCoro::Task<Reference> FirebaseStorage::refFromURL(QString url) const {
    // Copied before the wait, as this object may not outlive it. If the messenger is destroyed
    // meanwhile, the copy turns null and the reference is made without one instead of with a
    // dangling pointer.
    QPointer<engine::BinaryMessenger> messenger = m_messenger;
    const QString method = QStringLiteral("refFromURL");
    const QCborMap arguments{{QStringLiteral("url"), url}};
    const QCborValue answer = co_await call(messenger, method, arguments);
    co_return Reference(messenger.data(), pathOf(answer));
}

}  // namespace dorvane::cloud
