#pragma once

#include <qcorotask.h>
#include <memory>

#include "open_file_dialog/platform_file.h"

namespace dorvane::open_file_dialog {

// What the app calls to let the user pick one image file.
class FilePicker {
public:
    // The installed implementation's pick: the file, or nullptr when none was
    // picked. While the default implementation is installed, fails at once
    // with UnimplementedError "pickFile() has not been implemented.". UI
    // thread only.
    static QCoro::Task<std::shared_ptr<PlatformFile>> pickFile();
};

}  // namespace dorvane::open_file_dialog
