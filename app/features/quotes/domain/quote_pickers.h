#pragma once

// What the quote editor's pickers show for a search: plain functions over
// the lists they are given, in the lists' order.

#include <QList>
#include <QString>

#include "app/core/domain/customer.h"
#include "app/features/products/domain/product.h"

namespace dorvane::app {

// A search field's text as the pickers compare it: trimmed and lower-cased.
QString pickerQuery(const QString& text);

// The products whose lower-cased name contains `query`; all while it is
// empty.
QList<Product> filterProducts(const QList<Product>& products, const QString& query);

// The customers whose name, contact name and e-mail, joined by single
// spaces and lower-cased, contain `query`; all while it is empty.
QList<Customer> filterCustomers(const QList<Customer>& customers, const QString& query);

// The customer card's second line: contact name, phone and e-mail, those
// not empty, joined by " • ".
QString customerCardLine(const Customer& customer);

}  // namespace dorvane::app
