#pragma once

#include <QString>

#include "open_file_dialog/file_picker_platform.h"

namespace dorvane::open_file_dialog {

// The form for Linux (and any desktop without the Windows one): Qt's own
// file dialog for one existing image file. It is shown and awaited on the UI
// thread's event loop, never run in a loop of its own, so the window keeps
// drawing while it is open. Like the Windows dialog it is not modal: each
// pick opens a dialog of its own. The process's current folder is never
// changed.
class FilePickerLinux final : public FilePickerPlatform {
public:
    // Makes a new one the instance.
    static void registerWith();

    QCoro::Task<std::shared_ptr<PlatformFile>> pickFile() override;

    // The dialog's name filter: the Windows filter's label as shown, and the
    // same kinds of file, upper-case names too (Linux file names are
    // case-sensitive, and cameras write "IMG_0001.JPG"; Qt's own dialog also
    // matches mixed cases).
    static QString imageNameFilter();
};

}  // namespace dorvane::open_file_dialog
