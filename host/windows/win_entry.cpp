#include "host/windows/win_entry.h"

#include <shellapi.h>
#include <windows.h>

#include <io.h>
#include <cstdio>
#include <iostream>

namespace dorvane::host {

void OpenDebugConsole() {
    if (!::AllocConsole())
        return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout)) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&unused, "CONOUT$", "w", stderr)) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio(true);
}

QList<QByteArray> CollectEntryArguments() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr)
        return {};
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(WideToUtf8(argv[i]));
    ::LocalFree(argv);
    return arguments;
}

QByteArray WideToUtf8(const wchar_t* text) {
    if (text == nullptr)
        return {};
    const int units = static_cast<int>(wcsnlen(text, 0x7fff));
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0,
                                           nullptr, nullptr);
    if (size == 0)
        return {};
    QByteArray result(size, Qt::Uninitialized);
    const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units,
                                              result.data(), size, nullptr, nullptr);
    if (written == 0)
        return {};
    return result;
}

}  // namespace dorvane::host
