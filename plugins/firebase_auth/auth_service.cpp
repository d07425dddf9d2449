/*
 * Keeps the accounts, one signed-in session with its ID token, and the links mailed for
 * verification and password reset. Operations reach the database through store(), which opens it
 * on first use and restores the last session. Both ways of signing in and createUser() end in
 * startSession(), which remembers the uid, mints a token and queues an event for takeEvents(). The
 * mail calls store a hashed one-time code and write a message to the outbox. Its link comes back
 * through handleAction(), which changes the stored account but not m_session, so a call that
 * refreshes the session, such as reload(), picks the change up.
 */
#include "plugins/firebase_auth/auth_service.h"

#include <QCborArray>
#include <QDebug>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>
#include <variant>

#include "build_settings.h"
#include "engine/message_codec.h"
#include "engine/owner_only_files.h"
#include "plugins/firebase_auth/action_link_server.h"
#include "plugins/firebase_auth/action_pages.h"
#include "plugins/firebase_auth/auth_clock.h"
#include "plugins/firebase_auth/auth_error.h"
#include "plugins/firebase_auth/custom_token.h"
#include "plugins/firebase_auth/jwt_hs256.h"
#include "plugins/firebase_auth/mail_outbox.h"
#include "plugins/firebase_auth/secrets.h"

namespace dorvane::plugins::auth {

namespace {

// Account, failure and action code times are in microseconds, token times in seconds; this factor
// converts between them.
constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kIdTokenLifetimeSeconds = 3600;
// A cached ID token this close to its expiry is replaced before it is handed out.
constexpr qint64 kIdTokenRefreshMarginSeconds = 300;
// Measured with codePointCount(). The refusal text in createUser() repeats the number, so change
// both together.
constexpr int kMinPasswordLength = 6;
// Failed sign-ins for one e-mail address: this many within the window start
// a cool-down during which every attempt is refused.
constexpr int kMaxFailedSignIns = 5;
// The window runs from the first failure counted, not the latest: after one at 12:00, a fifth by
// 12:15 starts the cool-down, while one at 12:16 begins a new count.
constexpr qint64 kFailureWindowSeconds = 15 * 60;
constexpr qint64 kCoolDownSeconds = 5 * 60;
// Failure records kept at most (a few hundred kilobytes of the accounts file).
constexpr int kMaxFailureRecords = 10000;
constexpr qint64 kVerificationLinkSeconds = 3 * 24 * 3600;
// A reset link lets its holder set a new password, hence one hour against the 72 of a verification
// link.
constexpr qint64 kResetLinkSeconds = 3600;
constexpr int kTokenKeyBytes = 32;
constexpr auto kUidAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Stored in Account::providers as well as sent in replies, so a changed text would no longer match
// existing accounts.
const QString kPassword = QStringLiteral("password");
// This and the next value are stored as a code's kind and also travel as the link's mode, so links
// already mailed depend on them.
const QString kVerifyEmail = QStringLiteral("verifyEmail");
const QString kResetPassword = QStringLiteral("resetPassword");
const QString kLinkPortKey = QStringLiteral("actionLinkPort");

// Callers use this as a guard and go on to dereference values such as *m_session right after it,
// so it must not return.
[[noreturn]] void refuse(const char* code, const char* message) {
    throw AuthError(QString::fromLatin1(code), QString::fromLatin1(message));
}

[[noreturn]] void refuseCredential() {
    refuse(errors::kInvalidCredential, "The email address or password is incorrect.");
}

// Counts a character outside the 16-bit range once, where QString::size() counts two units. Three
// such emoji have size 6 but count as 3, too few for a password.
int codePointCount(const QString& text) {
    return static_cast<int>(text.toUcs4().size());
}

QCborValue userOrNull(const std::optional<Account>& account) {
    return account ? QCborValue(AuthService::userToCbor(*account)) : QCborValue(nullptr);
}

// "de-AT" becomes "de". Empty input stays empty, and issueActionLink() then puts "en" in the link.
QString pageLanguage(const QString& language) {
    return language.left(2).toLower();
}

}  // namespace

bool isValidEmail(const QString& email) {
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\s@<>()\\[\\],;:\"\\\\]+@[^\\s@<>()\\[\\],;:\"\\\\]+\\.[^\\s@<>()\\[\\]"
                       ",;:\"\\\\.]+$"));
    return email.size() <= 254 && pattern.match(email).hasMatch();
}

// Touches no file, so problems with the folder surface from the first operation that calls
// store().
AuthService::AuthService(QString dataDir) : m_dataDir(std::move(dataDir)) {}

// Defined here because the header only forward-declares ActionLinkServer, and destroying the
// unique_ptr needs the complete type.
AuthService::~AuthService() = default;

// The result goes to callers and event listeners, so the password hash and the disabled flag are
// left out.
QCborMap AuthService::userToCbor(const Account& a) {
    QCborArray providerData;
    for (const QString& provider : a.providers) {
        // A password entry is identified by the e-mail address, any other provider's entry by the
        // account's uid.
        providerData.append(
            QCborMap{{QStringLiteral("providerId"), provider},
                     {QStringLiteral("uid"), provider == kPassword ? a.email : a.uid},
                     {QStringLiteral("email"), a.email},
                     {QStringLiteral("displayName"), a.displayName}});
    }
    return QCborMap{{QStringLiteral("uid"), a.uid},
                    {QStringLiteral("email"), a.email},
                    {QStringLiteral("displayName"), a.displayName},
                    {QStringLiteral("emailVerified"), a.emailVerified},
                    {QStringLiteral("providerData"), providerData},
                    {QStringLiteral("creationTime"),
                     QCborValue(QCborTag(engine::tags::kTimestamp), a.createdAt)}};
}

// Opens the database once and returns the same store afterwards. m_store is assigned only when the
// steps that can throw are done, so after a failure the next call tries again from the start.
AccountStore& AuthService::store() {
    if (m_store)
        return *m_store;
    // Must come first: the token key and the accounts file are created inside this folder.
    if (!engine::ensureOwnerOnlyDir(m_dataDir))
        throw std::runtime_error("The sign-in data folder could not be made owner-only.");
    QByteArray key = readOrCreateKeyFile(QDir(m_dataDir).filePath(QStringLiteral("id_token.key")),
                                         kTokenKeyBytes);
    auto store =
        std::make_unique<AccountStore>(QDir(m_dataDir).filePath(QStringLiteral("accounts.sqlite")));
    const QString uid = store->sessionUid();
    if (!uid.isEmpty()) {
        const auto account = store->byUid(uid);
        if (account && !account->disabled) {
            // Only the account is restored. m_idToken stays empty after a restart, so the first
            // getIdToken() mints a new one.
            m_session = account;
        } else {
            // The remembered account was deleted or disabled since, so the uid is forgotten and
            // the program starts signed out, without a signOut event.
            store->setSessionUid({});
        }
    }
    const bool pendingLinks = store->hasPendingActionCodes(nowMicros());
    m_tokenKey = std::move(key);
    m_store = std::move(store);
    // Links mailed in an earlier run must keep working while the program runs.
    if (pendingLinks) {
        // A listener that cannot start costs only the mailed links; accounts and sign-in go on
        // working. linkBase() calls store() itself, so m_store has to be set by now or the two
        // would call each other without end.
        try {
            linkBase();
        } catch (const std::exception& e) {
            qWarning() << "Action links cannot be served:" << e.what();
        }
    }
    return *m_store;
}

// Answers from the session in memory and does not read the account again; reload() does that.
QCborValue AuthService::currentUser() {
    store();
    return userOrNull(m_session);
}

// Returns a copy, so a caller's account stays as it was even when m_session is replaced or reset
// later in the same operation.
Account AuthService::requireSession() {
    store();
    if (!m_session)
        refuse(errors::kNoCurrentUser, "No user is signed in.");
    return *m_session;
}

// On success m_session is left alone and the caller stores the returned account. That lets
// reload() compare old with new, and updateDisplayName() save its change before the session shows
// it.
Account AuthService::refreshSession() {
    const Account current = requireSession();
    const auto fresh = store().byUid(current.uid);
    if (!fresh || fresh->disabled) {
        m_session.reset();
        m_idToken.clear();
        store().setSessionUid({});
        m_events.append({QStringLiteral("signOut"), QCborValue(nullptr)});
        if (!fresh)
            refuse(errors::kUserNotFound, "The signed-in account no longer exists.");
        refuse(errors::kUserDisabled, "The user account has been disabled.");
    }
    return *fresh;
}

// The uid is written first: if that throws, the previous session, its token and the event list are
// unchanged.
void AuthService::startSession(const Account& account) {
    store().setSessionUid(account.uid);
    m_session = account;
    mintIdToken(account);
    m_events.append({QStringLiteral("signIn"), userToCbor(account)});
}

// Signs the claims with the local key and replaces the cached token. m_idTokenExpiresAt must match
// the exp claim, because getIdToken() judges the token's age by it without decoding the token.
QString AuthService::mintIdToken(const Account& account) {
    const qint64 now = nowSeconds();
    const QJsonObject claims{
        {QStringLiteral("aud"), QString::fromUtf8(build::kFirebaseProjectId)},
        {QStringLiteral("sub"), account.uid},
        {QStringLiteral("uid"), account.uid},
        {QStringLiteral("email"), account.email},
        {QStringLiteral("email_verified"), account.emailVerified},
        {QStringLiteral("providers"), QJsonArray::fromStringList(account.providers)},
        {QStringLiteral("iat"), now},
        {QStringLiteral("exp"), now + kIdTokenLifetimeSeconds},
    };
    m_idToken = QString::fromLatin1(encodeHs256Token(claims, m_tokenKey));
    m_idTokenExpiresAt = now + kIdTokenLifetimeSeconds;
    return m_idToken;
}

QCborMap AuthService::credential(const Account& account, const QString& providerId,
                                 bool isNewUser) {
    return QCborMap{{QStringLiteral("user"), userToCbor(account)},
                    {QStringLiteral("providerId"), providerId},
                    {QStringLiteral("isNewUser"), isNewUser}};
}

// Refuses on the address, then the password, then a duplicate, and only then hashes and inserts,
// so a refused call stores nothing. The new account is signed in at once, replacing any earlier
// session.
QCborValue AuthService::createUser(const QString& rawEmail, const QString& password) {
    const QString email = rawEmail.trimmed();
    if (!isValidEmail(email))
        refuse(errors::kInvalidEmail, "The email address is badly formatted.");
    if (codePointCount(password) < kMinPasswordLength) {
        refuse(errors::kWeakPassword, "The password must be at least 6 characters long.");
    }
    if (store().byEmail(email)) {
        refuse(errors::kEmailAlreadyInUse,
               "The email address is already in use by another account.");
    }
    Account account;
    // No check for a clash is made here; 28 characters out of 62 leave 62^28 possible values.
    account.uid = randomText(28, QLatin1StringView(kUidAlphabet));
    account.email = email;
    account.providers = {kPassword};
    account.createdAt = nowMicros();
    account.passwordHash = hashPassword(password);
    store().insert(account);

    startSession(account);
    return credential(account, kPassword, true);
}

// Checks the cool-down, then the password, then the disabled flag, and starts the session last.
// The order decides what a caller can learn about an account.
QCborValue AuthService::signIn(const QString& rawEmail, const QString& password) {
    const QString email = rawEmail.trimmed();
    if (!isValidEmail(email))
        refuse(errors::kInvalidEmail, "The email address is badly formatted.");
    // Failures are counted under the address whether or not an account exists for it, so the
    // cool-down does not give that away either.
    const QString key = AccountStore::emailKey(email);
    const qint64 now = nowMicros();
    SignInFailures failures = store().failures(key);
    // Refused before the password is looked at, and not recorded, so attempts during the cool-down
    // do not prolong it.
    if (failures.lockedUntil > now) {
        refuse(errors::kTooManyRequests,
               "Sign-in for this account is blocked for a while after many failed attempts. Try "
               "again later.");
    }

    const auto account = store().byEmail(email);
    // An unknown address costs the same hash comparison as a wrong password
    // and gets the same answer, so neither reveals which addresses exist.
    bool matches = false;
    // An account made from a custom token has no password hash and takes the same path as an
    // unknown address until submitReset() gives it one.
    if (account && !account->passwordHash.isEmpty()) {
        matches = verifyPassword(account->passwordHash, password);
    } else {
        // Made once from a random text and kept for later calls. The result of the comparison
        // below is ignored; only its cost matters.
        if (m_dummyHash.isEmpty())
            m_dummyHash = hashPassword(randomToken(16));
        verifyPassword(m_dummyHash, password);
    }
    if (!matches) {
        // Reaching this line with lockedUntil set means the cool-down is over. Counting then
        // starts afresh, so the next wrong password is number 1 and not number 6, which would lock
        // the address again at once.
        if (failures.lockedUntil != 0 ||
            now - failures.windowStart > kFailureWindowSeconds * kMicrosPerSecond) {
            failures = SignInFailures{0, now, 0};
        }
        ++failures.count;
        if (failures.count >= kMaxFailedSignIns)
            failures.lockedUntil = now + kCoolDownSeconds * kMicrosPerSecond;
        store().recordFailures(key, failures, now, kFailureWindowSeconds * kMicrosPerSecond,
                               kMaxFailureRecords);
        refuseCredential();
    }
    store().clearFailures(key);
    // Told only after the right password, so someone who is guessing gets the same answer as for
    // any other account.
    if (account->disabled)
        refuse(errors::kUserDisabled, "The user account has been disabled.");

    startSession(*account);
    return credential(*account, kPassword, false);
}

// Signs in the account named by the token's uid and creates it on first use. Verification throws
// on a bad token, before any account is read or changed.
QCborValue AuthService::signInWithCustomToken(const QString& token) {
    store();
    const CustomTokenClaims claims =
        verifyCustomToken(token.toUtf8(), customTokenKey(), nowSeconds());
    std::optional<Account> account = store().byUid(claims.uid);
    bool isNew = false;
    if (account) {
        if (account->disabled)
            refuse(errors::kUserDisabled, "The user account has been disabled.");
        // A known account keeps its stored e-mail and name even if the token says otherwise; only
        // a new provider is added.
        if (!claims.provider.isEmpty() && !account->providers.contains(claims.provider)) {
            account->providers.append(claims.provider);
            store().update(*account);
        }
    } else {
        // The e-mail claim is optional. Without one the account is created with an empty address,
        // and sendEmailVerification() will refuse it.
        if (!claims.email.isEmpty()) {
            if (!isValidEmail(claims.email)) {
                refuse(errors::kInvalidCustomToken, "The custom token's email claim is malformed.");
            }
            // The address belongs to an account with another uid. The two are not merged, since
            // the token proves its uid and not a right to that account.
            if (store().byEmail(claims.email)) {
                refuse(errors::kAccountExistsWithDifferentCredential,
                       "An account already exists with the same email address but a different "
                       "sign-in method.");
            }
        }
        Account created;
        created.uid = claims.uid;
        created.email = claims.email;
        created.displayName = claims.name;
        if (!claims.provider.isEmpty())
            created.providers = {claims.provider};
        created.createdAt = nowMicros();
        store().insert(created);
        account = created;
        isNew = true;
    }
    startSession(*account);
    // "custom" appears in this reply only; it is not added to the account's providers.
    return credential(
        *account, claims.provider.isEmpty() ? QStringLiteral("custom") : claims.provider, isNew);
}

// Signing out twice is harmless: without a session nothing is written and no event is queued.
QCborValue AuthService::signOut() {
    store();
    if (m_session) {
        m_session.reset();
        m_idToken.clear();
        store().setSessionUid({});
        m_events.append({QStringLiteral("signOut"), QCborValue(nullptr)});
    }
    return {};
}

// Hands out the cached token while more than 300 seconds remain. One minted at second 1000 expires
// at 4600 and is replaced from 4300 on. Replacing re-reads the account first, so a deleted or
// disabled one is signed out instead of getting a new token.
QCborValue AuthService::getIdToken(bool forceRefresh) {
    requireSession();
    if (forceRefresh || m_idToken.isEmpty() ||
        m_idTokenExpiresAt - nowSeconds() <= kIdTokenRefreshMarginSeconds) {
        const Account account = refreshSession();
        m_session = account;
        mintIdToken(account);
        m_events.append({QStringLiteral("token"), userToCbor(account)});
    }
    return QCborMap{
        {QStringLiteral("token"), m_idToken},
        {QStringLiteral("expirationTime"),
         QCborValue(QCborTag(engine::tags::kTimestamp), m_idTokenExpiresAt * kMicrosPerSecond)}};
}

// Brings in changes made through action links, such as a verified address, which are written to
// the store only.
QCborValue AuthService::reload() {
    const Account before = requireSession();
    const Account fresh = refreshSession();
    m_session = fresh;
    // Compared in wire form, so a change listeners cannot see, such as a new password hash, causes
    // no event.
    if (userToCbor(fresh) != userToCbor(before))
        m_events.append({QStringLiteral("profile"), userToCbor(fresh)});
    return userToCbor(fresh);
}

QCborValue AuthService::updateDisplayName(const QString& displayName) {
    requireSession();
    // The change is applied to the stored row, not to the session's older copy, which could undo a
    // verification made since.
    Account account = refreshSession();
    account.displayName = displayName;
    store().update(account);
    m_session = account;
    m_events.append({QStringLiteral("profile"), userToCbor(account)});
    return userToCbor(account);
}

// Uses requireSession() alone, so an account that was disabled meanwhile can still be deleted.
QCborValue AuthService::deleteUser() {
    const Account account = requireSession();
    store().remove(account.uid);
    m_session.reset();
    m_idToken.clear();
    m_events.append({QStringLiteral("signOut"), QCborValue(nullptr)});
    return {};
}

// Leaves the list empty, so each event is handed out once.
QList<AuthEvent> AuthService::takeEvents() {
    return std::exchange(m_events, {});
}

// Kept as given apart from trimming; pageLanguage() shortens it where a mail or link is made.
QCborValue AuthService::setLanguageCode(const QString& languageCode) {
    m_languageCode = languageCode.trimmed();
    return {};
}

// Starts the listener on first need and returns the address links begin with. Later calls reuse
// the running listener.
QString AuthService::linkBase() {
    store();
    if (!m_links) {
        m_links = std::make_unique<ActionLinkServer>(
            [this](const HttpRequest& request) { return handleAction(request); });
    }
    if (!m_links->isListening()) {
        // Mailed links contain the port, so the one used last is asked for again. A missing or
        // unreadable entry turns into 0.
        const quint16 preferred = static_cast<quint16>(store().meta(kLinkPortKey).toUInt());
        if (!m_links->listen(preferred))
            throw std::runtime_error("The action link listener could not start.");
        // Saved only when it differs, so the next run asks for the port that new links carry.
        if (m_links->port() != preferred)
            store().setMeta(kLinkPortKey, QString::number(m_links->port()));
    }
    return QStringLiteral("http://127.0.0.1:%1/auth/action").arg(m_links->port());
}

// Creates a one-time code, stores it with its account, address and expiry, and returns the link
// that carries it.
QString AuthService::issueActionLink(const QString& kind, const Account& account,
                                     qint64 lifetimeSeconds, const QString& continueUrl) {
    // Comes first so that no code is stored when the listener cannot start.
    const QString base = linkBase();
    const QString code = randomToken(32);
    const QString language = pageLanguage(m_languageCode);
    // Only the hash is stored. The code itself exists in the link alone, and lookUp() hashes what
    // comes back to find the row.
    store().insertActionCode(sha256Hex(code),
                             ActionCode{kind, account.uid, account.email, language, continueUrl,
                                        nowMicros() + lifetimeSeconds * kMicrosPerSecond, false});
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), kind);
    query.addQueryItem(QStringLiteral("oobCode"), code);
    query.addQueryItem(QStringLiteral("lang"),
                       language.isEmpty() ? QStringLiteral("en") : language);
    return base + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

QCborValue AuthService::sendPasswordResetEmail(const QString& rawEmail) {
    const QString email = rawEmail.trimmed();
    if (!isValidEmail(email))
        refuse(errors::kInvalidEmail, "The email address is badly formatted.");
    const auto account = store().byEmail(email);
    // Nothing is sent for an unknown or disabled account, and the caller is
    // not told, so the answer does not reveal which addresses have accounts.
    if (!account || account->disabled)
        return {};
    const QString link = issueActionLink(kResetPassword, *account, kResetLinkSeconds, {});
    const QString path =
        writeToOutbox(QDir(m_dataDir).filePath(QStringLiteral("outbox")),
                      passwordResetMail(pageLanguage(m_languageCode), account->email, link));
    qDebug().noquote() << "Password reset e-mail for" << account->email << "written to" << path;
    return {};
}

QCborValue AuthService::sendEmailVerification(const QString& continueUrl) {
    requireSession();
    // Refreshing first makes the link carry the address as stored now; applyVerification() refuses
    // it if the address changes later.
    const Account account = refreshSession();
    if (account.email.isEmpty())
        refuse(errors::kInvalidEmail, "The account has no email address to verify.");
    // The address is stored with the code and handed to the success page, so only http and https
    // addresses with a host get through.
    if (!continueUrl.isEmpty()) {
        const QUrl url(continueUrl, QUrl::StrictMode);
        if (!url.isValid() ||
            (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
            url.host().isEmpty()) {
            refuse("invalid-continue-uri", "The continue address is not a valid web address.");
        }
    }
    const QString link =
        issueActionLink(kVerifyEmail, account, kVerificationLinkSeconds, continueUrl);
    const QString path = writeToOutbox(
        QDir(m_dataDir).filePath(QStringLiteral("outbox")),
        verificationMail(pageLanguage(m_languageCode), account.email, account.displayName, link));
    qDebug().noquote() << "Verification e-mail for" << account.email << "written to" << path;
    return {};
}

// Routes a request by mode and method. Opening a verification link applies it at once, while a
// reset link first shows a form and changes the password only on POST.
HttpResponse AuthService::handleAction(const HttpRequest& request) {
    if (request.target.path() != QLatin1String("/auth/action")) {
        return {404, messagePage(QString(), PageText::LinkInvalid)};
    }
    QUrlQuery params(request.target);
    if (request.method == "POST") {
        QByteArray form = request.body;
        // Must happen before parsing, as QUrlQuery leaves "+" alone: "a+b" becomes "a%20b", while
        // a typed plus arrives as "%2B" and survives.
        form.replace('+', "%20");  // form encoding writes spaces as "+"
        params = QUrlQuery(QString::fromLatin1(form));
    } else if (request.method != "GET") {
        return {405, messagePage(QString(), PageText::LinkInvalid)};
    }
    const QString mode = params.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded);
    const QString code = params.queryItemValue(QStringLiteral("oobCode"), QUrl::FullyDecoded);
    const QString language =
        pageLanguage(params.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded));
    try {
        if (mode == kVerifyEmail && request.method == "GET")
            return applyVerification(code, language);
        if (mode == kResetPassword && request.method == "GET")
            return showResetForm(code, language);
        if (mode == kResetPassword && request.method == "POST") {
            return submitReset(
                code, params.queryItemValue(QStringLiteral("newPassword"), QUrl::FullyDecoded),
                language);
        }
    } catch (const std::exception& e) {
        // The browser gets a general page; the cause goes to the log only.
        qWarning() << "An action link failed:" << e.what();
        return {500, messagePage(language, PageText::LinkInvalid)};
    }
    return {400, messagePage(language, PageText::LinkInvalid)};
}

namespace {

// The stored action of a code, or the page that explains why it cannot be used.
std::variant<ActionCode, HttpResponse> lookUp(AccountStore& store, const QString& code,
                                              const QString& kind, const QString& language) {
    // Only checks the code and does not use it up. The methods that change an account call
    // consumeActionCode() for that, inside their transaction.
    const auto action = code.isEmpty() ? std::nullopt : store.actionCode(sha256Hex(code));
    // No usable row here, so the page takes the language from the link; the expired page below
    // uses the one stored with the code.
    if (!action || action->kind != kind || action->used) {
        return HttpResponse{400, messagePage(language, PageText::LinkInvalid)};
    }
    if (action->expiresAt <= nowMicros()) {
        return HttpResponse{400, messagePage(action->language, PageText::LinkExpired)};
    }
    return *action;
}

}  // namespace

HttpResponse AuthService::applyVerification(const QString& code, const QString& language) {
    auto found = lookUp(store(), code, kVerifyEmail, language);
    if (auto* page = std::get_if<HttpResponse>(&found))
        return *page;
    const ActionCode action = std::get<ActionCode>(found);
    bool applied = false;
    store().transaction([&] {
        // Asked again although lookUp() just passed: this step uses the code up, and its answer
        // decides whether the account may change.
        if (!store().consumeActionCode(sha256Hex(code), nowMicros()))
            return;
        auto account = store().byUid(action.uid);
        // A link verifies the address it was sent to, not one changed since.
        if (!account ||
            AccountStore::emailKey(account->email) != AccountStore::emailKey(action.email))
            return;
        account->emailVerified = true;
        store().update(*account);
        applied = true;
    });
    if (!applied)
        return {400, messagePage(action.language, PageText::LinkInvalid)};
    return {200, messagePage(action.language, PageText::EmailVerified, action.continueUrl)};
}

// Leaves the code unused, so the form can be reopened until it is submitted or the link expires.
HttpResponse AuthService::showResetForm(const QString& code, const QString& language) {
    auto found = lookUp(store(), code, kResetPassword, language);
    if (auto* page = std::get_if<HttpResponse>(&found))
        return *page;
    const ActionCode& action = std::get<ActionCode>(found);
    return {200, resetFormPage(action.language, code, action.email, false)};
}

HttpResponse AuthService::submitReset(const QString& code, const QString& newPassword,
                                      const QString& language) {
    auto found = lookUp(store(), code, kResetPassword, language);
    if (auto* page = std::get_if<HttpResponse>(&found))
        return *page;
    const ActionCode action = std::get<ActionCode>(found);
    // Checked before the code is consumed, so the form comes back with an error and the same link
    // still works.
    if (codePointCount(newPassword) < kMinPasswordLength) {
        return {400, resetFormPage(action.language, code, action.email, true)};
    }
    // Hashed outside the transaction, which then holds only the database steps.
    const QString hash = hashPassword(newPassword);
    bool applied = false;
    store().transaction([&] {
        if (!store().consumeActionCode(sha256Hex(code), nowMicros()))
            return;
        auto account = store().byUid(action.uid);
        if (!account)
            return;
        account->passwordHash = hash;
        // An account that came from a custom token gains password sign-in this way.
        if (!account->providers.contains(kPassword))
            account->providers.prepend(kPassword);
        store().update(*account);
        // Lifts a running cool-down, so the new password can be used straight away.
        store().clearFailures(AccountStore::emailKey(account->email));
        applied = true;
    });
    if (!applied)
        return {400, messagePage(action.language, PageText::LinkInvalid)};
    return {200, messagePage(action.language, PageText::PasswordChanged)};
}

}  // namespace dorvane::plugins::auth
