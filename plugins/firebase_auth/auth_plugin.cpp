/*
 * Carries sign-in calls from the app's channels to a worker thread and their results back. handle
 * checks the arguments and wraps the call in a function; answer passes that to run, which queues
 * it on the worker. When it finishes, a second queued call on the plugin's thread publishes the
 * account, broadcasts the events and delivers the reply. A new listener takes the same route for
 * its first state. The service is reached only through the worker's queue and so runs one job at a
 * time.
 */
#include "plugins/firebase_auth/auth_plugin.h"

#include <sodium.h>
#include <QCborMap>
#include <QDebug>

#include "engine/app_support_dir.h"
#include "engine/binary_messenger.h"
#include "plugins/cloud_session/cloud_session.h"
#include "plugins/firebase_auth/auth_error.h"
#include "plugins/firebase_auth/auth_service.h"

namespace dorvane::plugins::auth {

// The event channel shares ownership of this handler and may hold it longer than the plugin lives.
// The QPointer then turns null, so a late subscription gets an error and a late cancel does
// nothing.
class AuthPlugin::StateHandler final : public engine::StreamHandler {
public:
    explicit StateHandler(AuthPlugin* plugin) : m_plugin(plugin) {}

    std::optional<engine::ChannelError> onListen(const QCborValue&,
                                                 std::shared_ptr<engine::EventSink> sink) override {
        if (!m_plugin) {
            return engine::ChannelError{QStringLiteral("unavailable"),
                                        QStringLiteral("The sign-in service has stopped."),
                                        {}};
        }
        m_plugin->listen(std::move(sink));
        return std::nullopt;
    }
    void onCancel(qint64 id) override {
        if (m_plugin)
            m_plugin->cancel(id);
    }

private:
    QPointer<AuthPlugin> m_plugin;
};

AuthPlugin::AuthPlugin(engine::BinaryMessenger* messenger)
    : m_messenger(messenger), m_cloudSession(CloudSession::of(messenger)) {
    // sodium_init returns 1 when the library was already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0)
        qWarning() << "libsodium could not be initialised.";
    m_thread.setObjectName(QStringLiteral("firebase_auth"));
    engine::MethodChannel(messenger, QString::fromLatin1(kMethodChannel))
        .setMethodCallHandler(
            [this](const engine::MethodCall& call, std::shared_ptr<engine::MethodResult> result) {
                handle(call, std::move(result));
            });
    engine::EventChannel(messenger, QString::fromLatin1(kStateChannel))
        .setStreamHandler(std::make_shared<StateHandler>(this));
    // Another plugin asks who is signed in before anything loaded the
    // session: load it, which publishes it.
    m_cloudSession->setResolver([self = QPointer<AuthPlugin>(this)] {
        if (self)
            self->run(
                [](AuthService& s) { return s.currentUser(); },
                [](const QCborValue&, const QList<AuthEvent>&, const QString&, const QString&) {});
    });
}

AuthPlugin::~AuthPlugin() {
    // The hooks come off first: they lead back into this object, and a call arriving during the
    // shutdown below would queue more work. Either partner may already be gone, which its QPointer
    // shows.
    if (m_cloudSession)
        m_cloudSession->setResolver({});
    if (m_messenger) {
        engine::MethodChannel(m_messenger.data(), QString::fromLatin1(kMethodChannel))
            .setMethodCallHandler({});
        engine::EventChannel(m_messenger.data(), QString::fromLatin1(kStateChannel))
            .setStreamHandler({});
    }
    // Without an earlier call to run the thread has not started and m_worker is null, so there is
    // nothing to end. The blocking call queues behind earlier jobs, which therefore finish first.
    if (m_thread.isRunning()) {
        // The service and its action-link listener belong to the worker
        // thread: end them there, then the thread.
        QMetaObject::invokeMethod(
            m_worker.get(), [this] { m_service.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
}

// Runs inside the try block of a job in run. If the constructor throws, m_service stays null, that
// call fails and the next one tries again.
AuthService& AuthPlugin::service() {
    if (!m_service)
        m_service = std::make_unique<AuthService>(engine::appSupportDir());
    return *m_service;
}

void AuthPlugin::run(
    std::function<QCborValue(AuthService&)> op,
    std::function<void(const QCborValue&, const QList<AuthEvent>&, const QString&, const QString&)>
        done) {
    // m_worker is tested without a lock, so run must be entered only from the plugin's own thread.
    // Moving the object to m_thread is what makes its queued jobs run there.
    if (!m_worker) {
        m_worker = std::make_unique<QObject>();
        m_worker->moveToThread(&m_thread);
        m_thread.start();
    }
    QMetaObject::invokeMethod(
        m_worker.get(),
        [this, op = std::move(op), done = std::move(done)] {
            QCborValue reply;
            QString code;
            QString message;
            try {
                reply = op(service());
            } catch (const AuthError& e) {
                // AuthError derives from std::runtime_error, so its clause has to stand before the
                // general one, or its code would be replaced by internal-error.
                code = e.code();
                message = e.message();
            } catch (const std::exception& e) {
                qWarning() << "The sign-in service failed:" << e.what();
                code = QString::fromLatin1(errors::kInternalError);
                message = QStringLiteral("The sign-in service could not complete the request.");
            }
            // m_service is still null when its constructor threw. Events recorded before an op
            // threw are collected too, so a failed call can still report a change.
            QList<AuthEvent> events = m_service ? m_service->takeEvents() : QList<AuthEvent>();
            CloudSession::Caller caller;
            // The values are copied here because the service must not be read on the plugin's
            // thread. With no session, caller keeps its default.
            if (m_service && m_service->session())
                caller =
                    CloudCaller{m_service->session()->uid, m_service->session()->emailVerified};
            // The plugin outlives the worker (its destructor joins it), so
            // posting to it is safe; Qt drops the call if it is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this, done, reply, events, code, message, caller] {
                    // The other plugins judge requests by the new account
                    // before the app hears of it and sends any.
                    if (m_cloudSession)
                        m_cloudSession->publish(caller);
                    broadcast(events);
                    done(reply, events, code, message);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void AuthPlugin::answer(std::shared_ptr<engine::MethodResult> result,
                        std::function<QCborValue(AuthService&)> op) {
    run(std::move(op), [result](const QCborValue& reply, const QList<AuthEvent>&,
                                const QString& code, const QString& message) {
        if (code.isEmpty()) {
            result->success(reply);
        } else {
            result->error(code, message);
        }
    });
}

void AuthPlugin::broadcast(const QList<AuthEvent>& events) {
    for (const AuthEvent& event : events) {
        const QCborMap message{{QStringLiteral("kind"), event.kind},
                               {QStringLiteral("user"), event.user}};
        // With two events, all listeners get the first before any gets the second.
        for (const auto& sink : std::as_const(m_listeners))
            sink->success(message);
    }
}

void AuthPlugin::listen(std::shared_ptr<engine::EventSink> sink) {
    // The first event is the state after every call that came before the
    // subscription; the listener joins the broadcast only then.
    run([](AuthService& s) { return s.currentUser(); },
        [this, sink](const QCborValue& user, const QList<AuthEvent>&, const QString& code,
                     const QString& message) {
            // A cancel that came while the job was queued found no entry to remove. Without this
            // test the sink would be inserted afterwards and stay in m_listeners.
            if (!sink->isActive())
                return;
            if (!code.isEmpty()) {
                sink->error(code, message);
                return;
            }
            sink->success(QCborMap{{QStringLiteral("kind"), QStringLiteral("initial")},
                                   {QStringLiteral("user"), user}});
            // run broadcasts before this callback, so events of this same job do not reach the new
            // sink; the initial message already shows their outcome.
            m_listeners.insert(sink->id(), sink);
        });
}

void AuthPlugin::cancel(qint64 id) {
    m_listeners.remove(id);
}

namespace {

// Nothing comes back for an absent key or a value of another type. An empty string counts as
// present, so an empty email gets through to the service.
std::optional<QString> textArg(const QCborMap& args, const char* key) {
    const QCborValue v = args.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

}  // namespace

void AuthPlugin::handle(const engine::MethodCall& call,
                        std::shared_ptr<engine::MethodResult> result) {
    // Arguments that are not a map become an empty one, so a call that needs an argument is
    // refused as missing it.
    const QCborMap args = call.arguments.toMap();
    const QString& m = call.method;
    auto missing = [&result](const char* what) {
        result->error(
            QString::fromLatin1(errors::kInvalidArgument),
            QStringLiteral("Missing or malformed argument: %1").arg(QString::fromLatin1(what)));
    };

    if (m == QLatin1String("currentUser")) {
        answer(result, [](AuthService& s) { return s.currentUser(); });
    } else if (m == QLatin1String("createUserWithEmailAndPassword") ||
               m == QLatin1String("signInWithEmailAndPassword")) {
        const auto email = textArg(args, "email");
        const auto password = textArg(args, "password");
        if (!email || !password)
            return missing(!email ? "email" : "password");
        const bool create = m == QLatin1String("createUserWithEmailAndPassword");
        // The queued function owns copies of the texts and of the choice, since call and m are
        // references that may be gone when the worker runs it.
        answer(result, [create, email = *email, password = *password](AuthService& s) {
            return create ? s.createUser(email, password) : s.signIn(email, password);
        });
    } else if (m == QLatin1String("signInWithCustomToken")) {
        const auto token = textArg(args, "token");
        if (!token)
            return missing("token");
        answer(result, [token = *token](AuthService& s) { return s.signInWithCustomToken(token); });
    } else if (m == QLatin1String("signOut")) {
        answer(result, [](AuthService& s) { return s.signOut(); });
    } else if (m == QLatin1String("getIdToken")) {
        const bool force = args.value(QStringLiteral("forceRefresh")).toBool(false);
        answer(result, [force](AuthService& s) { return s.getIdToken(force); });
    } else if (m == QLatin1String("reload")) {
        answer(result, [](AuthService& s) { return s.reload(); });
    } else if (m == QLatin1String("updateDisplayName")) {
        const auto name = textArg(args, "displayName");
        if (!name)
            return missing("displayName");
        answer(result, [name = *name](AuthService& s) { return s.updateDisplayName(name); });
    } else if (m == QLatin1String("deleteUser")) {
        answer(result, [](AuthService& s) { return s.deleteUser(); });
    } else if (m == QLatin1String("setLanguageCode")) {
        const auto code = textArg(args, "languageCode");
        if (!code)
            return missing("languageCode");
        answer(result, [code = *code](AuthService& s) { return s.setLanguageCode(code); });
    } else if (m == QLatin1String("sendPasswordResetEmail")) {
        const auto email = textArg(args, "email");
        if (!email)
            return missing("email");
        answer(result,
               [email = *email](AuthService& s) { return s.sendPasswordResetEmail(email); });
    } else if (m == QLatin1String("sendEmailVerification")) {
        // The address is optional, unlike the text arguments above: a missing or non-text url is
        // passed on as an empty string.
        const QString url = textArg(args, "url").value_or(QString());
        answer(result, [url](AuthService& s) { return s.sendEmailVerification(url); });
    } else {
        result->notImplemented();
    }
}

}  // namespace dorvane::plugins::auth
