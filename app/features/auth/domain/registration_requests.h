#pragma once

#include <QString>

#include "app/core/data/organization_repository.h"
#include "app/features/auth/domain/auth_form_rules.h"

namespace dorvane::app {

// What registration writes once the account exists, from the form as typed.

// The account e-mail the profile and the organisation carry: the new
// account's own, or the trimmed typed one when the account has none.
QString registrationAccountEmail(const AuthFormInput& input, const QString& accountEmail);

// The profile on the user document: the texts as typed (the repository
// trims them).
OrganizationRepository::RegistrationDetails registrationProfileRequest(const AuthFormInput& input,
                                                                       const QString& userId,
                                                                       const QString& accountEmail);

// The organisation: trimmed texts, the full name as contact, Turkey and the
// Turkish lira.
OrganizationRepository::NewOrganization registrationOrganizationRequest(
    const AuthFormInput& input, const QString& userId, const QString& accountEmail);

}  // namespace dorvane::app
