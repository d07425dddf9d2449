#pragma once

#include <qcorotask.h>
#include <memory>

#include "open_file_dialog/platform_file.h"

namespace dorvane::app {

enum class ImageSource { camera, gallery };

// The platform's image picker as the logo and stamp flows use it: one
// picture from the camera or the gallery, without size or quality options.
// It answers the picked file (whose size can be asked before its content is
// read) or nullptr when the user cancelled; failures reach the caller.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> pickImage(
        ImageSource source) = 0;
};

// The desktop's picker: the gallery is the open-file dialog for an image;
// there is no camera to take a photo with, which fails the camera choice.
class DesktopImagePicker final : public ImagePicker {
public:
    QCoro::Task<std::shared_ptr<open_file_dialog::PlatformFile>> pickImage(
        ImageSource source) override;
};

}  // namespace dorvane::app
