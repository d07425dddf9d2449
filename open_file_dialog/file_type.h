#pragma once

#include <QString>

namespace dorvane::open_file_dialog {

// The kinds of file the dialog can be asked for.
enum class FileType { image };

// "FileType." and the value's name.
QString toString(FileType type);

}  // namespace dorvane::open_file_dialog
