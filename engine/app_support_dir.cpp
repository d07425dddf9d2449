#include "engine/app_support_dir.h"

#include <QDebug>
#include <QStandardPaths>

#include "engine/owner_only_files.h"

namespace dorvane::engine {

QString appSupportDir() {
    QString path = qEnvironmentVariable("DORVANE_DATA_DIR");
    if (path.isEmpty()) {
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // Also a folder made by an earlier version, or by hand, is closed to
    // others on every start.
    if (!ensureOwnerOnlyDir(path))
        qWarning().noquote() << "The data folder" << path << "could not be made owner-only.";
    return path;
}

}  // namespace dorvane::engine
