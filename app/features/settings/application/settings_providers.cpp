/*
 * Defines two providers by a name and a function that builds the value; both functions ignore
 * their Ref, so neither value depends on another provider.
 */
#include "app/features/settings/application/settings_providers.h"

#include "app/features/settings/data/image_picker.h"
#include "platform/state/provider_container.h"

namespace dorvane::app {

using platform::Provider;
using platform::Ref;

const Provider<std::shared_ptr<ImagePicker>> imagePickerProvider(
    QStringLiteral("imagePickerProvider"),
    [](Ref) -> std::shared_ptr<ImagePicker> { return std::make_shared<DesktopImagePicker>(); });

// Hands over startTimerLimit itself, not the result of a call, so reading the provider starts no
// timer.
const Provider<platform::StartTimeLimit> settingsTimeLimitProvider(
    QStringLiteral("settingsTimeLimitProvider"),
    [](Ref) -> platform::StartTimeLimit { return platform::startTimerLimit; });

}  // namespace dorvane::app
