/*
 * Filters customers by a typed query and composes the second line of their rows. The query and the
 * customer's text are lower-cased the same way, so a plain substring test ignores case.
 */
#include "app/features/customers/domain/customer_search.h"

#include <QStringList>

namespace dorvane::app {

QString customerSearchQuery(const QString& typed) {
    // QString::toLower is locale-independent: a capital I gives a dotted i.
    return typed.trimmed().toLower();
}

QString customerSearchText(const Customer& customer) {
    // Joined text lets a query span fields: name "Acme" and contact "Lee" are found by "acme lee".
    return QStringList{customer.name, customer.contactName, customer.email}
        .join(QLatin1Char(' '))
        .toLower();
}

// Expects a query from customerSearchQuery(); only the customer's side is lower-cased here, so
// "Acme" would match nothing.
bool customerMatches(const Customer& customer, const QString& query) {
    return query.isEmpty() || customerSearchText(customer).contains(query);
}

QList<Customer> matchingCustomers(const QList<Customer>& customers, const QString& query) {
    QList<Customer> matches;
    for (const Customer& customer : customers) {
        if (customerMatches(customer, query))
            matches.append(customer);
    }
    return matches;
}

QString customerRowSubtitle(const Customer& customer) {
    QStringList parts;
    for (const QString& part : {customer.contactName, customer.email}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" • "));
}

}  // namespace dorvane::app
