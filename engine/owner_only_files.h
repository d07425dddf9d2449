#pragma once

#include <QFileDevice>
#include <QString>

#include "engine/engine_export.h"

namespace dorvane::engine {

// The program's local data (accounts, documents, stored files with their
// download tokens, mails with one-time links, preferences) is its user's
// alone: folders 0700, files 0600, whatever the process's umask.

// The permissions to give a file before anything is written to it (for
// QSaveFile and QFile, which would otherwise create it readable by others).
inline constexpr QFileDevice::Permissions kOwnerOnlyFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes `path` a folder only its owner may open: each missing folder on the
// way is created owner-only, and the folder itself loses any access of
// others when it exists already. For folders the program owns; false when
// it cannot be made or tightened.
DORVANE_ENGINE_EXPORT bool ensureOwnerOnlyDir(const QString& path);

// Creates each missing folder of `path` owner-only, leaving folders that
// exist as they are (for a folder that may be somebody else's choice).
DORVANE_ENGINE_EXPORT bool createOwnerOnlyDirs(const QString& path);

// Readies an SQLite database file before SQLite opens it by name: SQLite
// would create it readable by others, and gives the files it keeps beside
// it (-wal, -shm, -journal) the database file's mode. The file is created
// empty and owner-only when it is missing; an existing one, and the files
// beside it, lose any access of others. False when that fails.
DORVANE_ENGINE_EXPORT bool ensureOwnerOnlyDatabase(const QString& path);

}  // namespace dorvane::engine
