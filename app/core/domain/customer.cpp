/*
 * Turns a stored map into a Customer, taking the id from the caller because it is not read from
 * the map.
 */
#include "app/core/domain/customer.h"

#include "app/core/data/stored_value.h"

namespace dorvane::app {

Customer Customer::fromMap(const QString& id, const QCborMap& map) {
    Customer customer;
    customer.id = id;
    customer.organizationId = stored::text(map, "organizationId");
    customer.name = stored::text(map, "name");
    customer.contactName = stored::text(map, "contactName");
    customer.email = stored::text(map, "email");
    customer.phone = stored::text(map, "phone");
    customer.address = stored::text(map, "address");
    // Trimmed before the test, so a code of blanks counts as absent, while " DE " is kept as "DE".
    const QString country = stored::text(map, "countryCode").trimmed();
    customer.countryCode = country.isEmpty() ? QStringLiteral("TR") : country;
    customer.notes = stored::text(map, "notes");
    return customer;
}

}  // namespace dorvane::app
