/*
 * Checks the default brightness of the shared instance and that overriding it announces changes
 * but not repeats.
 */
#include <gtest/gtest.h>

#include "platform/system/platform_brightness.h"

using namespace dorvane;

TEST(PlatformBrightnessTest, WithoutADesktopItIsLightAndAnOverrideIsAnnounced) {
    auto& brightness = platform::PlatformBrightness::instance();
    EXPECT_FALSE(brightness.isDark());  // tests run without a session bus
    std::vector<bool> announced;
    auto connection = QObject::connect(&brightness, &platform::PlatformBrightness::changed,
                                       [&](bool dark) { announced.push_back(dark); });
    brightness.setOverride(true);
    brightness.setOverride(true);
    // Clearing the override falls back to light, announced as false, and leaves the shared
    // instance as it was found.
    brightness.setOverride(std::nullopt);
    QObject::disconnect(connection);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}
