#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <functional>
#include <memory>

#include "engine/event_channel.h"
#include "engine/method_channel.h"

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::plugins {
class CloudSession;
}

namespace dorvane::plugins::auth {

class AuthService;
struct AuthEvent;

// Channel names of the sign-in plugin.
inline constexpr const char* kMethodChannel = "dorvane/firebase_auth";
// Each listener first gets {"kind": "initial", "user": ...}, then one event
// per change: "signIn", "signOut", "profile" or "token", with the account
// (null when signed out).
inline constexpr const char* kStateChannel = "dorvane/firebase_auth/auth_state";

// The plugin's face on the UI thread: it decodes calls, runs each on the
// service's worker thread in the order they came, and answers and reports
// the state events back on the UI thread. The worker and the accounts file
// start with the first call.
class AuthPlugin : public QObject {
    Q_OBJECT
public:
    explicit AuthPlugin(engine::BinaryMessenger* messenger);
    ~AuthPlugin() override;

private:
    class StateHandler;

    void handle(const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result);
    // Runs `op` on the worker; its events go to the listeners, then its reply
    // (or refusal) to the caller.
    void run(std::function<QCborValue(AuthService&)> op,
             std::function<void(const QCborValue& reply, const QList<AuthEvent>& events,
                                const QString& errorCode, const QString& errorMessage)>
                 done);
    void answer(std::shared_ptr<engine::MethodResult> result,
                std::function<QCborValue(AuthService&)> op);
    void broadcast(const QList<AuthEvent>& events);
    void listen(std::shared_ptr<engine::EventSink> sink);
    void cancel(qint64 id);
    AuthService& service();

    QPointer<engine::BinaryMessenger> m_messenger;
    // Where the signed-in account is shared with the other cloud plugins.
    QPointer<CloudSession> m_cloudSession;
    QThread m_thread;
    std::unique_ptr<QObject> m_worker;       // lives on m_thread; jobs run in its context
    std::unique_ptr<AuthService> m_service;  // made and used on m_thread only
    QHash<qint64, std::shared_ptr<engine::EventSink>> m_listeners;
};

}  // namespace dorvane::plugins::auth
