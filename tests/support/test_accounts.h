#pragma once

#include <QString>

#include <QStringList>

namespace dorvane::cloud {
class FirebaseAuth;
}
namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::test {

// Signs `auth` in as the account `uid` (made on first use, with the address
// `uid`@example.com unless another is given), as a browser sign-in hands one
// over, and, when `verified`, verifies its address through the mailed link.
// Answers the uid. Needs the data folder (DORVANE_DATA_DIR) of the engine.
QString signInAs(cloud::FirebaseAuth& auth, const QString& uid, bool verified = true,
                 const QString& email = QString());

// Signs the sign-in plugin on `messenger` (an engine's) in as `uid`, with a
// verified address, and makes the account an active member of each of
// `organizations`, written through the privileged handle on the data folder's
// store. What a fixture does to act as a signed-in member of its organisation.
void signInAsMember(engine::BinaryMessenger* messenger, const QString& uid,
                    const QStringList& organizations);

// Verifies the signed-in account's address through the mailed link, as its
// owner would, and reloads the account.
void verifyEmail(cloud::FirebaseAuth& auth);

}  // namespace dorvane::test
