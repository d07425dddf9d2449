/*
 * Runs the real sign-in plugin over a temporary data folder, waiting out each asynchronous plugin
 * call so that tests read as plain sequential code.
 */
#include "tests/support/web_test_session.h"

#include "engine/binary_messenger.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

WebTestSession::WebTestSession(bool signedIn) {
    // Set before the engine and the plugin exist, so that neither starts up against another data
    // folder.
    qputenv("DORVANE_DATA_DIR", m_dir.path().toUtf8());
    m_engine = std::make_unique<TestEngine>();
    m_auth = std::make_unique<cloud::FirebaseAuth>(m_engine->messenger());
    await(m_auth->initialize());
    if (signedIn) {
        await(m_auth->createUserWithEmailAndPassword(QStringLiteral("usta@example.com"),
                                                     QStringLiteral("gizli-sifre-1")));
    }
}

WebTestSession::~WebTestSession() {
    // The plugin was built on the engine's messenger, so it goes before the engine.
    m_auth.reset();
    m_engine.reset();
    qunsetenv("DORVANE_DATA_DIR");
}

engine::BinaryMessenger* WebTestSession::messenger() const {
    return m_engine->messenger();
}

QString WebTestSession::uid() const {
    const auto user = m_auth->currentUser();
    return user ? user->uid : QString();
}

QString WebTestSession::idToken() const {
    return await(m_auth->getIdToken(false));
}

void WebTestSession::signOut() {
    await(m_auth->signOut());
}

}  // namespace dorvane::test
