/*
 * Turns the form and the new account's id and e-mail into the two records registration writes.
 * Both take their e-mail from registrationAccountEmail, so the profile and the organisation cannot
 * differ in it.
 */
#include "app/features/auth/domain/registration_requests.h"

namespace dorvane::app {

QString registrationAccountEmail(const AuthFormInput& input, const QString& accountEmail) {
    // Just the typed fallback is trimmed; the account's own e-mail goes through unchanged.
    return accountEmail.isEmpty() ? input.email.trimmed() : accountEmail;
}

OrganizationRepository::RegistrationDetails registrationProfileRequest(
    const AuthFormInput& input, const QString& userId, const QString& accountEmail) {
    OrganizationRepository::RegistrationDetails details;
    details.address = input.address;
    details.companyName = input.companyName;
    details.displayName = input.fullName;
    details.email = registrationAccountEmail(input, accountEmail);
    details.phone = input.phone;
    details.userId = userId;
    return details;
}

OrganizationRepository::NewOrganization registrationOrganizationRequest(
    const AuthFormInput& input, const QString& userId, const QString& accountEmail) {
    OrganizationRepository::NewOrganization organization;
    // Unlike in the profile request, the texts are trimmed here, so an address of spaces becomes
    // empty.
    organization.address = input.address.trimmed();
    organization.contactName = input.fullName.trimmed();
    organization.countryCode = QStringLiteral("TR");
    organization.currency = QStringLiteral("TRY");
    organization.email = registrationAccountEmail(input, accountEmail);
    organization.name = input.companyName.trimmed();
    organization.phone = input.phone.trimmed();
    organization.userId = userId;
    return organization;
}

}  // namespace dorvane::app
