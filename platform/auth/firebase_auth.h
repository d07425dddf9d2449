#pragma once

// The app's client of the sign-in plugin: the signed-in account, its state
// streams and the account operations. Failures arrive as cloud::CloudException
// with plugin "firebase_auth" and the sign-in service's codes
// ("invalid-credential", "email-already-in-use", "weak-password",
// "too-many-requests", "user-disabled", "invalid-custom-token",
// "operation-not-allowed", "network-request-failed", ...).

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "platform/async/stream.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/timestamp.h"

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::cloud {

struct UserInfo {
    QString providerId;  // "password", "google.com", "apple.com", "custom"
    QString uid;
    QString email;
    QString displayName;

    bool operator==(const UserInfo&) const = default;
};

// A value snapshot of the signed-in account.
struct User {
    QString uid;
    QString email;
    QString displayName;  // empty when unset
    bool emailVerified = false;
    QList<UserInfo> providerData;
    std::optional<Timestamp> creationTime;

    bool operator==(const User&) const = default;
};

struct UserCredential {
    std::optional<User> user;
    QString providerId;
    bool isNewUser = false;
};

struct ActionCodeSettings {
    QString url;  // the continue address
    bool handleCodeInApp = false;
};

class FirebaseAuth {
public:
    // The instance of the running app, on the default messenger.
    static FirebaseAuth& instance();

    explicit FirebaseAuth(engine::BinaryMessenger* messenger);
    ~FirebaseAuth();

    // Loads the signed-in account kept by the plugin; until it completes
    // currentUser() is empty. Safe to await more than once.
    QCoro::Task<void> initialize();

    std::optional<User> currentUser() const;

    // Each listener first gets the current account (or none), then:
    // authStateChanges - on sign-in and sign-out;
    // idTokenChanges   - also when a new ID token is issued;
    // userChanges      - also when the profile changes (name, verification).
    platform::Stream<std::optional<User>> authStateChanges() const;
    platform::Stream<std::optional<User>> idTokenChanges() const;
    platform::Stream<std::optional<User>> userChanges() const;

    QCoro::Task<UserCredential> createUserWithEmailAndPassword(QString email, QString password);
    QCoro::Task<UserCredential> signInWithEmailAndPassword(QString email, QString password);
    QCoro::Task<UserCredential> signInWithCustomToken(QString token);
    QCoro::Task<void> signOut();
    QCoro::Task<void> sendPasswordResetEmail(QString email);
    // The language of the mails the service sends ("tr", "en", "de").
    QCoro::Task<void> setLanguageCode(QString languageCode);

    // Operations on the signed-in account; with nobody signed in they fail
    // with "no-current-user".
    QCoro::Task<QString> getIdToken(bool forceRefresh = false);
    QCoro::Task<void> reload();
    QCoro::Task<void> sendEmailVerification(std::optional<ActionCodeSettings> settings = {});
    QCoro::Task<void> updateDisplayName(QString displayName);
    QCoro::Task<void> deleteUser();

    engine::BinaryMessenger* messenger() const;

private:
    class Private;
    std::unique_ptr<Private> d;
    QPointer<engine::BinaryMessenger> m_messenger;
};

}  // namespace dorvane::cloud
