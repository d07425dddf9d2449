#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::platform {

// The biometric kinds a device can have enrolled. `strong` and `weak` are
// classes of sensor rather than sensors (some devices report only those).
enum class BiometricType { face, fingerprint, iris, strong, weak };

// How a prompt behaves besides its reason.
struct AuthenticationOptions {
    // The request survives the program going to the background and resumes
    // with it.
    bool stickyAuth = false;
    // Biometrics only; otherwise the device's own PIN or password is accepted too.
    bool biometricOnly = false;
    // The platform shows its own dialogs for errors (no sensor, locked out).
    bool useErrorDialogs = true;
    // The prompt confirms a sensitive action (some platforms ask more).
    bool sensitiveTransaction = true;
};

// The app's client of the host's device-authentication plugin, on the
// channel "dorvane/local_auth". Every failure of the plugin (no prompt
// possible, a malformed reply) is raised as a PlatformException with the
// plugin's code.
class LocalAuthentication {
public:
    // With no messenger, the default messenger at the time of each call.
    explicit LocalAuthentication(engine::BinaryMessenger* messenger = nullptr);

    // Whether the device offers device authentication at all (biometrics or
    // its own credential).
    QCoro::Task<bool> isDeviceSupported() const;
    // Whether the device can check biometrics.
    QCoro::Task<bool> canCheckBiometrics() const;
    // The biometric kinds enrolled on the device; kinds this client does not
    // know are left out.
    QCoro::Task<QList<BiometricType>> getAvailableBiometrics() const;
    // Shows the device's prompt with `localizedReason`; answers whether the
    // person passed it (false when they cancelled it).
    QCoro::Task<bool> authenticate(QString localizedReason,
                                   AuthenticationOptions options = {}) const;

    static QString channelName() { return QStringLiteral("dorvane/local_auth"); }

private:
    engine::BinaryMessenger* messenger() const;

    QPointer<engine::BinaryMessenger> m_messenger;
    bool m_useDefault;
};

}  // namespace dorvane::platform
