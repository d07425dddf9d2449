/*
 * Keeps each object as two files named after the SHA-256 of its path: the content, and JSON
 * metadata beside it. write prepares both as temporary files without a lock and swaps them in
 * under RootLock; lookups and removals take the same lock, so they do not meet a swap half done.
 * readMetadataLocked decides whether an object exists, and metadata, read, readWithToken and
 * remove all rely on it. Failures are returned as StorageError values, except in readWithToken,
 * which just returns nothing.
 */
#include "plugins/firebase_storage/object_store.h"

#include <sodium.h>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include <unistd.h>

#include "engine/owner_only_files.h"
#include "engine/save_file.h"

namespace dorvane::plugins::storage {

namespace {

// Orders the threads of this process, while the lock file orders processes. It is one mutex for
// all roots and not recursive: a thread that already holds a RootLock and makes another one
// deadlocks.
QMutex& processLock() {
    static QMutex mutex;
    return mutex;
}

qint64 nowMicros() {
    // Microseconds in unit only: the clock is read in milliseconds, so the last three digits are
    // zero.
    return QDateTime::currentMSecsSinceEpoch() * 1000;
}

StorageError notFound(const QString& path) {
    return {QString::fromLatin1(codes::kNotFound),
            QStringLiteral("No object exists at \"%1\".").arg(path)};
}

StorageError ioError(const QString& what) {
    return {QString::fromLatin1(codes::kUnknown), what};
}

StorageError cancelled() {
    return {QString::fromLatin1(codes::kCancelled), QStringLiteral("The upload was cancelled.")};
}

// The keys must stay the same as those fromJson reads, or objects already on disk stop being
// found.
QJsonObject toJson(const ObjectMetadata& m) {
    QJsonObject custom;
    for (auto it = m.customMetadata.cbegin(); it != m.customMetadata.cend(); ++it) {
        custom.insert(it.key(), it.value());
    }
    return QJsonObject{
        {QStringLiteral("fullPath"), m.fullPath},
        {QStringLiteral("size"), m.size},
        {QStringLiteral("contentType"), m.contentType},
        {QStringLiteral("cacheControl"), m.cacheControl},
        {QStringLiteral("customMetadata"), custom},
        {QStringLiteral("timeCreated"), m.timeCreatedMicros},
        {QStringLiteral("updated"), m.updatedMicros},
        {QStringLiteral("downloadToken"), m.downloadToken},
    };
}

std::optional<ObjectMetadata> fromJson(const QByteArray& bytes) {
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    ObjectMetadata m;
    m.fullPath = o.value(QStringLiteral("fullPath")).toString();
    // The default of -1 tells a missing size, which is rejected below, from a real 0, which is a
    // valid empty object. Missing times merely read as 0.
    m.size = o.value(QStringLiteral("size")).toInteger(-1);
    m.contentType = o.value(QStringLiteral("contentType")).toString();
    m.cacheControl = o.value(QStringLiteral("cacheControl")).toString();
    const QJsonObject custom = o.value(QStringLiteral("customMetadata")).toObject();
    for (auto it = custom.begin(); it != custom.end(); ++it) {
        m.customMetadata.insert(it.key(), it.value().toString());
    }
    m.timeCreatedMicros = o.value(QStringLiteral("timeCreated")).toInteger();
    m.updatedMicros = o.value(QStringLiteral("updated")).toInteger();
    m.downloadToken = o.value(QStringLiteral("downloadToken")).toString();
    if (m.fullPath.isEmpty() || m.size < 0 || m.downloadToken.isEmpty())
        return std::nullopt;
    return m;
}

}  // namespace

class RootLock::Private {
public:
    explicit Private(const QString& rootDir) : file(rootDir + QStringLiteral("/.lock")) {}
    QLockFile file;
};

// Takes the mutex first, then the lock file, waiting up to ten seconds for the file while other
// threads queue on the mutex. The folder has to exist before the lock file can be made in it. On
// failure the mutex is given back at once and nothing is held, so callers must check isLocked
// before they touch any files.
RootLock::RootLock(const QString& rootDir) {
    processLock().lock();
    engine::ensureOwnerOnlyDir(rootDir);
    d = std::make_unique<Private>(rootDir);
    // Another process of the program holds it only for a few file renames.
    m_locked = d->file.tryLock(10000);
    if (!m_locked)
        processLock().unlock();
}

RootLock::~RootLock() {
    if (!m_locked)
        return;
    // Released in reverse order, so the next thread to get the mutex does not find the lock file
    // still held by this one.
    d->file.unlock();
    processLock().unlock();
}

// Gives 32 random bytes as 64 hex digits, which need no escaping in an address. Used for download
// tokens and for the listener's root id. The static makes sodium_init run once, before the first
// bytes are drawn.
QString newSecretToken() {
    static const int ready = sodium_init();
    Q_UNUSED(ready);
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
}

// Compares in a time that does not depend on where the tokens first differ, so timing does not
// reveal a partly right guess. sodium_memcmp needs equal lengths, hence the size check. Two empty
// tokens do not match either, which refuses a request that carries none.
bool tokensEqual(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    if (x.size() != y.size() || x.isEmpty())
        return false;
    return sodium_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

ObjectStore::ObjectStore(QString rootDir, QString bucket)
    : m_rootDir(std::move(rootDir)), m_bucket(std::move(bucket)) {}

QString ObjectStore::objectsDir() const {
    return m_rootDir + QLatin1Char('/') + m_bucket + QStringLiteral("/objects");
}

// Hashing turns any object path into 64 hex digits, so slashes, ".." and long names in it have no
// effect on where the file lies.
QString ObjectStore::dataFile(const QString& path) const {
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return objectsDir() + QLatin1Char('/') + QString::fromLatin1(hash);
}

QString ObjectStore::metaFile(const QString& path) const {
    return dataFile(path) + QStringLiteral(".meta");
}

// The caller must hold the RootLock, or the two files may belong to different uploads. The size
// check catches a pair that does not fit: metadata that says 10 bytes beside a 12-byte data file
// reads as missing.
std::optional<ObjectMetadata> ObjectStore::readMetadataLocked(const QString& path) const {
    QFile meta(metaFile(path));
    if (!meta.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<ObjectMetadata> m = fromJson(meta.read(64 * 1024));
    // A hash collision or a half-replaced object both read as missing.
    if (!m || m->fullPath != path || QFileInfo(dataFile(path)).size() != m->size) {
        return std::nullopt;
    }
    return m;
}

// The slow part, copying the content, runs before the lock is taken, so a large upload does not
// hold up readers. Until the commits at the end, an existing object at the path is untouched, and
// an early return discards the temporary files with their QSaveFile objects.
StoreResult<ObjectMetadata> ObjectStore::write(const Upload& upload, const UploadHooks& hooks) {
    // Each level is the storage's own, also when an earlier version made it
    // readable by others.
    if (!engine::ensureOwnerOnlyDir(m_rootDir) ||
        !engine::ensureOwnerOnlyDir(m_rootDir + QLatin1Char('/') + m_bucket) ||
        !engine::ensureOwnerOnlyDir(objectsDir())) {
        return {std::nullopt, ioError(QStringLiteral("Cannot create the storage folder."))};
    }

    QSaveFile data(dataFile(upload.path));
    if (!data.open(QIODevice::WriteOnly) || !data.setPermissions(engine::kOwnerOnlyFile)) {
        return {std::nullopt,
                ioError(QStringLiteral("Cannot write the object: %1").arg(data.errorString()))};
    }
    const qint64 total = upload.data.size();
    qint64 written = 0;
    for (;;) {
        // Asked before each chunk and once more after the last: two and a half chunks make three
        // writes and four questions. An empty object is asked about once and reports no progress.
        if (hooks.keepGoing && !hooks.keepGoing()) {
            data.cancelWriting();
            return {std::nullopt, cancelled()};
        }
        if (written == total)
            break;
        const qint64 n = std::min(kChunkSize, total - written);
        if (data.write(upload.data.constData() + written, n) != n) {
            return {std::nullopt,
                    ioError(QStringLiteral("Cannot write the object: %1").arg(data.errorString()))};
        }
        written += n;
        if (hooks.progress)
            hooks.progress(written, total);
    }

    ObjectMetadata m;
    m.fullPath = upload.path;
    m.size = total;
    m.contentType = upload.contentType;
    m.cacheControl = upload.cacheControl;
    m.customMetadata = upload.customMetadata;
    m.timeCreatedMicros = m.updatedMicros = nowMicros();
    // A new token with each write, so replacing an object also ends the download addresses made
    // for the old content.
    m.downloadToken = newSecretToken();
    QSaveFile meta(metaFile(upload.path));
    if (!meta.open(QIODevice::WriteOnly) || !meta.setPermissions(engine::kOwnerOnlyFile) ||
        meta.write(QJsonDocument(toJson(m)).toJson(QJsonDocument::Compact)) < 0) {
        return {std::nullopt, ioError(QStringLiteral("Cannot write the object's metadata."))};
    }

    RootLock lock(m_rootDir);
    if (!lock.isLocked())
        return {std::nullopt, ioError(QStringLiteral("The storage folder is busy."))};
    // The last chance to cancel: no hook is called after this one, and nothing visible has changed
    // yet.
    if (hooks.beginCommit && !hooks.beginCommit()) {
        data.cancelWriting();
        meta.cancelWriting();
        return {std::nullopt, cancelled()};
    }
    // The object being replaced stays reachable under a second name until
    // the new metadata is in place: should that fail (a disk full by then),
    // the old content goes back beside its old metadata.
    const QByteArray target = QFile::encodeName(dataFile(upload.path));
    const QByteArray previous = target + ".previous";
    ::unlink(previous.constData());  // left by a run that ended here
    // A hard link, so the old content survives when the commit puts a new file at the target name.
    const bool hadPrevious = ::link(target.constData(), previous.constData()) == 0;
    // Saved at once because the calls that follow may change errno. ENOENT only means that the
    // path has no object yet; any other error stops here, while the old pair is still complete.
    const int linkError = hadPrevious ? 0 : errno;
    if (!hadPrevious && linkError != ENOENT) {
        data.cancelWriting();
        meta.cancelWriting();
        return {std::nullopt, ioError(QStringLiteral("Cannot store the object: %1")
                                          .arg(QString::fromLocal8Bit(std::strerror(linkError))))};
    }
    if (!engine::commitWhole(data)) {
        if (hadPrevious)
            ::unlink(previous.constData());
        return {std::nullopt,
                ioError(QStringLiteral("Cannot store the object: %1").arg(data.errorString()))};
    }
    // Content goes in before metadata. Between the two commits the new bytes lie beside the old
    // metadata, which is why both happen under one lock and why a failure here has to undo the
    // first.
    if (!engine::commitWhole(meta)) {
        // Without its metadata the new content must not pass for the old object.
        if (!hadPrevious || ::rename(previous.constData(), target.constData()) != 0) {
            // Reached on a first upload, or when the old content could not be put back. Both files
            // go, so the path reads as missing. A successful rename needs no clean-up, as it uses
            // up the second name.
            QFile::remove(metaFile(upload.path));
            QFile::remove(dataFile(upload.path));
        }
        return {std::nullopt, ioError(QStringLiteral("Cannot store the object's metadata."))};
    }
    if (hadPrevious)
        ::unlink(previous.constData());
    return {m, {}};
}

StoreResult<ObjectMetadata> ObjectStore::metadata(const QString& path) {
    RootLock lock(m_rootDir);
    if (!lock.isLocked())
        return {std::nullopt, ioError(QStringLiteral("The storage folder is busy."))};
    std::optional<ObjectMetadata> m = readMetadataLocked(path);
    if (!m)
        return {std::nullopt, notFound(path)};
    return {m, {}};
}

std::optional<StorageError> ObjectStore::remove(const QString& path) {
    RootLock lock(m_rootDir);
    if (!lock.isLocked())
        return ioError(QStringLiteral("The storage folder is busy."));
    // Looked up before the files go, as the answer depends on it. Leftovers of a broken pair are
    // deleted as well, but the caller is still told that no object was found.
    const bool existed = readMetadataLocked(path).has_value();
    // Metadata first: without it the data file is never served.
    QFile::remove(metaFile(path));
    QFile::remove(dataFile(path));
    if (!existed)
        return notFound(path);
    return std::nullopt;
}

StoreResult<QByteArray> ObjectStore::read(const QString& path, qint64 maxBytes) {
    RootLock lock(m_rootDir);
    if (!lock.isLocked())
        return {std::nullopt, ioError(QStringLiteral("The storage folder is busy."))};
    std::optional<ObjectMetadata> m = readMetadataLocked(path);
    if (!m)
        return {std::nullopt, notFound(path)};
    // Checked against the metadata before any content is loaded. The limit is inclusive: with
    // maxBytes 100, an object of 100 bytes is read and one of 101 is refused.
    if (m->size > maxBytes) {
        return {std::nullopt,
                {QString::fromLatin1(codes::kOutOfRange),
                 QStringLiteral("The object is larger than the %1 bytes allowed.").arg(maxBytes)}};
    }
    QFile data(dataFile(path));
    if (!data.open(QIODevice::ReadOnly))
        return {std::nullopt, notFound(path)};
    // Asks for one byte more than expected so that a file that is too long shows: for a size of
    // 10, getting 11 bytes means it does not fit its metadata.
    QByteArray content = data.read(m->size + 1);
    if (content.size() != m->size)
        return {std::nullopt, notFound(path)};
    return {std::move(content), {}};
}

// Checks the token and reads the content under one lock, so the bytes returned belong to the
// upload the token was made for. Each failure, a busy lock included, gives the same empty result,
// which the listener turns into its one 404.
std::optional<std::pair<ObjectMetadata, QByteArray>> ObjectStore::readWithToken(
    const QString& path, const QString& token) {
    RootLock lock(m_rootDir);
    if (!lock.isLocked())
        return std::nullopt;
    std::optional<ObjectMetadata> m = readMetadataLocked(path);
    if (!m || !tokensEqual(m->downloadToken, token))
        return std::nullopt;
    QFile data(dataFile(path));
    if (!data.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray content = data.readAll();
    if (content.size() != m->size)
        return std::nullopt;
    return std::make_pair(*m, content);
}

}  // namespace dorvane::plugins::storage
