#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/core/domain/customer.h"
#include "app/core/domain/service_form.h"

namespace dorvane::app {

// The customer a service form is shown, printed and e-mailed for: the list's
// entry with the form's customer id; while the list is not there, or when
// no entry matches (deleted, or beyond the list's first 100), a stand-in
// made of what the form itself stored: its customer's id and name, no
// contact details, country "TR". The stand-in is never stored.
Customer serviceFormCustomer(const std::optional<QList<Customer>>& customers,
                             const ServiceForm& form);

// Whether documents can be e-mailed to the customer: an address that is not
// blank.
bool hasEmailAddress(const Customer& customer);

// The PDF's file name: the form's number and ".pdf". The hand-off and the
// share sheet make a safe file name of it.
QString serviceFormPdfFileName(const ServiceForm& form);

// The share sheet's texts, Turkish in every language.
struct ServiceFormShareTexts {
    QString subject;
    QString text;
    QString title;
};
ServiceFormShareTexts serviceFormShareTexts(const QString& organizationName, const QString& number);

}  // namespace dorvane::app
