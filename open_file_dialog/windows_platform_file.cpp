/*
 * Represents one picked path: the name and address are worked out once in fromPath(), while size()
 * and readAsBytes() go to the disk on a pooled worker at each call. Nothing is cached between
 * those two, so a file that changes in between can yield a different number of bytes than size()
 * reported. An error thrown on the worker is raised where the caller awaits.
 */
#include "open_file_dialog/windows_platform_file.h"

#include <utility>

#include "open_file_dialog/file_picker_errors.h"
#include "open_file_dialog/local_file.h"
#include "open_file_dialog/windows_path.h"
#include "platform/async/background.h"

namespace dorvane::open_file_dialog {

WindowsPlatformFile::WindowsPlatformFile(QString path, QString name, QUrl uri)
    : m_path(std::move(path)), m_name(std::move(name)), m_uri(std::move(uri)) {}

WindowsPlatformFile WindowsPlatformFile::fromPath(const QString& path) {
    if (path.isEmpty())
        throw ArgumentError(
            QStringLiteral("path cannot be empty when creating WindowsPlatformFile"));
#ifdef Q_OS_WIN
    return WindowsPlatformFile(path, windowsFileName(path), windowsFileUri(path));
#else
    // Only "/" separates here: "/tmp/a.png" gives "a.png", and a path ending in "/" gives an empty
    // name.
    return WindowsPlatformFile(path, path.section(QLatin1Char('/'), -1), QUrl::fromLocalFile(path));
#endif
}

// Not coroutines themselves: the worker gets its own copy of the path, so the
// file object may go away while the read runs.
QCoro::Task<qint64> WindowsPlatformFile::size() const {
    return platform::runInBackground([path = m_path] { return regularFileSize(path); });
}

QCoro::Task<QByteArray> WindowsPlatformFile::readAsBytes() const {
    return platform::runInBackground([path = m_path] { return readRegularFile(path); });
}

QString WindowsPlatformFile::toString() const {
    // The address is percent-encoded but the name is not: a space stays in the name and shows as
    // %20 in the uri.
    return QStringLiteral("WindowsPlatformFile(name: ") + m_name + QStringLiteral(", uri: ") +
           m_uri.toString(QUrl::FullyEncoded) + QLatin1Char(')');
}

}  // namespace dorvane::open_file_dialog
