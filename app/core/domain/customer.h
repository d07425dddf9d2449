#pragma once

#include <QCborMap>
#include <QString>

namespace dorvane::app {

// One customer of an organisation (a document of `customers`).
struct Customer {
    QString id;  // empty for a customer not yet stored
    QString organizationId;
    QString name;  // the customer's (company) name
    QString contactName;
    QString email;  // where documents are e-mailed to
    QString phone;
    QString address;
    QString countryCode = QStringLiteral("TR");
    QString notes;

    // Reads a stored customer: texts empty when absent or null; the country
    // code trimmed, "TR" when absent or blank. A value of another kind fails
    // with TypeError.
    static Customer fromMap(const QString& id, const QCborMap& map);

    bool operator==(const Customer&) const = default;
};

}  // namespace dorvane::app
