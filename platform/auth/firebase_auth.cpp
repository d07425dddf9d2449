/*
 * Holds the app's picture of the signed-in account and exchanges CBOR with the sign-in plugin over
 * two channels, one for requests and one for state events. The public operations build an argument
 * map and pass it to a coroutine that goes through AuthCore::call, which subscribes to the events
 * before it sends the request. Some replies replace the current account at once, but stream
 * listeners hear of changes through the plugin's events, which onEvent sorts into three broadcast
 * controllers. Callbacks and streams refer to the core weakly, while a coroutine waiting for a
 * reply holds it strongly and can finish after the client is gone.
 */
#include "platform/auth/firebase_auth.h"

#include <QCborArray>
#include <QCborMap>
#include <vector>

#include "engine/binary_messenger.h"
#include "platform/async/completer.h"
#include "platform/channels/channel_client.h"
#include "platform/cloud/cloud_call.h"

namespace dorvane::cloud {

namespace {

const QString kPlugin = QStringLiteral("firebase_auth");
const QString kMethodChannel = QStringLiteral("dorvane/firebase_auth");
const QString kStateChannel = QStringLiteral("dorvane/firebase_auth/auth_state");

using UserStream = platform::Stream<std::optional<User>>;
using UserController = platform::StreamController<std::optional<User>>;

// A missing key or a value that is not a string gives an empty string, so callers cannot tell
// "absent" from "empty".
QString text(const QCborMap& map, const char* key) {
    return map.value(QLatin1String(key)).toString();
}

// Anything but a map, including a missing value, means that nobody is signed in. Missing fields
// inside a map do not fail: texts stay empty and emailVerified is false.
std::optional<User> userFromCbor(const QCborValue& value) {
    if (!value.isMap())
        return std::nullopt;
    const QCborMap map = value.toMap();
    User user;
    user.uid = text(map, "uid");
    user.email = text(map, "email");
    user.displayName = text(map, "displayName");
    user.emailVerified = map.value(QStringLiteral("emailVerified")).toBool(false);
    for (const QCborValue& entry : map.value(QStringLiteral("providerData")).toArray()) {
        const QCborMap info = entry.toMap();
        user.providerData.append(UserInfo{text(info, "providerId"), text(info, "uid"),
                                          text(info, "email"), text(info, "displayName")});
    }
    user.creationTime = Timestamp::fromCbor(map.value(QStringLiteral("creationTime")));
    return user;
}

// Expects the account nested under "user"; without a map there the credential carries no user, and
// signInCall then clears the current account too.
UserCredential credentialFromCbor(const QCborValue& value) {
    const QCborMap map = value.toMap();
    return UserCredential{userFromCbor(map.value(QStringLiteral("user"))), text(map, "providerId"),
                          map.value(QStringLiteral("isNewUser")).toBool(false)};
}

// GCC 12 cannot compile braced initialiser lists inside coroutines ("array
// used as initializer"): the public operations build their arguments in
// plain functions and hand them to the coroutines below.

// The client's state, shared with the streams it hands out so that a stream
// outliving the client simply ends.
class AuthCore : public std::enable_shared_from_this<AuthCore> {
public:
    explicit AuthCore(engine::BinaryMessenger* messenger) : messenger(messenger) {}

    QPointer<engine::BinaryMessenger> messenger;
    // Empty both when nobody is signed in and before the plugin has reported; initialized tells
    // whether the "initial" event has arrived.
    std::optional<User> current;
    bool initialized = false;
    platform::Subscription events;
    // Pending initialize() calls, completed by the "initial" event or failed by a stream error.
    std::vector<platform::Completer<void>> initWaiters;
    UserController authState;
    UserController idTokens;
    UserController users;

    // Subscribes to the plugin's state events unless already subscribed.
    void ensureListening() {
        // isActive() only tells whether a cancel function is held, not whether the stream is still
        // running. That is why onError has to reset events before a new subscription can be made
        // here.
        if (events.isActive())
            return;
        // The core owns this subscription, so a strong reference in its callbacks would form a
        // cycle and keep the core alive. weak_from_this() also requires that the core is owned by
        // a shared_ptr.
        std::weak_ptr<AuthCore> weak = weak_from_this();
        events = platform::eventStream(messenger.data(), kStateChannel)
                     .listen(
                         [weak](const QCborValue& event) {
                             if (auto self = weak.lock())
                                 self->onEvent(event);
                         },
                         [weak](std::exception_ptr error) {
                             if (auto self = weak.lock())
                                 self->onError(error);
                         });
    }

    // Stores the account first and publishes afterwards, so a listener that asks for currentUser()
    // sees the value it is being given. An unknown kind still updates the account but notifies no
    // one.
    void onEvent(const QCborValue& event) {
        const QCborMap map = event.toMap();
        const QString kind = text(map, "kind");
        const std::optional<User> user = userFromCbor(map.value(QStringLiteral("user")));
        const bool changed = user != current;
        current = user;
        if (kind == QLatin1String("initial")) {
            // The first report is published even if nothing changed: with nobody signed in, empty
            // equals empty, yet listeners still need that first value. After a resubscription,
            // "initial" comes with first false, so the same account is not repeated, while one
            // that changed in between is published.
            const bool first = !initialized;
            initialized = true;
            if (first || changed)
                publish(true, true);
            // Listeners were served above, before any waiter completes. Emptying the list first
            // means that a later "initial" event cannot complete a waiter twice.
            for (auto& waiter : std::exchange(initWaiters, {}))
                waiter.complete();
        } else if (kind == QLatin1String("signIn") || kind == QLatin1String("signOut")) {
            // Published without looking at changed, because signInCall or callAndUpdate may
            // already have stored the same account from the reply; testing it here would swallow
            // the event.
            publish(true, true);
        } else if (kind == QLatin1String("token")) {
            publish(false, true);
        } else if (kind == QLatin1String("profile")) {
            publish(false, false);
        }
    }

    // The streams are nested: users gets every event published here, idTokens leaves out profile
    // changes, and authState also leaves out token changes.
    void publish(bool authStateToo, bool idTokensToo) {
        // Delivery passes a reference, so a copy keeps the value the same for all three
        // controllers even if a listener causes current to change.
        const std::optional<User> value = current;
        if (authStateToo)
            authState.add(value);
        if (idTokensToo)
            idTokens.add(value);
        users.add(value);
    }

    // Fails the waiting initialize() calls and passes the error to all three streams. The account
    // and initialized stay as they were, so currentUser() keeps its last known value.
    void onError(std::exception_ptr error) {
        const std::exception_ptr converted = asCloudError(kPlugin, error);
        for (auto& waiter : std::exchange(initWaiters, {}))
            waiter.completeError(converted);
        authState.addError(converted);
        idTokens.addError(converted);
        users.addError(converted);
        // The subscription ended with the error; the next call subscribes again.
        events = platform::Subscription();
    }

    // Wraps one controller, picked by member pointer, so that each listener starts with the
    // current account. Nothing runs until listen() is called, and by then the core may be gone, in
    // which case the stream closes at once.
    UserStream stream(UserController AuthCore::*which) {
        std::weak_ptr<AuthCore> weak = weak_from_this();
        return UserStream(
            [weak, which](platform::StreamSink<std::optional<User>> sink) -> UserStream::Teardown {
                auto self = weak.lock();
                if (!self) {
                    sink.close();
                    return {};
                }
                // Until the listener has had the current account, changes are
                // left out: the first value it gets is always the state at hand.
                auto primed = std::make_shared<bool>(!self->initialized);
                // Shared because the teardown is stored in a std::function, which must be
                // copyable, and Subscription can only be moved.
                auto subscription = std::make_shared<platform::Subscription>(
                    (self.get()->*which)
                        .stream()
                        .listen(
                            [sink, primed](const std::optional<User>& user) {
                                // Suppose A is signed in and B replaces it before the posted turn
                                // runs: B is skipped here, and the posted turn then delivers B
                                // once. Errors are not held back.
                                if (*primed)
                                    sink.add(user);
                            },
                            [sink](std::exception_ptr error) { sink.addError(error); }));
                // Comes after the controller subscription, so that an event brought by this call
                // finds the listener in place. If the core is not initialized yet, that event
                // supplies the first value.
                self->ensureListening();
                if (self->initialized) {
                    platform::detail::postToEventLoop([sink, primed, weak] {
                        // Checked again because the core may be destroyed or the listener may
                        // cancel before this turn. The account is read now rather than captured
                        // earlier, so changes made in between are included.
                        auto core = weak.lock();
                        if (!core || !sink.isActive())
                            return;
                        *primed = true;
                        sink.add(core->current);
                    });
                }
                return [subscription] { subscription->cancel(); };
            });
    }

    // Subscribes first, so that the events caused by the request are not missed; this also renews
    // a subscription lost to an error.
    QCoro::Task<QCborValue> call(QString method, QCborMap arguments = {}) {
        ensureListening();
        return invokeCloudMethod(messenger.data(), kPlugin, kMethodChannel, std::move(method),
                                 std::move(arguments));
    }
};

}  // namespace

class FirebaseAuth::Private {
public:
    // Shared rather than owned alone, because running coroutines keep their own reference.
    std::shared_ptr<AuthCore> core;
};

FirebaseAuth& FirebaseAuth::instance() {
    // Earlier instances stay alive for whoever still holds them; a new one is
    // made when the running engine's messenger changes (tests).
    static auto* instances = new std::vector<std::unique_ptr<FirebaseAuth>>();
    // The list is never freed, and it holds pointers, so references returned earlier stay valid
    // when it grows. A destroyed messenger reads as null in the last instance and therefore never
    // matches a new one, even at the same address.
    engine::BinaryMessenger* messenger = platform::defaultMessenger();
    if (instances->empty() || instances->back()->messenger() != messenger) {
        instances->push_back(std::make_unique<FirebaseAuth>(messenger));
    }
    return *instances->back();
}

FirebaseAuth::FirebaseAuth(engine::BinaryMessenger* messenger)
    : d(std::make_unique<Private>()), m_messenger(messenger) {
    d->core = std::make_shared<AuthCore>(messenger);
}

FirebaseAuth::~FirebaseAuth() = default;

engine::BinaryMessenger* FirebaseAuth::messenger() const {
    return m_messenger.data();
}

QCoro::Task<void> FirebaseAuth::initialize() {
    // The local copy keeps the core alive across the wait, without touching this object after
    // resuming.
    auto core = d->core;
    // Runs before the initialized check, so a repeated call also restores a lost event
    // subscription.
    core->ensureListening();
    if (core->initialized)
        co_return;
    platform::Completer<void> waiter;
    core->initWaiters.push_back(waiter);
    co_await waiter.future();
}

std::optional<User> FirebaseAuth::currentUser() const {
    return d->core->current;
}

platform::Stream<std::optional<User>> FirebaseAuth::authStateChanges() const {
    return d->core->stream(&AuthCore::authState);
}

platform::Stream<std::optional<User>> FirebaseAuth::idTokenChanges() const {
    return d->core->stream(&AuthCore::idTokens);
}

platform::Stream<std::optional<User>> FirebaseAuth::userChanges() const {
    return d->core->stream(&AuthCore::users);
}

namespace {

// Takes its parameters by value because they must outlive the suspension. If the request fails,
// the exception leaves at the await and the current account is untouched.
QCoro::Task<UserCredential> signInCall(std::shared_ptr<AuthCore> core, QString method,
                                       QCborMap arguments) {
    const QCborValue reply = co_await core->call(std::move(method), std::move(arguments));
    UserCredential credential = credentialFromCbor(reply);
    // Lets currentUser() answer correctly as soon as the caller resumes, without waiting for the
    // "signIn" event; the streams are not notified from here.
    core->current = credential.user;
    co_return credential;
}

}  // namespace

QCoro::Task<UserCredential> FirebaseAuth::createUserWithEmailAndPassword(QString email,
                                                                         QString password) {
    return signInCall(
        d->core, QStringLiteral("createUserWithEmailAndPassword"),
        QCborMap{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
}

QCoro::Task<UserCredential> FirebaseAuth::signInWithEmailAndPassword(QString email,
                                                                     QString password) {
    return signInCall(
        d->core, QStringLiteral("signInWithEmailAndPassword"),
        QCborMap{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}});
}

QCoro::Task<UserCredential> FirebaseAuth::signInWithCustomToken(QString token) {
    return signInCall(d->core, QStringLiteral("signInWithCustomToken"),
                      QCborMap{{QStringLiteral("token"), token}});
}

namespace {

// Both flags take effect only after a successful reply. With answersUser the reply itself is the
// account map, not nested under "user" as in a sign-in reply, and a reply that is not a map clears
// the account.
QCoro::Task<QCborValue> callAndUpdate(std::shared_ptr<AuthCore> core, QString method,
                                      QCborMap arguments, bool signsOut, bool answersUser) {
    QCborValue reply = co_await core->call(std::move(method), std::move(arguments));
    if (signsOut)
        core->current.reset();
    if (answersUser)
        core->current = userFromCbor(reply);
    co_return reply;
}

QCoro::Task<void> callVoid(std::shared_ptr<AuthCore> core, QString method, QCborMap arguments,
                           bool signsOut = false, bool answersUser = false) {
    co_await callAndUpdate(std::move(core), std::move(method), std::move(arguments), signsOut,
                           answersUser);
}

// Leaves the current account alone; a reply without a token gives an empty string.
QCoro::Task<QString> callToken(std::shared_ptr<AuthCore> core, QCborMap arguments) {
    const QCborValue reply =
        co_await core->call(QString::fromLatin1("getIdToken"), std::move(arguments));
    co_return reply.toMap().value(QLatin1String("token")).toString();
}

}  // namespace

QCoro::Task<void> FirebaseAuth::signOut() {
    return callVoid(d->core, QStringLiteral("signOut"), {}, true);
}

QCoro::Task<void> FirebaseAuth::sendPasswordResetEmail(QString email) {
    return callVoid(d->core, QStringLiteral("sendPasswordResetEmail"),
                    QCborMap{{QStringLiteral("email"), email}});
}

QCoro::Task<void> FirebaseAuth::setLanguageCode(QString languageCode) {
    return callVoid(d->core, QStringLiteral("setLanguageCode"),
                    QCborMap{{QStringLiteral("languageCode"), languageCode}});
}

QCoro::Task<QString> FirebaseAuth::getIdToken(bool forceRefresh) {
    return callToken(d->core, QCborMap{{QStringLiteral("forceRefresh"), forceRefresh}});
}

QCoro::Task<void> FirebaseAuth::reload() {
    return callVoid(d->core, QStringLiteral("reload"), {}, false, true);
}

QCoro::Task<void> FirebaseAuth::sendEmailVerification(std::optional<ActionCodeSettings> settings) {
    QCborMap arguments;
    // Without settings the request goes out with an empty map, so neither key is sent.
    if (settings) {
        arguments.insert(QStringLiteral("url"), settings->url);
        arguments.insert(QStringLiteral("handleCodeInApp"), settings->handleCodeInApp);
    }
    return callVoid(d->core, QStringLiteral("sendEmailVerification"), arguments);
}

QCoro::Task<void> FirebaseAuth::updateDisplayName(QString displayName) {
    return callVoid(d->core, QStringLiteral("updateDisplayName"),
                    QCborMap{{QStringLiteral("displayName"), displayName}}, false, true);
}

QCoro::Task<void> FirebaseAuth::deleteUser() {
    // Deleting also ends the session, so the account is cleared as in signOut(), and only once the
    // plugin has confirmed.
    return callVoid(d->core, QStringLiteral("deleteUser"), {}, true);
}

}  // namespace dorvane::cloud
