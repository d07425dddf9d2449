#pragma once

// Start-up pieces of the Windows host that need no UI toolkit: the console,
// the command line, the message loop and the exit code. Text is UTF-8 in
// std::string; the entry point converts it for the engine in one place.

#include <string>
#include <vector>

#include "host/windows/win32_window.h"

namespace dorvane::host::win32 {

// Where the host's console output goes: the console of the program that
// started it (a command prompt), else a console of its own only while a
// debugger is attached; started from the desktop it has none.
void SetUpConsole();

// Gives the process a console of its own and points the standard output and
// error streams at it. Leaves the streams alone when no console can be made.
void OpenDebugConsole();

// The process's command-line arguments after the program's own path, each as
// UTF-8 (an argument that cannot be converted stays in its place, empty).
// Empty when the command line cannot be split.
std::vector<std::string> CollectEntryArguments();

// UTF-16 to UTF-8. Null, empty or invalid UTF-16 (an unpaired surrogate) gives
// an empty string; only the first 32767 code units are converted.
std::string WideToUtf8(const wchar_t* text);

// Retrieves and dispatches the thread's messages until the quit message.
void RunMessageLoop();

// Opens the main window, runs the message loop until the window is gone and
// answers the process exit code: 1 when the window cannot be opened (the
// loop is never entered), else 0.
int RunMainWindow(Win32Window& window, const std::wstring& title, Point origin, Size size);

}  // namespace dorvane::host::win32
