#include "engine/engine_project.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace dorvane::engine {

EngineProject::EngineProject(const QString& folder)
    : assetsPath(folder + QLatin1Char('/') + QLatin1String(kAssetsFolderName)),
      icuDataPath(folder + QStringLiteral("/icudtl.dat")),
      appLibraryPath(folder + QLatin1Char('/') + QLatin1String(kAppLibraryName)) {}

QString EngineProject::resolve(const QString& path) {
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    // Before the application object exists (the host loads the app library
    // that early) the program's folder is read where the toolkit reads it.
    const QString folder = QCoreApplication::instance()
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

}  // namespace dorvane::engine
