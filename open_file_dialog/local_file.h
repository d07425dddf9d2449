#pragma once

#include <QByteArray>
#include <QString>

namespace dorvane::open_file_dialog {

// Blocking reads of a picked file, for a worker thread. Only a regular file is
// read: a FIFO, a device or a folder is refused before a single byte is
// read, since reading one could block for ever or never end. Every failure
// is a FileReadException naming the path and the system's reason.

// The file's size in bytes.
qint64 regularFileSize(const QString& path);

// The file's whole content.
QByteArray readRegularFile(const QString& path);

}  // namespace dorvane::open_file_dialog
