/*
 * Gives the report of a stored service form its customer, its PDF file name and its Turkish share
 * texts. The functions only read their arguments and hold no state, so they can be called in any
 * order.
 */
#include "app/features/service_forms/domain/service_form_report.h"

namespace dorvane::app {

Customer serviceFormCustomer(const std::optional<QList<Customer>>& customers,
                             const ServiceForm& form) {
    if (customers) {
        for (const Customer& customer : *customers) {
            if (customer.id == form.customerId)
                return customer;
        }
    }
    Customer placeholder;
    placeholder.id = form.customerId;
    placeholder.organizationId = form.organizationId;
    placeholder.name = form.customerName;
    placeholder.countryCode = QStringLiteral("TR");
    return placeholder;
}

bool hasEmailAddress(const Customer& customer) {
    return !customer.email.trimmed().isEmpty();
}

QString serviceFormPdfFileName(const ServiceForm& form) {
    return form.number + QStringLiteral(".pdf");
}

ServiceFormShareTexts serviceFormShareTexts(const QString& organizationName,
                                            const QString& number) {
    // Both values go into one arg call, so a "%2" inside the organisation's name is left as typed
    // and not taken for the number's place.
    return ServiceFormShareTexts{
        QStringLiteral("%1 servis formu %2").arg(organizationName, number),
        QStringLiteral("%1 tarafından hazırlanan %2 numaralı servis formu ektedir.")
            .arg(organizationName, number),
        QStringLiteral("%1 · %2").arg(organizationName, number)};
}

}  // namespace dorvane::app
