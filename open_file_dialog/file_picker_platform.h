#pragma once

#include <qcorotask.h>
#include <memory>

#include "open_file_dialog/platform_file.h"

namespace dorvane::open_file_dialog {

// The open-file dialog's platform interface: the implementation in use is
// the instance, which the app's start-up replaces with the platform's own
// (and tests with a scripted one). UI thread only.
class FilePickerPlatform {
public:
    virtual ~FilePickerPlatform() = default;

    // The implementation in use; the default one until another is set.
    static std::shared_ptr<FilePickerPlatform> instance();
    // Fails with ArgumentError on nullptr.
    static void setInstance(std::shared_ptr<FilePickerPlatform> instance);
    // Whether the instance is still the default implementation.
    static bool hasDefaultInstance();

    // One file the user picked; nullptr when the user picked none (cancelled,
    // or the dialog failed). Fails with UnimplementedError
    // "pickFile() has not been implemented." unless an implementation
    // overrides it.
    virtual QCoro::Task<std::shared_ptr<PlatformFile>> pickFile();

protected:
    FilePickerPlatform() = default;
};

// The default implementation: it has no dialog of its own, so picking fails
// with the unimplemented-operation error until a platform form is installed.
class MethodChannelFilePicker final : public FilePickerPlatform {};

}  // namespace dorvane::open_file_dialog
