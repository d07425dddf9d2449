#pragma once

#include <qcorotask.h>
#include <QString>
#include <memory>

#include "platform/auth/firebase_auth.h"
#include "tests/support/cloud_error.h"
#include "tests/support/scoped_data_dir.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

// A data folder of its own (DORVANE_DATA_DIR), a headless engine with the
// ten plugins and an initialised sign-in client on it. Undoes what it set
// (the folder, the custom-token key, the sign-in clock) when it goes away.
class SignInWorld {
public:
    SignInWorld();
    ~SignInWorld();

    // A new engine and client on the same folder, as after a restart.
    void restart();
    // Ends the engine, so that the accounts file is closed.
    void stop();

    QString dataDir() const { return m_dataDir.path(); }
    TestEngine& engine() const { return *m_engine; }
    cloud::FirebaseAuth& auth() const { return *m_auth; }

private:
    ScopedDataDir m_dataDir;
    std::unique_ptr<TestEngine> m_engine;
    std::unique_ptr<cloud::FirebaseAuth> m_auth;
};

}  // namespace dorvane::test
