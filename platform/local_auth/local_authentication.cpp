/*
 * Turns each question about device authentication into one method call on the plugin's channel and
 * checks the type of the reply before passing it on. The yes-or-no calls share askTruth, while
 * getAvailableBiometrics checks for a list and translates its names itself. The messenger is
 * looked up anew for each call, so no reply or default messenger is held between calls.
 */
#include "platform/local_auth/local_authentication.h"

#include <QCborArray>
#include <QCborMap>
#include <optional>

#include "engine/binary_messenger.h"
#include "platform/channels/channel_client.h"

namespace dorvane::platform {

namespace {

// The method name and arguments are taken by value, so the coroutine owns them while it is
// suspended and the caller's temporaries are gone. A reply of another type raises an error,
// because toBool() would quietly turn it into false.
QCoro::Task<bool> askTruth(engine::BinaryMessenger* messenger, QString method,
                           QCborValue arguments = {}) {
    const QCborValue reply = co_await invokeMethod(messenger, LocalAuthentication::channelName(),
                                                   method, std::move(arguments));
    if (!reply.isBool()) {
        throw PlatformException(
            QStringLiteral("malformed-reply"),
            QStringLiteral("%1 did not answer with a truth value.").arg(method));
    }
    co_return reply.toBool();
}

std::optional<BiometricType> biometricTypeNamed(const QString& name) {
    if (name == QLatin1String("face"))
        return BiometricType::face;
    if (name == QLatin1String("fingerprint"))
        return BiometricType::fingerprint;
    if (name == QLatin1String("iris"))
        return BiometricType::iris;
    if (name == QLatin1String("strong"))
        return BiometricType::strong;
    if (name == QLatin1String("weak"))
        return BiometricType::weak;
    return std::nullopt;
}

}  // namespace

// A QPointer reads null both when no messenger was given and when the given one was destroyed;
// m_useDefault keeps the two cases apart.
LocalAuthentication::LocalAuthentication(engine::BinaryMessenger* messenger)
    : m_messenger(messenger), m_useDefault(messenger == nullptr) {}

engine::BinaryMessenger* LocalAuthentication::messenger() const {
    // A messenger given and since gone stays gone: the call fails as
    // unavailable rather than reaching another engine.
    return m_useDefault ? defaultMessenger() : m_messenger.data();
}

QCoro::Task<bool> LocalAuthentication::isDeviceSupported() const {
    return askTruth(messenger(), QStringLiteral("isDeviceSupported"));
}

QCoro::Task<bool> LocalAuthentication::canCheckBiometrics() const {
    return askTruth(messenger(), QStringLiteral("canCheckBiometrics"));
}

QCoro::Task<QList<BiometricType>> LocalAuthentication::getAvailableBiometrics() const {
    const QCborValue reply =
        co_await invokeMethod(messenger(), channelName(), QStringLiteral("getEnrolledBiometrics"));
    if (!reply.isArray()) {
        throw PlatformException(
            QStringLiteral("malformed-reply"),
            QStringLiteral("getEnrolledBiometrics did not answer with a list."));
    }
    QList<BiometricType> kinds;
    // The reply's order and any duplicates are kept. An entry that is not a string reads as an
    // empty one, matches no kind and is skipped, so an empty result does not prove the reply was
    // empty.
    for (const QCborValue& name : reply.toArray()) {
        if (const auto kind = biometricTypeNamed(name.toString()))
            kinds.append(*kind);
    }
    co_return kinds;
}

QCoro::Task<bool> LocalAuthentication::authenticate(QString localizedReason,
                                                    AuthenticationOptions options) const {
    const QCborMap optionsMap{
        {QStringLiteral("stickyAuth"), options.stickyAuth},
        {QStringLiteral("biometricOnly"), options.biometricOnly},
        {QStringLiteral("useErrorDialogs"), options.useErrorDialogs},
        {QStringLiteral("sensitiveTransaction"), options.sensitiveTransaction},
    };
    const QCborMap arguments{{QStringLiteral("localizedReason"), localizedReason},
                             {QStringLiteral("options"), optionsMap}};
    return askTruth(messenger(), QStringLiteral("authenticate"), arguments);
}

}  // namespace dorvane::platform
