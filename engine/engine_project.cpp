#include "engine/engine_project.h"

#include <QCoreApplication>
#include <QDir>

namespace dorvane::engine {

EngineProject::EngineProject(const QString& folder)
    : assetsPath(folder + QLatin1Char('/') + QLatin1String(kAssetsFolderName)),
      icuDataPath(folder + QStringLiteral("/icudtl.dat")),
      appLibraryPath(folder + QLatin1Char('/') + QLatin1String(kAppLibraryName)) {}

QString EngineProject::resolve(const QString& path) {
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(path));
}

}  // namespace dorvane::engine
