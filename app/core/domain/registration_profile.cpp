/*
 * Reads the account's profile from an optional map, one key at a time.
 */
#include "app/core/domain/registration_profile.h"

#include "app/core/data/stored_value.h"

namespace dorvane::app {

RegistrationProfile RegistrationProfile::fromMap(const std::optional<QCborMap>& map) {
    RegistrationProfile profile;
    // With no document the member initialisers stand as the answer; they match the fallbacks
    // below, so keep the two in step.
    if (!map)
        return profile;
    profile.displayName = stored::text(*map, "displayName");
    profile.companyName = stored::text(*map, "companyName");
    profile.email = stored::text(*map, "email");
    profile.phone = stored::text(*map, "phone");
    profile.address = stored::text(*map, "address");
    profile.countryCode = stored::text(*map, "countryCode", QStringLiteral("TR"));
    profile.currency = stored::text(*map, "currency", QStringLiteral("TRY"));
    return profile;
}

}  // namespace dorvane::app
