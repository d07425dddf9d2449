#pragma once

#include "open_file_dialog/platform_file.h"

namespace dorvane::open_file_dialog {

// The picked file on the local disk, named by its path. Its name and address
// follow the path rules of the system it runs on: the Windows rules on
// Windows (drive letters, either separator, UNC shares), plain paths elsewhere.
class WindowsPlatformFile final : public PlatformFile {
public:
    // Fails with ArgumentError on an empty path. Does not touch the disk.
    static WindowsPlatformFile fromPath(const QString& path);

    QString name() const override { return m_name; }
    QUrl uri() const override { return m_uri; }
    const QString& path() const { return m_path; }
    QCoro::Task<qint64> size() const override;
    QCoro::Task<QByteArray> readAsBytes() const override;
    // "WindowsPlatformFile(name: <name>, uri: <uri>)"
    QString toString() const override;

    // Equal when their names and addresses are.
    bool operator==(const WindowsPlatformFile& other) const {
        return m_name == other.m_name && m_uri == other.m_uri;
    }

private:
    WindowsPlatformFile(QString path, QString name, QUrl uri);

    QString m_path;
    QString m_name;
    QUrl m_uri;
};

}  // namespace dorvane::open_file_dialog
