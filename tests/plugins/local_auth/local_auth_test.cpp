/*
 * Runs the local authentication client and raw channel calls against a test engine, and checks the
 * values, error codes and prompt requests that come back. The device's answers come from a script
 * set through the hooks, and the prompts it was asked for are taken back through the same hooks.
 * Both live outside the fixture, so they are cleared after each test. The first test sets no
 * script, the second checks that bad calls are refused before the device, and the third follows
 * scripted answers back to the client.
 */
#include <gtest/gtest.h>

#include <QCborMap>

#include "platform/channels/channel_client.h"
#include "platform/local_auth/local_authentication.h"
#include "plugins/local_auth/local_auth_test_hooks.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using platform::BiometricType;
using platform::LocalAuthentication;
using platform::PlatformException;
namespace hooks = plugins::local_auth::test_hooks;

namespace {

class LocalAuthTest : public ::testing::Test {
protected:
    // Without this a script set by one test would answer for the next, and prompts it left untaken
    // would be counted there.
    void TearDown() override {
        hooks::scriptDevice(std::nullopt);
        hooks::takePromptRequests();
    }

    // The code of the error the call fails with; empty when it succeeds.
    QString failureCode(QString method, QCborValue arguments) {
        // An error reply surfaces from await as a PlatformException; other exception types pass
        // through and fail the test. A call that was wrongly accepted yields an empty string,
        // which matches none of the expected codes.
        try {
            test::await(platform::invokeMethod(engine.messenger(),
                                               LocalAuthentication::channelName(),
                                               std::move(method), std::move(arguments)));
        } catch (const PlatformException& error) {
            return error.code();
        }
        return {};
    }

    // Declared before the client, whose initialiser uses the engine's messenger; members are
    // destroyed in reverse, so the client also goes first.
    test::TestEngine engine;
    LocalAuthentication client{engine.messenger()};
};

}  // namespace

// No script is set here, so these are the answers of the plugin's own device.
TEST_F(LocalAuthTest, ThisComputerOffersNoDeviceAuthenticationAndSaysSo) {
    EXPECT_FALSE(test::await(client.isDeviceSupported()));
    EXPECT_FALSE(test::await(client.canCheckBiometrics()));
    EXPECT_TRUE(test::await(client.getAvailableBiometrics()).isEmpty());
    try {
        test::await(
            client.authenticate(QStringLiteral("Dorvane kilidini açmak için Biyometrik kullanın")));
        ADD_FAILURE() << "a prompt that cannot be shown must not answer";
    } catch (const PlatformException& error) {
        EXPECT_EQ(error.code(), "NotAvailable");
        EXPECT_FALSE(error.message().isEmpty());
    }
}

TEST_F(LocalAuthTest, MalformedAndUnknownCallsAreRefused) {
    // Each row breaks one thing: no argument map, a number as reason, a blank reason, options that
    // are not a map, and a method that does not exist. The fourth row has a usable reason, so its
    // refusal can come only from the options.
    const struct {
        const char* method;
        QCborValue arguments;
        const char* code;
    } cases[] = {
        {"authenticate", QCborValue(), "invalid-argument"},
        {"authenticate", QCborMap{{QStringLiteral("localizedReason"), 5}}, "invalid-argument"},
        {"authenticate", QCborMap{{QStringLiteral("localizedReason"), QStringLiteral("  ")}},
         "invalid-argument"},
        {"authenticate",
         QCborMap{{QStringLiteral("localizedReason"), QStringLiteral("Kilidi aç")},
                  {QStringLiteral("options"), 1}},
         "invalid-argument"},
        {"stopAuthentication", QCborValue(), "not-implemented"},
    };
    // Whatever the device would answer, a malformed call never reaches it.
    hooks::scriptDevice(hooks::DeviceScript{
        .deviceSupported = true, .canCheckBiometrics = true, .promptPassed = true});
    for (const auto& c : cases) {
        EXPECT_EQ(failureCode(QString::fromLatin1(c.method), c.arguments), c.code)
            << c.method << " " << c.arguments.toDiagnosticNotation().toStdString();
    }
    // The scripted device would have passed a prompt, so an empty list shows that the refusals
    // came before it was asked.
    EXPECT_TRUE(hooks::takePromptRequests().isEmpty()) << "no prompt for a malformed request";
}

TEST_F(LocalAuthTest, AScriptedDeviceAnswersThroughTheChannel) {
    // The fields disagree on purpose: biometrics cannot be checked, yet kinds are enrolled. This
    // shows that each answer follows its own field. Of the four kinds three come back, in the
    // order given.
    hooks::scriptDevice(hooks::DeviceScript{
        .deviceSupported = true,
        .canCheckBiometrics = false,
        .enrolledKinds = {"fingerprint", "retina-of-the-future", "face", "strong"},
        .promptPassed = true,
    });
    EXPECT_TRUE(test::await(client.isDeviceSupported()));
    EXPECT_FALSE(test::await(client.canCheckBiometrics()));
    EXPECT_EQ(test::await(client.getAvailableBiometrics()),
              (QList<BiometricType>{BiometricType::fingerprint, BiometricType::face,
                                    BiometricType::strong}))
        << "a kind this client does not know is left out";

    EXPECT_TRUE(
        test::await(client.authenticate(QStringLiteral("Neden"), {.stickyAuth = true,
                                                                  .biometricOnly = true,
                                                                  .useErrorDialogs = false,
                                                                  .sensitiveTransaction = false})));
    const QList<hooks::PromptRequest> prompts = hooks::takePromptRequests();
    // Stops the test here if the list is empty, since the lines below index its first entry.
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].reason, "Neden");
    EXPECT_EQ(prompts[0].options, (QCborMap{{QStringLiteral("stickyAuth"), true},
                                            {QStringLiteral("biometricOnly"), true},
                                            {QStringLiteral("useErrorDialogs"), false},
                                            {QStringLiteral("sensitiveTransaction"), false}}));

    // This script replaces the one above. A device that fails to list its kinds must raise an
    // error, not pass for one with none enrolled.
    hooks::scriptDevice(hooks::DeviceScript{.failingMethods = {"getEnrolledBiometrics"}});
    EXPECT_THROW(test::await(client.getAvailableBiometrics()), PlatformException);
}
