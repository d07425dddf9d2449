/*
 * Carries out the account operations on a FirebaseAuth client that it refers to but does not own.
 * Simple calls go straight to the client; those with several steps run in the free coroutines
 * below. These take the client by reference and strings and callbacks by value, so a running task
 * does not need the repository to stay alive, but it does need the client. An exception thrown in
 * a coroutine reaches the caller when the task is awaited, not at the call.
 */
#include "app/core/data/auth_repository.h"

#include "app/core/data/account_deletion_client.h"
#include "app/core/data/desktop_auth_service.h"
#include "app/core/errors/app_errors.h"
#include "build_settings.h"

namespace dorvane::app {

namespace {

const QString kGoogle = QStringLiteral("google.com");
const QString kApple = QStringLiteral("apple.com");

// Google's and Apple's own sign-in windows exist only in the browser and
// mobile builds; on the desktop they go through the browser hand-off.
[[noreturn]] void interactiveSignInUnavailable() {
    // Callers count on this not returning: they go on to call the `interactive` function, and an
    // empty std::function would throw std::bad_function_call instead of this error code.
    throw cloud::CloudException(
        QStringLiteral("firebase_auth"), QStringLiteral("operation-not-allowed"),
        QStringLiteral("This sign-in method is not available in the desktop program."));
}

// Looks through every linked provider, not just the one used to sign in: an account with
// google.com and apple.com counts as linked to both. An empty list gives false.
bool linkedTo(const cloud::User& user, const QString& providerId) {
    for (const cloud::UserInfo& info : user.providerData) {
        if (info.providerId == providerId)
            return true;
    }
    return false;
}

QCoro::Task<cloud::UserCredential> signUpAndName(cloud::FirebaseAuth& auth, QString email,
                                                 QString password, QString displayName) {
    cloud::UserCredential credential =
        co_await auth.createUserWithEmailAndPassword(email, password);
    // "  Shop " becomes "Shop"; a name of blanks becomes empty and the new account stays unnamed.
    const QString name = displayName.trimmed();
    if (credential.user && !name.isEmpty()) {
        co_await auth.updateDisplayName(name);
        // The credential was filled before the name was set, so the user is read again. The uid
        // check keeps out another account that may have become current during the wait.
        if (const auto current = auth.currentUser();
            current && current->uid == credential.user->uid) {
            credential.user = current;
        }
    }
    co_return credential;
}

QCoro::Task<void> sendVerification(cloud::FirebaseAuth& auth, cloud::ActionCodeSettings settings) {
    const auto user = auth.currentUser();
    if (!user || user->emailVerified)
        co_return;
    // Set before sending, since the mail is written in the language the client has at that moment.
    co_await auth.setLanguageCode(QStringLiteral("tr"));
    co_await auth.sendEmailVerification(settings);
}

QCoro::Task<bool> reloadAndCheck(cloud::FirebaseAuth& auth) {
    if (!auth.currentUser())
        co_return false;
    co_await auth.reload();
    co_await auth.getIdToken(true);
    // Read again after the waits: the earlier value would not show the reloaded flag, and the user
    // may have signed out meanwhile, which gives false.
    const auto user = auth.currentUser();
    co_return user && user->emailVerified;
}

// Unlike signUpAndName, this has no check for a blank name: it is trimmed and passed on empty.
QCoro::Task<void> rename(cloud::FirebaseAuth& auth, QString name) {
    if (!auth.currentUser())
        co_return;
    co_await auth.updateDisplayName(name.trimmed());
    co_await auth.reload();
}

QCoro::Task<std::optional<cloud::UserCredential>> handOffSignIn(
    cloud::FirebaseAuth& auth, AuthRepository::DesktopHandOff handOff, QString providerId,
    AuthRepository::CancellationTest isCancelled, AuthRepository::CodeReceiver onCode) {
    // The ids must match exactly: "google" fails here with: Invalid argument (provider): "google".
    // This comes before the hand-off is looked at, so a wrong id gives the same error with or
    // without one.
    if (providerId != kGoogle && providerId != kApple) {
        throw ArgumentError(QStringLiteral("Invalid argument (provider): \"%1\"").arg(providerId));
    }
    if (!handOff)
        throw StateError(QStringLiteral("The desktop sign-in hand-off is not available."));
    // isCancelled is passed as a copy, not moved, because it is asked once more below.
    const QString token = co_await handOff(providerId, isCancelled, onCode);
    // The user may have given up while the token was on its way.
    if (isCancelled && isCancelled())
        co_return std::nullopt;
    // From here on a cancellation is no longer looked at; the sign-in runs to its end.
    co_return co_await auth.signInWithCustomToken(token);
}

QCoro::Task<void> deleteSignedInAccount(cloud::FirebaseAuth& auth,
                                        AuthRepository::AccountDeletion deletion) {
    const auto user = auth.currentUser();
    if (!user)
        co_return;
    // An Apple-linked account must re-authenticate with Apple and revoke its
    // Apple token before the service deletes it; the desktop cannot.
    if (linkedTo(*user, kApple))
        interactiveSignInUnavailable();
    if (!deletion)
        throw StateError(QStringLiteral("Account deletion is not available."));
    // A refusal arrives as an exception and skips the sign-out. False means that no ID token was
    // available and nothing was sent, so the session is kept as well.
    const bool accepted = co_await deletion();
    if (accepted)
        co_await auth.signOut();
}

QCoro::Task<std::optional<cloud::UserCredential>> googleSignIn(
    AuthRepository::InteractiveSignIn interactive) {
    if (!interactive)
        interactiveSignInUnavailable();
    // A closed window stays an empty result here, while appleSignIn turns it into an exception.
    co_return co_await interactive(kGoogle);
}

QCoro::Task<cloud::UserCredential> appleSignIn(AuthRepository::InteractiveSignIn interactive) {
    if (!interactive)
        interactiveSignInUnavailable();
    std::optional<cloud::UserCredential> credential = co_await interactive(kApple);
    // Apple reports a closed window as its own error, unlike Google.
    if (!credential) {
        throw platform::PlatformException(QStringLiteral("canceled"),
                                          QStringLiteral("The Apple sign-in was cancelled."));
    }
    co_return *credential;
}

}  // namespace

AuthRepository::AuthRepository(cloud::FirebaseAuth& auth)
    : AuthRepository(auth, WebService(&auth)) {}

// Leaves InteractiveSignIn empty, so signInWithGoogle and signInWithApple refuse. The
// AccountDeletionClient is a temporary, gone before its task finishes; this works because QCoro
// starts a coroutine at once and requestDeletion copies its WebService before the first wait.
AuthRepository::AuthRepository(cloud::FirebaseAuth& auth, WebService web)
    : AuthRepository(
          auth,
          [web](QString providerId, CancellationTest isCancelled, CodeReceiver onCode) {
              // A hand-off keeps nothing between sign-ins: a new client each time.
              return DesktopAuthService(web).signIn(std::move(providerId), std::move(isCancelled),
                                                    std::move(onCode));
          },
          [web] { return AccountDeletionClient(web).requestDeletion(); }) {}

AuthRepository::AuthRepository(cloud::FirebaseAuth& auth, DesktopHandOff desktopHandOff,
                               AccountDeletion accountDeletion, InteractiveSignIn interactiveSignIn)
    : m_auth(auth),
      m_desktopHandOff(std::move(desktopHandOff)),
      m_accountDeletion(std::move(accountDeletion)),
      m_interactiveSignIn(std::move(interactiveSignIn)) {}

platform::Stream<std::optional<cloud::User>> AuthRepository::authStateChanges() const {
    return m_auth.userChanges();
}

// A snapshot: after an awaited call, ask again to see the changed profile.
std::optional<cloud::User> AuthRepository::currentUser() const {
    return m_auth.currentUser();
}

QCoro::Task<cloud::UserCredential> AuthRepository::signIn(QString email, QString password) {
    return m_auth.signInWithEmailAndPassword(std::move(email), std::move(password));
}

QCoro::Task<cloud::UserCredential> AuthRepository::signUp(QString email, QString password,
                                                          QString displayName) {
    return signUpAndName(m_auth, std::move(email), std::move(password), std::move(displayName));
}

QCoro::Task<void> AuthRepository::resetPassword(QString email) {
    return m_auth.sendPasswordResetEmail(std::move(email));
}

QCoro::Task<void> AuthRepository::sendVerificationEmail() {
    return sendVerification(m_auth,
                            cloud::ActionCodeSettings{QString::fromUtf8(build::kSiteUrl), false});
}

QCoro::Task<bool> AuthRepository::reloadVerificationStatus() {
    return reloadAndCheck(m_auth);
}

QCoro::Task<void> AuthRepository::updateDisplayName(QString name) {
    return rename(m_auth, std::move(name));
}

QCoro::Task<std::optional<cloud::UserCredential>> AuthRepository::signInWithGoogle() {
    return googleSignIn(m_interactiveSignIn);
}

QCoro::Task<cloud::UserCredential> AuthRepository::signInWithApple() {
    return appleSignIn(m_interactiveSignIn);
}

// The task ends in one of three ways: a credential, none after a cancellation, or an exception
// from the checks, the hand-off or the client.
QCoro::Task<std::optional<cloud::UserCredential>> AuthRepository::signInWithSocial(
    QString providerId, CancellationTest isCancelled, CodeReceiver onCode) {
    return handOffSignIn(m_auth, m_desktopHandOff, std::move(providerId), std::move(isCancelled),
                         std::move(onCode));
}

QCoro::Task<void> AuthRepository::deleteAccount() {
    return deleteSignedInAccount(m_auth, m_accountDeletion);
}

QCoro::Task<void> AuthRepository::signOut() {
    return m_auth.signOut();
}

}  // namespace dorvane::app
