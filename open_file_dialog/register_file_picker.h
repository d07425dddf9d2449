#pragma once

namespace dorvane::open_file_dialog {

// Installs this platform's open-file dialog as the instance: the Windows
// form on Windows, Qt's file dialog elsewhere. The app's start-up calls it
// once, before any screen is shown.
void registerFilePicker();

}  // namespace dorvane::open_file_dialog
