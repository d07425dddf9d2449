/*
 * The e-mail flag settles the answer alone; otherwise a single Google or Apple entry among the
 * linked accounts is enough, and an empty list gives false.
 */
#include "app/core/routing/is_effectively_verified.h"

namespace dorvane::app {

bool isEffectivelyVerified(const cloud::User& user) {
    if (user.emailVerified)
        return true;
    for (const cloud::UserInfo& info : user.providerData) {
        if (info.providerId == QLatin1String("google.com") ||
            info.providerId == QLatin1String("apple.com")) {
            return true;
        }
    }
    return false;
}

}  // namespace dorvane::app
