/*
 * Creates folders and database files that only their owner may use, and narrows the permissions of
 * those that exist. Folders are made from the outermost missing one inwards, and a target that was
 * already there is tightened afterwards. Parents that already existed keep their permissions.
 */
#include "engine/owner_only_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dorvane::engine {

namespace {

#ifdef Q_OS_UNIX
// Covers the group too, not only others: 070 | 007 = 077.
constexpr mode_t kOthersBits = S_IRWXG | S_IRWXO;

// Takes away the group's and others' access to an existing file or folder.
bool tighten(const QByteArray& path) {
    struct stat info;
    // stat follows symbolic links, as chmod below does, so both act on the link's target.
    if (::stat(path.constData(), &info) != 0)
        return false;
    if ((info.st_mode & kOthersBits) == 0)
        return true;
    // The last mask drops the file type bits that st_mode also holds: 0100644 becomes 0600.
    return ::chmod(path.constData(), info.st_mode & ~kOthersBits & 07777) == 0;
}
#endif

}  // namespace

bool createOwnerOnlyDirs(const QString& path) {
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs until a folder exists. For /a/b/c with only /a there, the list becomes /a/b, /a/b/c,
    // parents first as mkdir needs them.
    for (QString at = target; !QFileInfo::exists(at); at = QFileInfo(at).path()) {
        missing.prepend(at);
        if (QFileInfo(at).path() == at)
            break;
    }
    for (const QString& folder : std::as_const(missing)) {
#ifdef Q_OS_UNIX
        // Another process may have made the folder since the check above, so EEXIST is no failure;
        // the last line checks that the target really is a folder.
        if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
#else
        if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
            return false;
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    }
    return QFileInfo(target).isDir();
}

bool ensureOwnerOnlyDir(const QString& path) {
    if (!createOwnerOnlyDirs(path))
        return false;
#ifdef Q_OS_UNIX
    return tighten(QFile::encodeName(path));
#else
    return QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

bool ensureOwnerOnlyDatabase(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // Creates a missing file with owner access from the start and leaves an existing file's
    // content alone, since O_TRUNC is not given.
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    ::close(fd);
    bool ok = tighten(name);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QByteArray beside = name + suffix;
        // tighten stands first so that it runs even when an earlier file failed.
        if (::access(beside.constData(), F_OK) == 0)
            ok = tighten(beside) && ok;
    }
    return ok;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite, kOwnerOnlyFile))
        return false;
    return true;
#endif
}

}  // namespace dorvane::engine
