// The host program on Linux: the desktop starts it with its arguments; it opens
// the main window with the engine's view, runs the event loop and returns the
// exit code. The Windows entry (windows/win_main.cpp) does the same steps with
// the system's console and command-line rules.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QThreadPool>
#include <QTimer>
#include <thread>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include "build_settings.h"
#include "engine/engine.h"
#include "engine/engine_project.h"
#include "engine/view_controller.h"
#include "host/engine_view_window.h"

namespace {

// How long after the first frame the window icon is read.
constexpr std::chrono::milliseconds kIconDelay(500);

}  // namespace

int main(int argc, char* argv[]) {
    // Reading the system's font configuration takes several milliseconds
    // (its files and caches) and the first screen waits for it before it can
    // register the app's fonts. It is done on a thread of its own while the
    // toolkit connects to the display; the toolkit then finds it loaded.
    std::jthread fontConfiguration([] { FcInit(); });

    // The app library and the libraries it needs that are not loaded yet
    // are mapped and bound on a thread of their own while the toolkit
    // connects to the display: the engine's load then finds them in place
    // instead of the first frame waiting for it. What the library builds
    // when it is loaded are plain values (colours, texts, provider
    // descriptions), which need neither the application object nor the
    // main thread. A library that cannot be loaded is the engine's to
    // report, when it loads it.
    dorvane::engine::EngineProject project(QStringLiteral("data"));
    std::jthread appLibrary(
        [file = dorvane::engine::EngineProject::resolve(project.appLibraryPath).toLocal8Bit()] {
            ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
        });

    // The app library gets the arguments as typed, before the toolkit takes
    // its own options out of argv.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));

    QApplication application(argc, argv);
    // The app library names its settings folder from these.
    QCoreApplication::setOrganizationName(QString::fromUtf8(dorvane::build::kCompanyName));
    QCoreApplication::setApplicationName(QString::fromUtf8(dorvane::build::kProductName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(dorvane::build::kVersionText));
    // The window decides when the loop ends (closing it), not the toolkit.
    QApplication::setQuitOnLastWindowClosed(false);

    project.setEntryArguments(std::move(arguments));

    auto window = std::make_unique<dorvane::host::EngineViewWindow>(project);
    if (!window->open(QStringLiteral("Dorvane"), QPoint(10, 10), QSize(1280, 720))) {
        return 1;
    }
    window->setQuitOnClose(true);
    // The first image read in a process loads every image format plugin of
    // Qt, which costs more than the first frame should wait or share the
    // processor with: the icon is read on a worker a moment after that
    // frame, and set when it is ready.
    const QString iconPath =
        dorvane::engine::EngineProject::resolve(project.assetsPath + "/app_icon.png");
    window->viewController()->engine()->setNextFrameCallback([iconPath] {
        QTimer::singleShot(kIconDelay, qApp, [iconPath] {
            QThreadPool::globalInstance()->start([iconPath] {
                const QImage icon(iconPath, "PNG");
                QMetaObject::invokeMethod(
                    qApp, [icon] { QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon))); },
                    Qt::QueuedConnection);
            });
        });
    });
    const int code = QApplication::exec();
    window.reset();
    return code;
}
