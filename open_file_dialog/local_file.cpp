#include "open_file_dialog/local_file.h"

#include <QFile>
#include <QFileInfo>

#include "open_file_dialog/file_picker_errors.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#endif

namespace dorvane::open_file_dialog {

namespace {

QString notRegular() {
    return QStringLiteral("not a regular file");
}

#ifndef Q_OS_WIN
// Opens without waiting for a writer (a FIFO would otherwise block the open
// itself) and checks what was opened, not what the path named a moment
// before, so a file swapped for a FIFO after picking is refused as well.
class RegularFile {
public:
    explicit RegularFile(const QString& path) : m_path(path) {
        const QByteArray native = QFile::encodeName(path);
        do {
            m_fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        } while (m_fd < 0 && errno == EINTR);
        if (m_fd < 0)
            throw FileReadException(path, qt_error_string(errno));
        if (::fstat(m_fd, &m_info) != 0) {
            const int error = errno;
            ::close(m_fd);
            throw FileReadException(path, qt_error_string(error));
        }
        if (!S_ISREG(m_info.st_mode)) {
            ::close(m_fd);
            throw FileReadException(path, notRegular());
        }
    }
    ~RegularFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    qint64 size() const { return m_info.st_size; }

    QByteArray readAll() {
        QFile file;
        const int fd = std::exchange(m_fd, -1);
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw FileReadException(m_path, file.errorString());
        }
        QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw FileReadException(m_path, file.errorString());
        return data;
    }

private:
    QString m_path;
    int m_fd = -1;
    struct stat m_info {};
};
#else
// Windows has no FIFOs in its file system; pipes and devices live under
// names of their own, which a file information call does not report as files.
class RegularFile {
public:
    explicit RegularFile(const QString& path) : m_path(path), m_file(path) {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            throw FileReadException(path, notRegular());
        if (!m_file.open(QIODevice::ReadOnly))
            throw FileReadException(path, m_file.errorString());
    }

    qint64 size() const { return m_file.size(); }

    QByteArray readAll() {
        QByteArray data = m_file.readAll();
        if (m_file.error() != QFileDevice::NoError)
            throw FileReadException(m_path, m_file.errorString());
        return data;
    }

private:
    QString m_path;
    QFile m_file;
};
#endif

}  // namespace

qint64 regularFileSize(const QString& path) {
    return RegularFile(path).size();
}

QByteArray readRegularFile(const QString& path) {
    RegularFile file(path);
    return file.readAll();
}

}  // namespace dorvane::open_file_dialog
