#pragma once

#include <qcorotask.h>
#include <QJsonObject>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/async/completer.h"

namespace dorvane::platform {

// The preferences file could not be read, or a write of it failed (the
// values in memory are then still those of the last good write); the
// message says why.
class PreferencesError : public std::runtime_error {
public:
    explicit PreferencesError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The local key-value store of the person at this machine: a JSON file in
// the program's data folder, read once per process. Values keep their kind
// (truth value, integer, text); a value of another kind than the one asked
// for reads as absent, and a file that is not JSON reads as empty (it is set
// aside, not lost, on the next write).
//
// Several processes (windows of the program) may share the file. A write
// changes its one key in the file as it is then, under a lock file beside
// it, so no process puts back another's older values; each process keeps
// the values it read and wrote itself.
//
// Writes happen off the UI thread, one after another in the order they were
// asked for, each to a temporary file renamed over the old one, readable by
// the owner only. A write changes the value in memory only once it is on
// disk.
class PreferencesStore {
public:
    // A file above this size is refused, unread, as a failed load.
    static constexpr qint64 kMaxFileSize = 1024 * 1024;

    // The store of the current data folder, loaded at its first use. Callers
    // share it; they never reread the file.
    static QCoro::Task<PreferencesStore*> instance();

    // A store on a file of the caller's choice, loaded now.
    static QCoro::Task<std::unique_ptr<PreferencesStore>> open(QString filePath);

    const QString& filePath() const { return m_filePath; }

    bool containsKey(const QString& key) const { return m_values.contains(key); }
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;

    QCoro::Task<void> setBool(QString key, bool value);
    QCoro::Task<void> setInt(QString key, qint64 value);
    QCoro::Task<void> setString(QString key, QString value);
    QCoro::Task<void> remove(QString key);

    static QString fileName() { return QStringLiteral("preferences.json"); }

private:
    explicit PreferencesStore(QString filePath) : m_filePath(std::move(filePath)) {}

    QCoro::Task<void> load();
    QCoro::Task<void> commit(QString key, std::optional<QJsonValue> value);
    void passTurn();

    QString m_filePath;
    QJsonObject m_values;
    bool m_writing = false;
    std::deque<Completer<void>> m_waiting;
};

}  // namespace dorvane::platform
