#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/firebase_core/firebase_core.h"
#include "platform/state/provider_container.h"

class QWidget;

namespace dorvane::engine {
class BinaryMessenger;
class Engine;
}  // namespace dorvane::engine

namespace dorvane::app {

struct AppStartContext {
    engine::Engine* engine = nullptr;
    QWidget* view = nullptr;      // the engine view to build into
    QList<QByteArray> arguments;  // passed on by the host; not read
    QString assetsPath;           // absolute
};

// Starts the app inside the engine view; the start-up goes on from the event
// loop. Answers 0 once it is under way, 1 without an engine or view.
int appMain(const AppStartContext& context);

// The start-up, step by step, each awaited: fonts, the cloud app set-up
// with `options`, the document database's settings, and then the app root
// in `view` (or the start-up error screen when no cloud app exists).
// Answers the root it placed; nullptr when the view went away meanwhile.
// The program overrides nothing; `overrides` go to the app root's container
// (a test's stand-ins for the web service, the clock and the timers).
QCoro::Task<QWidget*> runMain(engine::BinaryMessenger* messenger, QWidget* view,
                              cloud::FirebaseOptions options = cloud::FirebaseOptions::fromBuild(),
                              std::vector<platform::Override> overrides = {});

// The assets folder of the running app (fonts, icons). Set by appMain;
// tests and tools that run the app's code without the engine set it here.
QString assetsPath();
void setAssetsPath(const QString& path);

}  // namespace dorvane::app
