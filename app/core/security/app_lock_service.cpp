/*
 * Keeps the app lock's PIN digest and its two switches in the preferences store, and puts
 * questions about biometrics to the device. The two sides treat failure differently: device errors
 * are caught, logged and answered with false or the generic label, while errors of the store pass
 * to the caller. Nothing is cached here, so each answer comes from the store or the device at that
 * moment. The PIN itself is not written, only its salted digest.
 */
#include "app/core/security/app_lock_service.h"

#include <sodium.h>
#include <QCryptographicHash>
#include <QDebug>

#include "app/core/design_system/screen_guard.h"
#include "build_settings.h"
#include "platform/preferences/preferences_store.h"

namespace dorvane::app {

using platform::PreferencesStore;

namespace {

// The device's failures end in a safe answer; the reason goes to the debug output.
void logDeviceFailure(const char* what) {
    // Must be called from inside a catch block, because std::current_exception() is null
    // elsewhere.
    qDebug().noquote() << QString::fromLatin1(what) + errorText(std::current_exception());
}

}  // namespace

// Two empty strings count as a match; verifyPin() turns an empty stored value away before it gets
// here.
bool digestsMatch(const QString& stored, const QString& computed) {
    const QByteArray a = stored.toUtf8();
    const QByteArray b = computed.toUtf8();
    // The length of a digest is no secret; its content is compared in a time
    // that does not depend on where the first difference is.
    if (a.size() != b.size())
        return false;
    return sodium_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

// Hashes the UTF-8 bytes of PIN, colon and salt, so the PIN 1234 enters as "1234:" followed by the
// salt. The result is 64 lowercase hex digits. A change to the format or the salt makes every
// digest already stored stop matching.
QString pinDigest(const QString& pin, const QString& salt) {
    const QByteArray text = (pin + QLatin1Char(':') + salt).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

AppLockService::AppLockService(platform::LocalAuthentication localAuth)
    : m_localAuth(std::move(localAuth)) {}

// A missing entry and an empty one both count as no PIN, the same rule that verifyPin() applies.
QCoro::Task<bool> AppLockService::hasPin() const {
    PreferencesStore* store = co_await PreferencesStore::instance();
    co_return !store->getString(pinHashKey()).value_or(QString()).isEmpty();
}

// A switch that was never stored reads as off.
QCoro::Task<bool> AppLockService::isAppLockEnabled() const {
    PreferencesStore* store = co_await PreferencesStore::instance();
    co_return store->getBool(enabledKey()).value_or(false);
}

QCoro::Task<bool> AppLockService::isBiometricsEnabled() const {
    PreferencesStore* store = co_await PreferencesStore::instance();
    co_return store->getBool(biometricsEnabledKey()).value_or(false);
}

QCoro::Task<QString> AppLockService::getBiometricLabel() const {
    // The client is copied into the frame, so nothing of this service is
    // used after an await.
    const platform::LocalAuthentication localAuth = m_localAuth;
    QList<platform::BiometricType> kinds;
    try {
        kinds = co_await localAuth.getAvailableBiometrics();
    } catch (...) {
        logDeviceFailure("The biometric kinds could not be read: ");
        co_return genericLabel();
    }
    // Face first: a device with both a face and a fingerprint says "Face ID".
    if (kinds.contains(platform::BiometricType::face))
        co_return faceLabel();
    // A device that reports only `strong` does not say which kind it has, and gets the fingerprint
    // label.
    if (kinds.contains(platform::BiometricType::fingerprint) ||
        kinds.contains(platform::BiometricType::strong)) {
        co_return fingerprintLabel();
    }
    co_return genericLabel();
}

// False covers both a device without support and a failed query; only the debug output tells them
// apart.
QCoro::Task<bool> AppLockService::canCheckBiometrics() const {
    const platform::LocalAuthentication localAuth = m_localAuth;
    try {
        // Both are asked, whatever the first answer.
        const bool supported = co_await localAuth.isDeviceSupported();
        const bool canCheck = co_await localAuth.canCheckBiometrics();
        co_return supported&& canCheck;
    } catch (...) {
        logDeviceFailure("Biometric support could not be checked: ");
        co_return false;
    }
}

// Answers false for a refusal and for an error alike. It changes no state: unlocking is up to the
// caller.
QCoro::Task<bool> AppLockService::authenticateWithBiometrics(QString reason) const {
    const platform::LocalAuthentication localAuth = m_localAuth;
    try {
        co_return co_await localAuth.authenticate(std::move(reason),
                                                  platform::AuthenticationOptions{
                                                      .stickyAuth = true,
                                                      .biometricOnly = false,
                                                      .useErrorDialogs = true,
                                                      .sensitiveTransaction = true,
                                                  });
    } catch (...) {
        // The platform's own dialogs have told the person what went wrong.
        logDeviceFailure("Biometric authentication failed: ");
        co_return false;
    }
}

// Does not look at the lock's switch; a stored PIN can be checked while the lock is off. Without a
// stored PIN every input is wrong, even an empty one.
QCoro::Task<bool> AppLockService::verifyPin(QString pin) const {
    PreferencesStore* store = co_await PreferencesStore::instance();
    const QString stored = store->getString(pinHashKey()).value_or(QString());
    if (stored.isEmpty())
        co_return false;
    co_return digestsMatch(stored, pinDigest(pin, QString::fromUtf8(build::kPinSalt)));
}

// Has to build the digest exactly as verifyPin() does, or a PIN just saved would be refused.
QString AppLockService::hashPin(const QString& pin) const {
    return pinDigest(pin, QString::fromUtf8(build::kPinSalt));
}

// The digest is written before the switch. If the first write throws, the lock is not switched on
// for a PIN that was never stored.
QCoro::Task<void> AppLockService::savePin(QString pin) const {
    const QString digest = hashPin(pin);
    PreferencesStore* store = co_await PreferencesStore::instance();
    co_await store->setString(pinHashKey(), digest);
    co_await store->setBool(enabledKey(), true);
}

QCoro::Task<void> AppLockService::setBiometricsEnabled(bool enabled) const {
    PreferencesStore* store = co_await PreferencesStore::instance();
    co_await store->setBool(biometricsEnabledKey(), enabled);
}

// The three writes are separate, so a failure can leave the later ones undone. With the digest
// removed first, a stop right after it leaves the lock on without a PIN, which
// AppLockNotifier::init() reads as unlocked: !(true && false) is true.
QCoro::Task<void> AppLockService::disableAndClear() const {
    PreferencesStore* store = co_await PreferencesStore::instance();
    co_await store->remove(pinHashKey());
    co_await store->setBool(enabledKey(), false);
    co_await store->setBool(biometricsEnabledKey(), false);
}

}  // namespace dorvane::app
