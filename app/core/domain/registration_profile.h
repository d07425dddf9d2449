#pragma once

#include <QCborMap>
#include <QString>
#include <optional>

namespace dorvane::app {

// The account's profile as kept on its user document (`users/{userId}`).
struct RegistrationProfile {
    QString displayName;
    QString companyName;
    QString email;
    QString phone;
    QString address;
    QString countryCode = QStringLiteral("TR");
    QString currency = QStringLiteral("TRY");

    // Reads the user document's map, or nothing for a missing document:
    // texts default to empty, "countryCode" to "TR", "currency" to "TRY". A
    // value of the wrong kind fails with TypeError.
    static RegistrationProfile fromMap(const std::optional<QCborMap>& map);

    bool operator==(const RegistrationProfile&) const = default;
};

}  // namespace dorvane::app
