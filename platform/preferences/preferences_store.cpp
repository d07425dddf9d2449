#include "platform/preferences/preferences_store.h"

#include <qcorofuture.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <map>

#include "engine/app_support_dir.h"
#include "engine/save_file.h"

namespace dorvane::platform {

namespace {

// Only bytes come back from the worker: the values stay on the UI thread.
struct ReadResult {
    bool exists = false;
    bool failed = false;
    QString error;
    QByteArray content;
};

ReadResult readFile(const QString& path) {
    ReadResult result;
    QFileInfo info(path);
    if (!info.exists())
        return result;
    result.exists = true;
    const QString tooLarge =
        QStringLiteral("it is larger than %1 bytes").arg(PreferencesStore::kMaxFileSize);
    // A handful of short values never come near the limit: a larger file is
    // not ours, and reading it whole could take the program's memory.
    if (info.size() > PreferencesStore::kMaxFileSize) {
        result.failed = true;
        result.error = tooLarge;
        return result;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result.failed = true;
        result.error = info.isDir() ? QStringLiteral("it is a folder") : file.errorString();
        return result;
    }
    // Bounded as well: the file may have grown since it was measured.
    result.content = file.read(PreferencesStore::kMaxFileSize + 1);
    if (result.content.size() > PreferencesStore::kMaxFileSize) {
        result.failed = true;
        result.error = tooLarge;
        result.content.clear();
    }
    return result;
}

struct WriteResult {
    bool ok = true;
    QString error;
};

WriteResult writeFile(const QString& path, const QByteArray& content, bool setAsideOld) {
    if (setAsideOld) {
        // What could not be read may still matter to someone: keep it beside.
        const QString aside = path + QStringLiteral(".unreadable");
        QFile::remove(aside);
        QFile::rename(path, aside);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    // Before any content is written, so the file is never readable by others.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return {false, QStringLiteral("its permissions could not be set")};
    }
    file.write(content);
    QString why;
    if (!engine::commitWhole(file, &why))
        return {false, why};
    return {};
}

// The values a file holds; nothing when it is not a JSON object.
std::optional<QJsonObject> valuesIn(const QByteArray& content) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// A writer holds the lock for one read and one write of a small file; a lock
// older than this was left by a process that died or hangs.
constexpr int kLockStaleMs = 10000;
// How long a write waits for another process's write before it fails.
constexpr int kLockWaitMs = 5000;

// Changes one key in the file as it is on disk now, under a lock that every
// process on this data folder takes (two windows of the program share the
// file): a write never puts back another process's older values.
WriteResult writeKey(const QString& path, const QString& key,
                     const std::optional<QJsonValue>& value) {
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kLockStaleMs);
    if (!lock.tryLock(kLockWaitMs)) {
        return {false, lock.error() == QLockFile::LockFailedError
                           ? QStringLiteral("another process kept its lock file for %1 seconds")
                                 .arg(kLockWaitMs / 1000)
                           : QStringLiteral("its lock file %1 could not be made")
                                 .arg(path + QStringLiteral(".lock"))};
    }
    const ReadResult current = readFile(path);
    // What cannot be read cannot be kept: the file is left as it is.
    if (current.failed)
        return {false, QStringLiteral("the file could not be read: %1").arg(current.error)};
    std::optional<QJsonObject> stored = current.exists ? valuesIn(current.content) : QJsonObject();
    // Not JSON: it is set aside, not lost, and the key starts a new file.
    const bool setAside = !stored;
    QJsonObject values = stored.value_or(QJsonObject());
    if (value) {
        values.insert(key, *value);
    } else {
        values.remove(key);
    }
    return writeFile(path, QJsonDocument(values).toJson(QJsonDocument::Indented), setAside);
}

// One store per data folder (the program has one; tests give each test a
// folder of its own).
struct Registered {
    std::unique_ptr<PreferencesStore> store;
    bool loaded = false;
    std::vector<Completer<void>> waiting;
};

std::map<QString, Registered>& registry() {
    static std::map<QString, Registered> stores;
    return stores;
}

}  // namespace

QCoro::Task<PreferencesStore*> PreferencesStore::instance() {
    const QString path = QDir(engine::appSupportDir()).filePath(fileName());
    Registered& entry = registry()[path];
    if (entry.loaded)
        co_return entry.store.get();
    if (entry.store) {  // another caller is loading it: wait for that load
        Completer<void> loaded;
        entry.waiting.push_back(loaded);
        co_await loaded.future();
        co_return registry()[path].store.get();
    }
    entry.store.reset(new PreferencesStore(path));
    std::exception_ptr error;
    try {
        co_await entry.store->load();
    } catch (...) {
        error = std::current_exception();
    }
    Registered& done = registry()[path];
    auto waiting = std::exchange(done.waiting, {});
    if (error) {
        done.store.reset();  // the next use tries again
    } else {
        done.loaded = true;
    }
    for (auto& waiter : waiting) {
        if (error) {
            waiter.completeError(error);
        } else {
            waiter.complete();
        }
    }
    if (error)
        std::rethrow_exception(error);
    co_return done.store.get();
}

QCoro::Task<std::unique_ptr<PreferencesStore>> PreferencesStore::open(QString filePath) {
    std::unique_ptr<PreferencesStore> store(new PreferencesStore(std::move(filePath)));
    co_await store->load();
    co_return std::move(store);
}

QCoro::Task<void> PreferencesStore::load() {
    const QString path = m_filePath;
    // The worker's future is made apart from the co_await: g++ 12 destroys a
    // lambda temporary inside a co_await expression twice.
    QFuture<ReadResult> reading = QtConcurrent::run([path] { return readFile(path); });
    const ReadResult result = co_await reading;
    if (result.failed) {
        throw PreferencesError(QStringLiteral("The preferences file %1 could not be read: %2")
                                   .arg(path, result.error));
    }
    if (!result.exists)
        co_return;
    // Not JSON: read as empty; the next write sets the file aside.
    m_values = valuesIn(result.content).value_or(QJsonObject());
}

std::optional<bool> PreferencesStore::getBool(const QString& key) const {
    const QJsonValue value = m_values.value(key);
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<qint64> PreferencesStore::getInt(const QString& key) const {
    const QJsonValue value = m_values.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Integers are written exactly; anything else was not written as one.
    if (std::trunc(number) != number || std::fabs(number) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::optional<QString> PreferencesStore::getString(const QString& key) const {
    const QJsonValue value = m_values.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QCoro::Task<void> PreferencesStore::setBool(QString key, bool value) {
    return commit(std::move(key), QJsonValue(value));
}

QCoro::Task<void> PreferencesStore::setInt(QString key, qint64 value) {
    return commit(std::move(key), QJsonValue(value));
}

QCoro::Task<void> PreferencesStore::setString(QString key, QString value) {
    return commit(std::move(key), QJsonValue(value));
}

QCoro::Task<void> PreferencesStore::remove(QString key) {
    return commit(std::move(key), std::nullopt);
}

QCoro::Task<void> PreferencesStore::commit(QString key, std::optional<QJsonValue> value) {
    // One write at a time, in the order asked, so the last one asked decides.
    if (m_writing) {
        Completer<void> turn;
        m_waiting.push_back(turn);
        co_await turn.future();
    }
    m_writing = true;

    // The worker gets copies of the key and value; m_values stays here.
    const QString path = m_filePath;
    QFuture<WriteResult> writing =
        QtConcurrent::run([path, key, value] { return writeKey(path, key, value); });
    const WriteResult result = co_await writing;
    if (!result.ok) {
        passTurn();
        throw PreferencesError(QStringLiteral("Tercihler kaydedilemedi: %1").arg(result.error));
    }
    // Only this key: what other processes wrote is theirs, and the values
    // are not read again while the program runs.
    if (value) {
        m_values.insert(key, *value);
    } else {
        m_values.remove(key);
    }
    passTurn();
}

void PreferencesStore::passTurn() {
    if (m_waiting.empty()) {
        m_writing = false;
        return;
    }
    Completer<void> next = m_waiting.front();
    m_waiting.pop_front();
    next.complete();
}

}  // namespace dorvane::platform
