#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace dorvane::open_file_dialog {

// A file the user picked: its name, its file address and its content.
// Reading happens on a worker thread; the calls do not depend on this object
// staying alive while they run.
class PlatformFile {
public:
    virtual ~PlatformFile() = default;

    virtual QString name() const = 0;
    virtual QUrl uri() const = 0;
    // The size in bytes, so that a caller can refuse a file that is too large
    // before reading it. Fails as readAsBytes() does.
    virtual QCoro::Task<qint64> size() const = 0;
    // The whole content. A read error (file gone, no access, not a regular
    // file) reaches the caller as the error.
    virtual QCoro::Task<QByteArray> readAsBytes() const = 0;
    virtual QString toString() const = 0;
};

}  // namespace dorvane::open_file_dialog
