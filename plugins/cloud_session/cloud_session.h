#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::plugins {

// The signed-in account as the access rules see it.
struct CloudCaller {
    QString uid;
    bool emailVerified = false;

    bool operator==(const CloudCaller&) const = default;
};

// Who calls the cloud plugins of one host. The sign-in plugin publishes its
// session here; the document store and file storage judge every request by
// it. It lives inside the host process beside the plugins and is never
// reachable through a channel: a request cannot name its own caller.
//
// One object per messenger (the plugins of one engine share it), on the
// messenger's thread.
class CloudSession : public QObject {
    Q_OBJECT
public:
    using Caller = std::optional<CloudCaller>;  // none: signed out

    // The session of the plugins registered on `messenger`, made on first use;
    // it goes with the messenger.
    static CloudSession* of(engine::BinaryMessenger* messenger);

    // --- The sign-in plugin's side.
    // Asked (once) when a request needs the caller before the sign-in plugin
    // has loaded its session; it answers with publish().
    void setResolver(std::function<void()> resolve);
    // The account signed in now, or none.
    void publish(const Caller& caller);

    // --- The other plugins' side.
    bool isKnown() const { return m_known; }
    const Caller& caller() const { return m_caller; }
    // Runs `then` with the caller once it is known: at once when it is, else
    // after the sign-in plugin loaded its session, in the order asked. With no
    // sign-in plugin on the host nobody can be signed in, and the caller is
    // none at once. Dropped when `context` is gone by then.
    void whenKnown(QObject* context, std::function<void(const Caller&)> then);

    // Whether `uid` is an active member of `organizationId`, as the document
    // store knows it; answered on this thread, false when no store is there.
    using MembershipCheck = std::function<void(const QString& organizationId, const QString& uid,
                                               std::function<void(bool)> answer)>;
    void setMembershipCheck(MembershipCheck check) { m_membershipCheck = std::move(check); }
    void checkMembership(const QString& organizationId, const QString& uid,
                         std::function<void(bool)> answer) const;

signals:
    // The caller changed: another account, signed out, or its address verified.
    void callerChanged();

private:
    explicit CloudSession(QObject* parent);

    struct Waiting {
        QPointer<QObject> context;
        std::function<void(const Caller&)> then;
    };

    bool m_known = false;
    bool m_resolving = false;
    Caller m_caller;
    std::function<void()> m_resolve;
    QList<Waiting> m_waiting;
    MembershipCheck m_membershipCheck;
};

}  // namespace dorvane::plugins
