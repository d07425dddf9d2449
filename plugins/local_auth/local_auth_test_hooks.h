#pragma once

// Test builds only: lets tests play the device behind the device
// authentication plugin (what it supports, which biometrics are enrolled, how
// a prompt ends) and see the prompts the plugin was asked for, so that the
// app's biometric paths run through the real channel on a machine without
// biometric hardware. Not compiled into builds for users.
#ifdef DORVANE_TEST_HOOKS

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace dorvane::plugins::local_auth::test_hooks {

struct DeviceScript {
    bool deviceSupported = false;
    bool canCheckBiometrics = false;
    // Kind names as the channel carries them: "face", "fingerprint", "iris",
    // "strong", "weak".
    QStringList enrolledKinds;
    // Methods that fail (code "test-failure") instead of answering.
    QStringList failingMethods;
    // How a prompt ends: passed or not (the person cancelled it), or, when a
    // code is given, with that error.
    bool promptPassed = false;
    QString promptErrorCode;
};

// A prompt the plugin was asked to show: its reason and its options.
struct PromptRequest {
    QString reason;
    QCborMap options;
};

// Puts a scripted device in place for the whole process; none gives back
// this computer's own answers. UI thread only.
void scriptDevice(std::optional<DeviceScript> script);

// The prompts asked for since the last call, oldest first; clears the list.
QList<PromptRequest> takePromptRequests();

}  // namespace dorvane::plugins::local_auth::test_hooks

#endif
