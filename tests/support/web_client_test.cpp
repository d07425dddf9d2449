/*
 * Sets up the shared fixture: an account signed up before the test body runs, and clients built on
 * demand from the fixture's sign-in, limits and server.
 */
#include "tests/support/web_client_test.h"

namespace dorvane::test {

WebClientTest::WebClientTest(bool signedIn) {
    if (signedIn) {
        await(world.auth().createUserWithEmailAndPassword(QStringLiteral("usta@example.com"),
                                                          QStringLiteral("gizli-sifre-1")));
    }
}

app::WebService WebClientTest::web() const {
    return app::WebService(&world.auth(), platform::http::HttpClient(limits.options()),
                           server.baseUrl());
}

QString WebClientTest::idToken() const {
    return await(world.auth().getIdToken(false));
}

QString WebClientTest::uid() const {
    const auto user = world.auth().currentUser();
    // Empty when nobody is signed in, as with signedIn false.
    return user ? user->uid : QString();
}

}  // namespace dorvane::test
