#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

namespace dorvane::engine {
class Engine;
}

namespace dorvane::app {

struct AppStartContext {
    engine::Engine* engine = nullptr;
    QWidget* view = nullptr;               // the engine view to build into
    QList<QByteArray> arguments;           // passed on by the host; not read
    QString assetsPath;                    // absolute
};

// Starts the app inside the engine view. Answers 0 once the first root is in
// place.
int appMain(const AppStartContext& context);

// The assets folder of the running app (fonts, icons). Set by appMain;
// tests and tools that run the app's code without the engine set it here.
QString assetsPath();
void setAssetsPath(const QString& path);

}  // namespace dorvane::app
