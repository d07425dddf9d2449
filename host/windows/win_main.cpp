// The host program's Windows entry: console, COM, project, arguments, main
// window, message loop, exit code. Everything but the engine's project and
// the toolkit's application object lives in the Qt-free Win32 code beside
// this file, which is cross-built and tested under Wine.

#include <windows.h>

#include <QApplication>
#include <QIcon>

#include "build_settings.h"
#include "engine/engine_project.h"
#include "host/windows/engine_view_window.h"
#include "host/windows/qt_engine_view_controller.h"
#include "host/windows/win_entry.h"

namespace {

// The one place where the arguments, read as UTF-8, become the engine's type.
QList<QByteArray> toEngineArguments(const std::vector<std::string>& arguments) {
    QList<QByteArray> converted;
    converted.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& argument : arguments)
        converted.append(QByteArray::fromStdString(argument));
    return converted;
}

}  // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    using namespace dorvane::host::win32;

    SetUpConsole();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    dorvane::engine::EngineProject project(QStringLiteral("data"));
    project.setEntryArguments(toEngineArguments(CollectEntryArguments()));

    // Qt's widgets need their application object; its own options are not
    // taken from the user's command line (the app library has that).
    static char programName[] = "dorvane";
    char* qtArguments[] = {programName, nullptr};
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, qtArguments);
    // The app library names its settings folder from these.
    QCoreApplication::setOrganizationName(QString::fromUtf8(dorvane::build::kCompanyName));
    QCoreApplication::setApplicationName(QString::fromUtf8(dorvane::build::kProductName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(dorvane::build::kVersionText));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(
        QIcon(dorvane::engine::EngineProject::resolve(project.assetsPath + "/app_icon.png")));

    auto window = std::make_unique<EngineViewWindow>(QtEngineViewController::Factory(project));
    const int code = RunMainWindow(*window, L"Dorvane", Point{10, 10}, Size{1280, 720});
    if (code != 0) {
        window.reset();
        return code;
    }
    ::CoUninitialize();
    window.reset();
    return 0;
}
