// The host program on Linux: the desktop starts it with its arguments; it opens
// the main window with the engine's view, runs the event loop and returns the
// exit code. The Windows entry (windows/win_main.cpp) does the same steps with
// the system's console and command-line rules.

#include <QApplication>
#include <QIcon>

#include "build_settings.h"
#include "engine/engine_project.h"
#include "host/engine_view_window.h"

int main(int argc, char* argv[]) {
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

    dorvane::engine::EngineProject project(QStringLiteral("data"));
    project.setEntryArguments(std::move(arguments));

    QApplication::setWindowIcon(
        QIcon(dorvane::engine::EngineProject::resolve(project.assetsPath + "/app_icon.png")));

    auto window = std::make_unique<dorvane::host::EngineViewWindow>(project);
    if (!window->open(QStringLiteral("Dorvane"), QPoint(10, 10), QSize(1280, 720))) {
        return 1;
    }
    window->setQuitOnClose(true);
    const int code = QApplication::exec();
    window.reset();
    return code;
}
