/*
 * Keeps one engine and one sign-in client at a time, ending the old pair before a new one opens
 * the same folder.
 */
#include "tests/support/sign_in_world.h"

#include "plugins/firebase_auth/auth_clock.h"

namespace dorvane::test {

SignInWorld::SignInWorld() {
    restart();
}

SignInWorld::~SignInWorld() {
    stop();
    plugins::auth::setClockOffsetForTesting(0);
    qunsetenv("DORVANE_CUSTOM_TOKEN_KEY");
}

void SignInWorld::restart() {
    stop();
    m_engine = std::make_unique<TestEngine>();
    m_auth = std::make_unique<cloud::FirebaseAuth>(m_engine->messenger());
    await(m_auth->initialize());
}

void SignInWorld::stop() {
    // The client goes first, as it uses the engine's messenger.
    m_auth.reset();
    m_engine.reset();
}

}  // namespace dorvane::test
