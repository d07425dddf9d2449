#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "platform/auth/firebase_auth.h"

namespace dorvane::test {

class TestEngine;

// The real sign-in plugin on a temporary data folder, with one account
// signed up and signed in: what the web clients' tests need, since the
// web-service stand-in checks bearer tokens with this installation's key.
// One per test; it owns DORVANE_DATA_DIR while it lives.
class WebTestSession {
public:
    explicit WebTestSession(bool signedIn = true);
    ~WebTestSession();

    cloud::FirebaseAuth* auth() const { return m_auth.get(); }
    engine::BinaryMessenger* messenger() const;
    // The signed-in account's uid.
    QString uid() const;
    // The token the client hands out now (cached while fresh).
    QString idToken() const;
    void signOut();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TestEngine> m_engine;
    std::unique_ptr<cloud::FirebaseAuth> m_auth;
};

}  // namespace dorvane::test
