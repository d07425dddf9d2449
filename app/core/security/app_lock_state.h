#pragma once

#include <QString>
#include <optional>

namespace dorvane::app {

// The app lock as the lock gate, the lock screen and the security settings
// see it. Starts with everything off and the generic label; the lock's
// notifier fills it in once the stored settings have been read.
struct AppLockState {
    bool enabled = false;            // the lock is on
    bool biometricsEnabled = false;  // unlocking by biometrics is on
    bool hasPin = false;             // a PIN digest is stored
    bool isUnlocked = false;         // the program is open at present
    bool canUseBiometrics = false;   // the device supports it and can check biometrics
    // The device's biometric kind as the texts name it: "Face ID",
    // "Parmak İzi" or "Biyometrik".
    QString biometricLabel = QStringLiteral("Biyometrik");

    // The fields to replace in a copy; what is not given keeps its value.
    struct Changes {
        std::optional<bool> enabled = std::nullopt;
        std::optional<bool> biometricsEnabled = std::nullopt;
        std::optional<bool> hasPin = std::nullopt;
        std::optional<bool> isUnlocked = std::nullopt;
        std::optional<bool> canUseBiometrics = std::nullopt;
        std::optional<QString> biometricLabel = std::nullopt;
    };
    AppLockState copyWith(const Changes& changes) const;

    bool operator==(const AppLockState&) const = default;
};

}  // namespace dorvane::app
