/*
 * Answers a pick request on the desktop by opening the file dialog, or by failing when the camera
 * is asked for.
 */
#include "app/features/settings/data/image_picker.h"

#include "open_file_dialog/file_picker.h"
#include "platform/channels/platform_exception.h"

namespace dorvane::app {

QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> DesktopImagePicker::pickImage(
    ImageSource source) {
    // The body is a coroutine, so this exception is kept in the task and reaches the caller when
    // it awaits the result.
    if (source == ImageSource::camera) {
        throw platform::PlatformException(QStringLiteral("no_available_camera"),
                                          QStringLiteral("No camera is available on this device."));
    }
    co_return co_await open_file_dialog::FilePicker::pickFile();
}

}  // namespace dorvane::app
