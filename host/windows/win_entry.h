#pragma once

#include <QByteArray>
#include <QList>

namespace dorvane::host {

// Gives the process a console of its own and points stdout and stderr at it.
void OpenDebugConsole();

// The process's command-line arguments after the program's path, as UTF-8.
QList<QByteArray> CollectEntryArguments();

// UTF-16 to UTF-8; null, empty or invalid UTF-16 gives an empty string, and
// only the first 32767 code units are converted.
QByteArray WideToUtf8(const wchar_t* text);

}  // namespace dorvane::host
