#include "open_file_dialog/file_picker.h"

#include <utility>

#include "open_file_dialog/file_picker_errors.h"
#include "open_file_dialog/file_picker_platform.h"

namespace dorvane::open_file_dialog {

namespace {

// Holds the implementation for as long as its pick runs, so that replacing
// the instance meanwhile cannot destroy it under the open dialog.
QCoro::Task<std::shared_ptr<PlatformFile>> pickWith(std::shared_ptr<FilePickerPlatform> picker) {
    co_return co_await picker->pickFile();
}

}  // namespace

QCoro::Task<std::shared_ptr<PlatformFile>> FilePicker::pickFile() {
    if (FilePickerPlatform::hasDefaultInstance())
        throw UnimplementedError(QStringLiteral("pickFile() has not been implemented."));
    return pickWith(FilePickerPlatform::instance());
}

}  // namespace dorvane::open_file_dialog
