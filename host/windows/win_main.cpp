// The host program's Windows entry: console, COM, project, arguments, window,
// message loop, exit code.

#include <dwmapi.h>
#include <windows.h>

#include <QApplication>

#include "build_settings.h"
#include "engine/engine_project.h"
#include "host/engine_view_window.h"
#include "host/windows/win_entry.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        dorvane::host::OpenDebugConsole();
    }
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    dorvane::engine::EngineProject project(QStringLiteral("data"));
    project.setEntryArguments(dorvane::host::CollectEntryArguments());

    int argc = 0;
    QApplication application(argc, nullptr);
    QCoreApplication::setOrganizationName(QString::fromUtf8(dorvane::build::kCompanyName));
    QCoreApplication::setApplicationName(QString::fromUtf8(dorvane::build::kProductName));
    QApplication::setQuitOnLastWindowClosed(false);

    auto window = std::make_unique<dorvane::host::EngineViewWindow>(project);
    if (!window->open(QStringLiteral("Dorvane"), QPoint(10, 10), QSize(1280, 720))) {
        return 1;
    }
    window->setQuitOnClose(true);
    QApplication::exec();
    ::CoUninitialize();
    window.reset();
    return 0;
}
