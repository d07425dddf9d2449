#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "engine/engine_export.h"

namespace dorvane::engine {

// What the engine is started on: where its assets, the ICU data and the app
// library lie, which entry routine to run and with which arguments. The paths
// are kept as given (usually relative to the host's folder); the engine
// resolves them against the host program's folder, never the working folder.
struct DORVANE_ENGINE_EXPORT EngineProject {
    static constexpr const char* kAssetsFolderName = "assets";
    static constexpr const char* kAppLibraryName = "app.so";

    explicit EngineProject(const QString& folder);

    QString assetsPath;
    QString icuDataPath;
    QString appLibraryPath;
    QByteArray entryPoint;             // empty: the library's default entry
    QList<QByteArray> entryArguments;  // UTF-8

    void setEntryArguments(QList<QByteArray>&& arguments) { entryArguments = std::move(arguments); }

    // A path of the project made absolute against the host program's folder.
    static QString resolve(const QString& path);
};

}  // namespace dorvane::engine
