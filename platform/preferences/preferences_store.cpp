#include "platform/preferences/preferences_store.h"

#include <qcorofuture.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <map>

#include "engine/app_support_dir.h"

namespace dorvane::platform {

namespace {

// Only bytes cross to the worker: the JSON values stay on the UI thread.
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
    if (!file.commit())
        return {false, file.errorString()};
    return {};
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
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(result.content, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        m_setAsideOnWrite = true;
        co_return;
    }
    m_values = document.object();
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
    // One write at a time, in the order asked: each starts from the values
    // of the last good write, so a failed one leaks into none after it.
    if (m_writing) {
        Completer<void> turn;
        m_waiting.push_back(turn);
        co_await turn.future();
    }
    m_writing = true;

    QJsonObject next = m_values;
    if (value) {
        next.insert(key, *value);
    } else {
        next.remove(key);
    }
    const QString path = m_filePath;
    const bool setAside = m_setAsideOnWrite;
    const QByteArray content = QJsonDocument(next).toJson(QJsonDocument::Indented);
    QFuture<WriteResult> writing =
        QtConcurrent::run([path, content, setAside] { return writeFile(path, content, setAside); });
    const WriteResult result = co_await writing;
    if (!result.ok) {
        passTurn();
        throw PreferencesError(QStringLiteral("Tercihler kaydedilemedi: %1").arg(result.error));
    }
    m_values = next;
    m_setAsideOnWrite = false;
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
