#pragma once

#include <QByteArray>
#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "plugins/firebase_auth/account_store.h"

namespace dorvane::plugins::auth {

class ActionLinkServer;
struct HttpRequest;
struct HttpResponse;

// What the sign-in state listeners are told: "signIn", "signOut",
// "profile" (name, verification) or "token" (a new ID token), with the
// account as it is afterwards (null when signed out).
struct AuthEvent {
    QString kind;
    QCborValue user;
};

// The account service: accounts, the signed-in session with its ID token,
// custom tokens, mails and their action links. Lives on one worker thread:
// every call, and the action-link listener, run there, one at a time.
// Operations answer their reply; refusals are raised as AuthError, a failing
// file as std::runtime_error. The state events an operation caused (also one
// that failed, such as the sign-out when the account was disabled meanwhile)
// are collected, in order, by takeEvents().
class AuthService {
public:
    // `dataDir` holds the accounts file, the token key and the outbox; it is
    // opened on the first call that needs it.
    explicit AuthService(QString dataDir);
    ~AuthService();

    // The signed-in account (null when none).
    QCborValue currentUser();
    // The signed-in account as loaded; none when signed out or not loaded yet.
    const std::optional<Account>& session() const { return m_session; }

    QCborValue createUser(const QString& email, const QString& password);
    QCborValue signIn(const QString& email, const QString& password);
    QCborValue signInWithCustomToken(const QString& token);
    QCborValue signOut();
    QCborValue getIdToken(bool forceRefresh);
    QCborValue reload();
    QCborValue updateDisplayName(const QString& displayName);
    QCborValue deleteUser();
    QCborValue setLanguageCode(const QString& languageCode);
    QCborValue sendPasswordResetEmail(const QString& email);
    QCborValue sendEmailVerification(const QString& continueUrl);

    QList<AuthEvent> takeEvents();

    // The action links' HTTP handler.
    HttpResponse handleAction(const HttpRequest& request);

    // How the service's accounts and session look on the wire.
    static QCborMap userToCbor(const Account& account);

private:
    AccountStore& store();
    Account requireSession();
    // Re-reads the signed-in account; signs out (with the event) and raises
    // when it was deleted or disabled meanwhile.
    Account refreshSession();
    void startSession(const Account& account);
    QString mintIdToken(const Account& account);
    QCborMap credential(const Account& account, const QString& providerId, bool isNewUser);
    QString issueActionLink(const QString& kind, const Account& account, qint64 lifetimeSeconds,
                            const QString& continueUrl);
    QString linkBase();

    HttpResponse applyVerification(const QString& code, const QString& language);
    HttpResponse showResetForm(const QString& code, const QString& language);
    HttpResponse submitReset(const QString& code, const QString& newPassword,
                             const QString& language);

    QString m_dataDir;
    std::unique_ptr<AccountStore> m_store;
    QByteArray m_tokenKey;
    std::optional<Account> m_session;
    QList<AuthEvent> m_events;
    QString m_idToken;
    qint64 m_idTokenExpiresAt = 0;  // seconds
    QString m_languageCode;
    QString m_dummyHash;  // compared against for unknown e-mails, so both take as long
    std::unique_ptr<ActionLinkServer> m_links;
};

// Whether the text is an e-mail address the service accepts.
bool isValidEmail(const QString& email);

}  // namespace dorvane::plugins::auth
