/*
 * Turns customer records into form texts and back, and checks the texts in between. Validation and
 * building trim separately, so the input itself keeps what was typed; buildCustomer() does not
 * validate, which is left to its caller.
 */
#include "app/features/customers/domain/customer_form.h"

#include "app/core/domain/organization.h"

namespace dorvane::app {

CustomerFormInput CustomerFormInput::of(const std::optional<Customer>& existing) {
    if (!existing)
        return {};
    // The values follow the declaration order of CustomerFormInput. All six are strings, so a
    // swapped pair would still compile.
    return {existing->name,  existing->contactName, existing->email,
            existing->phone, existing->address,     existing->notes};
}

CustomerFormErrors validateCustomerForm(const CustomerFormInput& input) {
    CustomerFormErrors errors;
    if (input.name.trimmed().isEmpty())
        errors.name = CustomerFieldError::required;
    const QString email = input.email.trimmed();
    if (!email.isEmpty() && !email.contains(QLatin1Char('@')))
        errors.email = CustomerFieldError::invalidEmail;
    return errors;
}

QString customerCountryCode(const QString& organizationCountryCode) {
    const QString code = organizationCountryCode.trimmed();
    // The size is tested after trimming: " de " gives "DE", while " d " falls back to "TR".
    return code.size() < 2 ? QStringLiteral("TR") : code.toUpper();
}

Customer buildCustomer(const CustomerFormInput& input, const QString& id,
                       const Organization& organization) {
    Customer customer;
    customer.id = id;
    customer.organizationId = organization.id;
    customer.name = input.name.trimmed();
    customer.contactName = input.contactName.trimmed();
    customer.email = input.email.trimmed();
    customer.phone = input.phone.trimmed();
    customer.address = input.address.trimmed();
    customer.countryCode = customerCountryCode(organization.countryCode);
    customer.notes = input.notes.trimmed();
    return customer;
}

}  // namespace dorvane::app
