#include "host/windows/win_entry.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <io.h>
#include <cstdio>
#include <cwchar>
#include <iostream>

namespace dorvane::host::win32 {

namespace {

// Longest argument converted; a longer one is cut to this many code units.
constexpr size_t kMaxConvertedUnits = 0x7fff;

}  // namespace

void SetUpConsole() {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) {
        OpenDebugConsole();
    }
}

void OpenDebugConsole() {
    if (!::AllocConsole())
        return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) {
        // Standard output's descriptor is the one known to reach the console.
        _dup2(_fileno(stdout), 2);
    }
    // The engine writes through these same C streams, so keeping the C++
    // streams in step with them is all the resynchronising it needs.
    std::ios::sync_with_stdio(true);
}

std::vector<std::string> CollectEntryArguments() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr)
        return {};
    std::vector<std::string> arguments;
    arguments.reserve(argc > 1 ? static_cast<size_t>(argc - 1) : 0);
    for (int i = 1; i < argc; ++i)
        arguments.push_back(WideToUtf8(argv[i]));
    ::LocalFree(argv);
    return arguments;
}

std::string WideToUtf8(const wchar_t* text) {
    if (text == nullptr)
        return {};
    const int units = static_cast<int>(wcsnlen(text, kMaxConvertedUnits));
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0,
                                           nullptr, nullptr);
    if (size == 0)
        return {};
    std::string result(static_cast<size_t>(size), '\0');
    const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units,
                                              result.data(), size, nullptr, nullptr);
    if (written == 0)
        return {};
    return result;
}

void RunMessageLoop() {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

int RunMainWindow(Win32Window& window, const std::wstring& title, Point origin, Size size) {
    if (!window.Open(title, origin, size))
        return 1;
    window.ExitLoopOnClose(true);
    RunMessageLoop();
    return 0;
}

}  // namespace dorvane::host::win32
