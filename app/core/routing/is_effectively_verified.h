#pragma once

#include "platform/auth/firebase_auth.h"

namespace dorvane::app {

// Whether the user counts as verified: a verified e-mail address, or a
// Google or Apple account among its sign-in providers.
bool isEffectivelyVerified(const cloud::User& user);

}  // namespace dorvane::app
