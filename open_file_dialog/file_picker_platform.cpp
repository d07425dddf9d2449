/*
 * Keeps the one file picker implementation in use for the whole process, starting with a default
 * that setInstance can replace.
 */
#include "open_file_dialog/file_picker_platform.h"

#include <utility>

#include "open_file_dialog/file_picker_errors.h"

namespace dorvane::open_file_dialog {

namespace {

// Returns a reference so that setInstance can assign through it; the default is made at the first
// call.
std::shared_ptr<FilePickerPlatform>& current() {
    static std::shared_ptr<FilePickerPlatform> instance =
        std::make_shared<MethodChannelFilePicker>();
    return instance;
}

}  // namespace

std::shared_ptr<FilePickerPlatform> FilePickerPlatform::instance() {
    return current();
}

void FilePickerPlatform::setInstance(std::shared_ptr<FilePickerPlatform> instance) {
    // Refusing null keeps the stored pointer usable for callers of instance().
    if (!instance)
        throw ArgumentError(QStringLiteral("A file picker implementation is required."));
    current() = std::move(instance);
}

bool FilePickerPlatform::hasDefaultInstance() {
    // Tests the type, so a MethodChannelFilePicker installed through setInstance counts as the
    // default too.
    return dynamic_cast<MethodChannelFilePicker*>(current().get()) != nullptr;
}

// Not a coroutine: the failure comes at the call, before anything is awaited.
QCoro::Task<std::shared_ptr<PlatformFile>> FilePickerPlatform::pickFile() {
    throw UnimplementedError(QStringLiteral("pickFile() has not been implemented."));
}

}  // namespace dorvane::open_file_dialog
