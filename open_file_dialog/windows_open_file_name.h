#pragma once

#include <QStringList>
#include <QtGlobal>
#include <string>
#include <string_view>

#include "open_file_dialog/file_type.h"

namespace dorvane::open_file_dialog {

// What the Windows open-file dialog is given and how its answer is read,
// without any Windows header: every build compiles and tests these, and the
// Windows form only copies them into the system's parameter block (where it
// also checks the numbers against the system's own definitions).

// The size of the parameter block on 64-bit Windows.
inline constexpr quint32 kOpenFileNameStructSize = 152;

inline constexpr quint32 kOfnHideReadOnly = 0x00000004;
inline constexpr quint32 kOfnNoChangeDir = 0x00000008;
inline constexpr quint32 kOfnFileMustExist = 0x00001000;
inline constexpr quint32 kOfnExplorer = 0x00080000;
// One existing file, no read-only box, and the process's current folder left
// as it was. Without multi-selection the user can choose one file only.
inline constexpr quint32 kOpenFileNameFlags =
    kOfnExplorer | kOfnFileMustExist | kOfnHideReadOnly | kOfnNoChangeDir;

// The answer buffer, in UTF-16 code units (about 4 MB).
inline constexpr qsizetype kOpenFileNameBufferLength = 2129920;

// "Select File", without its closing NUL (c_str() adds it).
std::u16string openFileNameTitle();

// The label and the patterns of the one filter, each closed by a NUL, and the
// NUL that ends the list of filters.
std::u16string fileTypeToFileFilter(FileType type);

// The paths in the answer buffer: strings closed by NULs, the list closed by
// an empty one. One string is the chosen file's full path; more are a folder
// followed by the names of files in it. Reading never goes past the buffer,
// and a string the buffer cuts off is dropped rather than read as a path.
QStringList extractSelectedFiles(std::u16string_view buffer);

}  // namespace dorvane::open_file_dialog
