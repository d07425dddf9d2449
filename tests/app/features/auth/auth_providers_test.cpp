/*
 * Checks in fresh provider containers that sign-in with Apple is visible and available without an
 * override, and that overriding its visibility with false also makes it read as unavailable.
 */
#include <gtest/gtest.h>

#include "app/features/auth/application/auth_providers.h"
#include "platform/state/provider_container.h"

using namespace dorvane;
using platform::ProviderContainer;

TEST(AuthProvidersTest, AppleSignInIsAvailableExactlyWhenItsButtonIsShown) {
    ProviderContainer container;
    EXPECT_TRUE(container.read(app::appleSignInVisibleProvider));
    EXPECT_TRUE(container.read(app::appleSignInAvailableProvider));
    ProviderContainer hidden({app::appleSignInVisibleProvider.overrideWithValue(false)});
    EXPECT_FALSE(hidden.read(app::appleSignInAvailableProvider)) << "available exactly when shown";
}
