#pragma once

// The settings feature's providers: the platform's image picker and the
// clock of the logo write's time bound, both replaced by tests.

#include <memory>

#include "platform/async/time_limit.h"
#include "platform/state/provider.h"

namespace dorvane::app {

class ImagePicker;

// The camera and gallery picker of the logo and stamp flows.
extern const platform::Provider<std::shared_ptr<ImagePicker>> imagePickerProvider;

// Starts the time bounds of the settings writes (the logo's organisation
// update may take at most 15 s).
extern const platform::Provider<platform::StartTimeLimit> settingsTimeLimitProvider;

}  // namespace dorvane::app
