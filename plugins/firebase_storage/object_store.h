#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace dorvane::plugins::storage {

// The codes this plugin answers with; the app's storage client raises them
// as its CloudException codes.
namespace codes {
inline constexpr const char* kNotFound = "not-found";
inline constexpr const char* kCancelled = "cancelled";
inline constexpr const char* kInvalidArgument = "invalid-argument";
inline constexpr const char* kPermissionDenied = "permission-denied";
inline constexpr const char* kUnavailable = "unavailable";
inline constexpr const char* kOutOfRange = "out-of-range";
inline constexpr const char* kUnknown = "unknown";
}  // namespace codes

struct StorageError {
    QString code;
    QString message;
};

struct ObjectMetadata {
    QString fullPath;
    qint64 size = 0;
    QString contentType;
    QString cacheControl;
    QMap<QString, QString> customMetadata;
    qint64 timeCreatedMicros = 0;
    qint64 updatedMicros = 0;
    // The secret part of the download address; new with every upload, so an
    // address handed out for replaced content stops working.
    QString downloadToken;
};

template <typename T>
struct StoreResult {
    std::optional<T> value;
    StorageError error;
    bool ok() const { return value.has_value(); }
};

// Held while files of the root change or are read together: one holder in the
// process at a time, and across processes through a lock file in the root.
class RootLock {
public:
    explicit RootLock(const QString& rootDir);
    ~RootLock();
    bool isLocked() const { return m_locked; }

private:
    bool m_locked = false;
    class Private;
    std::unique_ptr<Private> d;
};

// The stored objects of one bucket: each object is a file named after the
// SHA-256 of its path, with its metadata in a JSON file beside it, both
// owner-only in owner-only folders (the metadata holds the download token).
// Both are written to temporary files and renamed into place, data first,
// under the root lock; a reader that finds the data file's size differing
// from the metadata treats the object as missing. When the metadata cannot
// be put in place, the object replaced comes back whole. Thread-safe.
class ObjectStore {
public:
    ObjectStore(QString rootDir, QString bucket);

    const QString& rootDir() const { return m_rootDir; }
    const QString& bucket() const { return m_bucket; }

    struct Upload {
        QString path;
        QByteArray data;
        QString contentType;
        QString cacheControl;
        QMap<QString, QString> customMetadata;
    };
    struct UploadHooks {
        // After each written chunk: bytes written so far, total bytes.
        std::function<void(qint64, qint64)> progress;
        // Asked between chunks; false stops the upload as cancelled.
        std::function<bool()> keepGoing;
        // Asked once, under the root lock, right before the object is
        // replaced; false stops the upload as cancelled.
        std::function<bool()> beginCommit;
    };
    StoreResult<ObjectMetadata> write(const Upload& upload, const UploadHooks& hooks);
    StoreResult<ObjectMetadata> metadata(const QString& path);
    std::optional<StorageError> remove(const QString& path);
    // The object's content; "out-of-range" when it is larger than `maxBytes`.
    StoreResult<QByteArray> read(const QString& path, qint64 maxBytes);
    // The object's metadata and content when `token` is its download token.
    std::optional<std::pair<ObjectMetadata, QByteArray>> readWithToken(const QString& path,
                                                                       const QString& token);

    static constexpr qint64 kChunkSize = 64 * 1024;

private:
    QString objectsDir() const;
    QString dataFile(const QString& path) const;
    QString metaFile(const QString& path) const;
    std::optional<ObjectMetadata> readMetadataLocked(const QString& path) const;

    QString m_rootDir;
    QString m_bucket;
};

// A new random token of 64 hexadecimal characters.
QString newSecretToken();
// Constant-time comparison of two tokens.
bool tokensEqual(const QString& a, const QString& b);

}  // namespace dorvane::plugins::storage
