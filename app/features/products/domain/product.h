#pragma once

#include <QCborMap>
#include <QString>

namespace dorvane::app {

// One entry of an organisation's catalogue of products and services (a
// document of `products`).
struct Product {
    QString id;  // empty for an entry not yet stored
    QString organizationId;
    QString name;
    QString category = QStringLiteral("Genel");
    QString description;
    QString unit = QStringLiteral("unit");  // shown with quantities
    qint64 unitPriceMinor = 0;
    QString currency = QStringLiteral("USD");  // of the price
    qint64 taxBasisPoints = 0;
    bool active = true;  // offered in the service-form item dialog's catalogue

    // Reads a stored product: texts empty when absent or null, the category
    // trimmed ("Genel" when absent or blank), unit "unit", currency "USD",
    // price and tax 0, active yes. A value of another kind fails with
    // TypeError.
    static Product fromMap(const QString& id, const QCborMap& map);

    bool operator==(const Product&) const = default;
};

}  // namespace dorvane::app
