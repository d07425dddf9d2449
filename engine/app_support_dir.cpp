#include "engine/app_support_dir.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace dorvane::engine {

QString appSupportDir() {
    QString path = qEnvironmentVariable("DORVANE_DATA_DIR");
    if (path.isEmpty()) {
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    if (!QDir().exists(path)) {
        QDir().mkpath(path);
        QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return path;
}

}  // namespace dorvane::engine
