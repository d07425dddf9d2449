/*
 * Filters the products and customers offered by the pickers and composes the customer card's text.
 * The filters lower-case only the records, so their `query` has to be one that pickerQuery
 * returned.
 */
#include "app/features/quotes/domain/quote_pickers.h"

#include <QStringList>

namespace dorvane::app {

QString pickerQuery(const QString& text) {
    // QString's toLower ignores the system locale, so the same text gives the same query
    // everywhere.
    return text.trimmed().toLower();
}

QList<Product> filterProducts(const QList<Product>& products, const QString& query) {
    if (query.isEmpty())
        return products;
    QList<Product> shown;
    for (const Product& product : products) {
        if (product.name.toLower().contains(query))
            shown.append(product);
    }
    return shown;
}

QList<Customer> filterCustomers(const QList<Customer>& customers, const QString& query) {
    if (query.isEmpty())
        return customers;
    QList<Customer> shown;
    for (const Customer& customer : customers) {
        // Searching one joined text lets a query run across fields, such as the end of the name
        // followed by the start of the contact name.
        const QString haystack =
            QStringList{customer.name, customer.contactName, customer.email}.join(QLatin1Char(' '));
        if (haystack.toLower().contains(query))
            shown.append(customer);
    }
    return shown;
}

QString customerCardLine(const Customer& customer) {
    QStringList parts;
    for (const QString& part : {customer.contactName, customer.phone, customer.email}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" • "));
}

}  // namespace dorvane::app
