#pragma once

#include <QList>
#include <QString>

#include "app/core/domain/customer.h"

namespace dorvane::app {

// The customer list's search: the typed text trimmed and lower-cased
// (Unicode's own mapping, without Turkish rules for i), found anywhere in
// the name, contact name and e-mail joined with one blank. The empty query
// finds every customer.
QString customerSearchQuery(const QString& typed);
QString customerSearchText(const Customer& customer);
bool customerMatches(const Customer& customer, const QString& query);
// The matches, in the order given.
QList<Customer> matchingCustomers(const QList<Customer>& customers, const QString& query);

// The second line of a customer's row: contact name and e-mail, the empty
// ones left out, joined by " • ".
QString customerRowSubtitle(const Customer& customer);

}  // namespace dorvane::app
