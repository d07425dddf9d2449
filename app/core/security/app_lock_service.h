#pragma once

#include <qcorotask.h>
#include <QString>

#include "platform/local_auth/local_authentication.h"

namespace dorvane::app {

// The app lock's stored settings and the device's biometrics. The settings
// live in the local preferences store beside the preferences; the PIN itself
// is never stored, only its digest. Holds no state of its own: every
// operation reads or writes the store's shared instance.
//
// Failures of the device's authentication never reach the caller (the label
// falls back to "Biyometrik", support and a prompt to false); failures of the
// preferences store do.
class AppLockService {
public:
    explicit AppLockService(
        platform::LocalAuthentication localAuth = platform::LocalAuthentication());

    // Whether a non-empty PIN digest is stored.
    QCoro::Task<bool> hasPin() const;
    QCoro::Task<bool> isAppLockEnabled() const;
    QCoro::Task<bool> isBiometricsEnabled() const;
    // "Face ID" when a face is enrolled, else "Parmak İzi" for a fingerprint
    // or a strong biometric, else "Biyometrik".
    QCoro::Task<QString> getBiometricLabel() const;
    // Whether the device supports device authentication and can check
    // biometrics; both are asked.
    QCoro::Task<bool> canCheckBiometrics() const;
    // Shows the device's prompt with `reason`; the device's own PIN or
    // password is accepted besides biometrics.
    QCoro::Task<bool> authenticateWithBiometrics(QString reason) const;
    // False when no digest is stored; else whether the PIN's digest is the
    // stored one.
    QCoro::Task<bool> verifyPin(QString pin) const;
    // The digest stored for `pin`, made with the build's salt.
    QString hashPin(const QString& pin) const;
    // Stores the PIN's digest, then switches the lock on.
    QCoro::Task<void> savePin(QString pin) const;
    QCoro::Task<void> setBiometricsEnabled(bool enabled) const;
    // Removes the digest, then stores the lock and biometrics as off.
    QCoro::Task<void> disableAndClear() const;

    // The stored keys.
    static QString pinHashKey() { return QStringLiteral("app_lock_pin_hash"); }
    static QString enabledKey() { return QStringLiteral("app_lock_enabled"); }
    static QString biometricsEnabledKey() { return QStringLiteral("app_lock_biometrics_enabled"); }

    // The labels of the biometric kinds.
    static QString faceLabel() { return QStringLiteral("Face ID"); }
    static QString fingerprintLabel() { return QStringLiteral("Parmak İzi"); }
    static QString genericLabel() { return QStringLiteral("Biyometrik"); }

private:
    platform::LocalAuthentication m_localAuth;
};

// The PIN digest: SHA-256 of the UTF-8 text "<pin>:<salt>", as 64 lowercase
// hexadecimal digits. A digest made with another salt never matches.
QString pinDigest(const QString& pin, const QString& salt);

// Whether a stored digest is the one computed now, compared in constant time.
bool digestsMatch(const QString& stored, const QString& computed);

}  // namespace dorvane::app
