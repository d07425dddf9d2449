#pragma once

#include <QString>
#include <optional>

namespace dorvane::app {

// The name to show for the signed-in person, and the account's e-mail.
struct UserIdentity {
    // The organisation's contact name, trimmed, when that is not blank;
    // else the account's display name as it is, or empty.
    QString name;
    std::optional<QString> email;

    bool operator==(const UserIdentity&) const = default;
};

}  // namespace dorvane::app
