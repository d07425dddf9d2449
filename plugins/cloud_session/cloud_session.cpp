/*
 * Holds who is signed in for the plugins that share one messenger, and passes that on to requests
 * that need it. A request comes in through whenKnown and runs at once or is queued; the first one
 * queued starts the resolver, whose answer arrives through publish and empties the queue. With
 * neither a known caller nor a resolver, the request runs as signed out.
 */
#include "plugins/cloud_session/cloud_session.h"

#include "engine/binary_messenger.h"

namespace dorvane::plugins {

namespace {
const char* const kObjectName = "dorvane_cloud_session";
}

CloudSession::CloudSession(QObject* parent) : QObject(parent) {
    setObjectName(QString::fromLatin1(kObjectName));
}

CloudSession* CloudSession::of(engine::BinaryMessenger* messenger) {
    // The name set in the constructor is what this lookup matches; as a child of the messenger,
    // the session is deleted with it.
    if (auto* found = messenger->findChild<CloudSession*>(QString::fromLatin1(kObjectName),
                                                          Qt::FindDirectChildrenOnly)) {
        return found;
    }
    return new CloudSession(messenger);
}

void CloudSession::setResolver(std::function<void()> resolve) {
    m_resolve = std::move(resolve);
    m_resolving = false;
    if (!m_resolve && !m_waiting.isEmpty())
        publish(std::nullopt);  // the sign-in plugin went away: nobody is signed in
}

void CloudSession::publish(const Caller& caller) {
    // The first publish counts as a change even when it says signed out, which equals the initial
    // m_caller.
    const bool changed = !m_known || caller != m_caller;
    m_known = true;
    m_resolving = false;
    m_caller = caller;
    // What is already open is judged as the new caller first; then those who
    // waited go, in the order they asked, before any request made later.
    if (changed)
        emit callerChanged();
    // Emptied before the callbacks run, so one that calls whenKnown again is answered at once and
    // does not alter the list being walked.
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    for (const Waiting& w : waiting) {
        if (w.context)
            w.then(m_caller);
    }
}

void CloudSession::whenKnown(QObject* context, std::function<void(const Caller&)> then) {
    if (m_known) {
        then(m_caller);
        return;
    }
    if (!m_resolve) {
        then(std::nullopt);
        return;
    }
    // Queued and flagged before the resolver runs, because it may call publish before it returns;
    // setting the flag afterwards would leave it stuck at true.
    m_waiting.append({context, std::move(then)});
    if (!m_resolving) {
        m_resolving = true;
        m_resolve();
    }
}

void CloudSession::checkMembership(const QString& organizationId, const QString& uid,
                                   std::function<void(bool)> answer) const {
    if (!m_membershipCheck) {
        answer(false);
        return;
    }
    m_membershipCheck(organizationId, uid, std::move(answer));
}

}  // namespace dorvane::plugins
