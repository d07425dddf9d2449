#include <gtest/gtest.h>

#include <QJsonObject>

#include "app/core/data/account_deletion_client.h"
#include "app/core/errors/app_errors.h"
#include "build_settings.h"
#include "platform/http/http_exception.h"
#include "plugins/firebase_auth/auth_clock.h"
#include "tests/support/custom_token.h"
#include "tests/support/test_support.h"
#include "tests/support/web_client_test.h"

using namespace dorvane;
using app::AccountDeletionClient;
using app::StateError;
using test::StandInReply;
using namespace std::chrono_literals;

namespace {

const QString kNotStarted =
    QStringLiteral("Hesap silme başlatılamadı. Lütfen tekrar giriş yapıp deneyin.");

class AccountDeletionClientTest : public test::WebClientTest {
protected:
    AccountDeletionClient client() const { return AccountDeletionClient(web()); }

    // Turns the outcome into text for comparison. A request that throws nothing yields a marker
    // that matches none of the expected messages; exceptions of other types pass through.
    QString stateError() {
        try {
            test::await(client().requestDeletion());
        } catch (const StateError& e) {
            return e.message();
        }
        return QStringLiteral("(no StateError)");
    }
};

// Issue time in seconds, or -1 when the token does not verify.
qint64 issuedAt(const QString& token) {
    const auto claims = test::verifyIdToken(token);
    return claims ? claims->value(QStringLiteral("iat")).toInteger() : -1;
}

}  // namespace

TEST_F(AccountDeletionClientTest, AnAcceptedRequestCarriesAFreshTokenAndThePhrase) {
    const QString cached = idToken();
    // A minute later the cached token is still good; only a fresh one is newer.
    plugins::auth::setClockOffsetForTesting(60);
    server.respond("account/delete", StandInReply::json(202, "{}"));

    EXPECT_TRUE(test::await(client().requestDeletion()));

    const auto sent = server.requests("account/delete");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    EXPECT_EQ(sent[0].body,
              "{\"confirmation\":\"" + QByteArray(build::kAccountDeletePhrase) + "\"}");
    EXPECT_EQ(sent[0].bearerUid, uid());
    // Dropping seven characters removes "Bearer " and leaves the bare token.
    const QString bearer = QString::fromUtf8(sent[0].header("Authorization").mid(7));
    EXPECT_NE(bearer, cached);
    EXPECT_GE(issuedAt(bearer), issuedAt(cached) + 60);
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>{30s});
    // Signing out is the caller's: the account is still signed in here.
    EXPECT_TRUE(world.auth().currentUser().has_value());
}

TEST_F(AccountDeletionClientTest, AnyOtherStatusIsAStateErrorWithTheMessageRule) {
    // The server's text is used when the body is a JSON object whose message is a string, as in
    // the 403 row. HTML, a number as message, or an array falls back to kNotStarted.
    const std::tuple<int, QByteArray, QString> cases[] = {
        {200, "{}", kNotStarted},  // only 202 counts
        {204, "", kNotStarted},
        {403, R"({"message":"Önce yeniden giriş yapın."})",
         QStringLiteral("Önce yeniden giriş yapın.")},
        {500, "<html>oops</html>", kNotStarted},
        {400, R"({"message":7})", kNotStarted},
        {400, R"(["message"])", kNotStarted},
    };
    for (const auto& [status, body, message] : cases) {
        SCOPED_TRACE(status);
        server.respond("account/delete", StandInReply::json(status, body));
        EXPECT_EQ(stateError(), message);
    }
    EXPECT_TRUE(world.auth().currentUser().has_value());
}

TEST_F(AccountDeletionClientTest, WithNobodySignedInNothingHappens) {
    test::await(world.auth().signOut());
    EXPECT_FALSE(test::await(client().requestDeletion()));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(AccountDeletionClientTest, ATimeOutReachesTheCallerAsItIs) {
    server.respond("account/delete", StandInReply::silent());
    auto task = client().requestDeletion();
    // The request must have arrived before its limit is expired, so that the timeout hits a call
    // already waiting for its silent reply.
    ASSERT_TRUE(server.waitForRequests("account/delete"));
    ASSERT_TRUE(limits.expireLatest());
    EXPECT_THROW(test::await(std::move(task)), platform::http::HttpTimeoutException);
}
