#pragma once

#include <QString>
#include <optional>

#include "app/core/domain/customer.h"

namespace dorvane::app {

struct Organization;

// What the customer dialog's six fields hold, as typed.
struct CustomerFormInput {
    QString name;
    QString contactName;
    QString email;
    QString phone;
    QString address;
    QString notes;

    // The fields of `existing`, or empty ones for a new customer.
    static CustomerFormInput of(const std::optional<Customer>& existing);

    bool operator==(const CustomerFormInput&) const = default;
};

// Why a field of the customer form is refused.
enum class CustomerFieldError { required, invalidEmail };

// The form's verdict: a refused field carries its reason; the other four
// fields are never refused.
struct CustomerFormErrors {
    std::optional<CustomerFieldError> name;
    std::optional<CustomerFieldError> email;

    bool isValid() const { return !name && !email; }
    bool operator==(const CustomerFormErrors&) const = default;
};

// The name must hold more than blanks; the e-mail may be blank, and
// otherwise needs an "@" somewhere.
CustomerFormErrors validateCustomerForm(const CustomerFormInput& input);

// The country code a saved customer takes from its organisation: trimmed
// and upper-cased, or "TR" when fewer than two characters remain.
QString customerCountryCode(const QString& organizationCountryCode);

// The customer to write: `id` (empty for a new one), the organisation's id
// and country code, the six texts trimmed (the e-mail keeps its case).
Customer buildCustomer(const CustomerFormInput& input, const QString& id,
                       const Organization& organization);

}  // namespace dorvane::app
