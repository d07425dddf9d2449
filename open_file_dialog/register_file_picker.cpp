/*
 * Chooses the dialog class at compile time, so a build includes and installs just one of the two
 * platform forms.
 */
#include "open_file_dialog/register_file_picker.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "open_file_dialog/win32/file_picker_windows.h"
#else
#include "open_file_dialog/file_picker_linux.h"
#endif

namespace dorvane::open_file_dialog {

void registerFilePicker() {
#ifdef Q_OS_WIN
    FilePickerWindows::registerWith();
#else
    FilePickerLinux::registerWith();
#endif
}

}  // namespace dorvane::open_file_dialog
