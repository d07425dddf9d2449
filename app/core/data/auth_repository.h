#pragma once

#include <qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

#include "app/core/web/web_service.h"
#include "platform/async/stream.h"
#include "platform/auth/firebase_auth.h"

namespace dorvane::app {

// The system's one door to the sign-in service: the signed-in account as a
// stream, sign-up, sign-in with e-mail and password or through the browser
// hand-off, the verification and reset mails, the display name, sign-out and
// account deletion through the web service. It keeps no state of its own and
// passes the sign-in client's errors (cloud::CloudException with its code)
// on unchanged; the screens turn the codes into messages.
class AuthRepository {
public:
    using CancellationTest = std::function<bool()>;
    using CodeReceiver = std::function<void(const QString& code)>;
    // The desktop's browser hand-off of a Google or Apple sign-in: given the
    // provider id, the cancellation test and the code receiver, it answers
    // the custom token the approved request yields.
    using DesktopHandOff = std::function<QCoro::Task<QString>(
        QString providerId, CancellationTest isCancelled, CodeReceiver onCode)>;
    // The web service's account deletion for the signed-in account: answers
    // whether the service accepted the request (202) and raises its refusal.
    using AccountDeletion = std::function<QCoro::Task<bool>()>;
    // Google's or Apple's own sign-in window, in a build that can show one
    // (the web page that approves a desktop sign-in): given "google.com" or
    // "apple.com", the credential, or none when the person closed it.
    using InteractiveSignIn =
        std::function<QCoro::Task<std::optional<cloud::UserCredential>>(QString providerId)>;

    // The desktop program's repository: the browser hand-off
    // (DesktopAuthService) and the account deletion (AccountDeletionClient)
    // of the web service, by default the build's, for this sign-in client.
    explicit AuthRepository(cloud::FirebaseAuth& auth);
    AuthRepository(cloud::FirebaseAuth& auth, WebService web);
    AuthRepository(cloud::FirebaseAuth& auth, DesktopHandOff desktopHandOff,
                   AccountDeletion accountDeletion, InteractiveSignIn interactiveSignIn = {});

    // The account (or none) on sign-in, sign-out and every change of the
    // profile or the token; each listener first gets the current one.
    platform::Stream<std::optional<cloud::User>> authStateChanges() const;
    std::optional<cloud::User> currentUser() const;

    QCoro::Task<cloud::UserCredential> signIn(QString email, QString password);
    // Sets the trimmed display name on the new account unless it is blank.
    QCoro::Task<cloud::UserCredential> signUp(QString email, QString password, QString displayName);
    QCoro::Task<void> resetPassword(QString email);
    // Sends the verification mail, in Turkish and continuing to the product's
    // web site, only to a signed-in account that is not yet verified.
    QCoro::Task<void> sendVerificationEmail();
    // Reloads the account and takes a freshly issued ID token (so the token
    // carries the new state); answers the verification flag, false when
    // nobody is signed in.
    QCoro::Task<bool> reloadVerificationStatus();
    QCoro::Task<void> updateDisplayName(QString name);

    // The interactive Google and Apple sign-in of the browser build. The
    // desktop program cannot show them: without an InteractiveSignIn both
    // refuse with "operation-not-allowed". A closed Apple window is Apple's
    // cancellation error (a PlatformException "canceled").
    QCoro::Task<std::optional<cloud::UserCredential>> signInWithGoogle();
    QCoro::Task<cloud::UserCredential> signInWithApple();

    // Google or Apple through the browser hand-off; none when the user
    // cancelled. Any other provider id fails with ArgumentError first.
    QCoro::Task<std::optional<cloud::UserCredential>> signInWithSocial(QString providerId,
                                                                       CancellationTest isCancelled,
                                                                       CodeReceiver onCode);

    // Asks the web service to delete the signed-in account and signs out
    // once it accepted; with nobody signed in nothing happens. A refusal
    // leaves the account signed in.
    QCoro::Task<void> deleteAccount();
    QCoro::Task<void> signOut();

private:
    cloud::FirebaseAuth& m_auth;
    DesktopHandOff m_desktopHandOff;
    AccountDeletion m_accountDeletion;
    InteractiveSignIn m_interactiveSignIn;
};

}  // namespace dorvane::app
