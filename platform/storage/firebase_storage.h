#pragma once

// The app's client of the file storage plugin: references to stored objects,
// uploads with progress and cancellation, download addresses, metadata and
// deletion. Failures arrive as cloud::CloudException with plugin
// "firebase_storage" and the codes of cloud_exception.h ("not-found",
// "cancelled", "invalid-argument", "unavailable", ...).

#include <qcorotask.h>
#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "platform/async/stream.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/timestamp.h"

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::cloud {

struct SettableMetadata {
    QString contentType;
    QString cacheControl;
    QMap<QString, QString> customMetadata;
};

struct FullMetadata {
    QString bucket;
    QString fullPath;
    QString name;
    qint64 size = 0;
    QString contentType;
    QString cacheControl;
    QMap<QString, QString> customMetadata;
    std::optional<Timestamp> timeCreated;
    std::optional<Timestamp> updated;
};

enum class TaskState { Running, Success, Canceled, Error };

struct TaskSnapshot {
    TaskState state = TaskState::Running;
    qint64 bytesTransferred = 0;
    qint64 totalBytes = 0;
    std::optional<FullMetadata> metadata;  // once the upload succeeded
};

// A running or finished upload. It starts when made and runs to its end
// whether or not anybody keeps the task; copies share it. UI thread only.
class UploadTask {
public:
    // The latest snapshot, then one per progress step and the last one; a
    // failed or cancelled upload ends the stream with its CloudException.
    platform::Stream<TaskSnapshot> snapshotEvents() const;
    TaskSnapshot snapshot() const;
    // The last snapshot of a successful upload; a failed one raises its
    // CloudException (code "cancelled" after a cancellation).
    QCoro::Task<TaskSnapshot> result() const;
    // Asks the plugin to stop the upload: true when it stopped before the
    // object was replaced, false when it had finished already.
    QCoro::Task<bool> cancel() const;

    struct State;

private:
    friend class Reference;
    explicit UploadTask(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

class Reference {
public:
    Reference() = default;
    Reference(engine::BinaryMessenger* messenger, QString fullPath);

    const QString& fullPath() const { return m_path; }
    QString name() const;
    // The reference `path` below this one (joined with '/', nothing mended:
    // the plugin refuses paths that are not plain relative object paths).
    Reference child(const QString& path) const;

    UploadTask putData(QByteArray data, SettableMetadata metadata = {}) const;
    // An address that reads the object back with a plain HTTP GET, valid
    // until the object is replaced or deleted.
    QCoro::Task<QString> getDownloadURL() const;
    QCoro::Task<FullMetadata> getMetadata() const;
    // The object's bytes, read by the storage itself, never over the network;
    // an object larger than `maxSize` fails "out-of-range".
    QCoro::Task<QByteArray> getData(qint64 maxSize = 10 * 1024 * 1024) const;
    QCoro::Task<void> remove() const;

private:
    QPointer<engine::BinaryMessenger> m_messenger;
    QString m_path;
};

class FirebaseStorage {
public:
    // The instance of the running app, on the default messenger.
    static FirebaseStorage& instance();

    explicit FirebaseStorage(engine::BinaryMessenger* messenger);

    // The root reference, or the one at `path`.
    Reference ref(const QString& path = QString()) const;
    // The object a download address of this storage names, whatever port
    // the address was handed out with; an address of another host or bucket,
    // or one with "..", fails "invalid-argument".
    QCoro::Task<Reference> refFromURL(QString url) const;

    engine::BinaryMessenger* messenger() const;

private:
    QPointer<engine::BinaryMessenger> m_messenger;
};

}  // namespace dorvane::cloud
