/*
 * Turns the lock state into the rows of the settings card; the rows are plain values, so a new
 * state means building the list anew.
 */
#include "app/features/lock/domain/security_rows.h"

#include "app/features/lock/domain/lock_texts.h"

namespace dorvane::app {

// The match is case-sensitive: "Face ID" gives the face, while "Touch ID" or an empty label gives
// the fingerprint.
QString biometricIconName(const QString& biometricLabel) {
    return biometricLabel.contains(QLatin1String("Face")) ? QStringLiteral("face")
                                                          : QStringLiteral("fingerprint");
}

QList<SecurityRow> securityRows(const AppLockState& state) {
    QList<SecurityRow> rows;
    rows.append({SecurityRow::Kind::appLock, LockTexts::pinLockTitle(),
                 state.enabled ? LockTexts::pinLockOn() : LockTexts::pinLockOff(),
                 QStringLiteral("pin"), state.enabled});
    // With the lock off the card is this one row, whatever the state says about biometrics.
    if (!state.enabled)
        return rows;
    if (state.canUseBiometrics) {
        rows.append({SecurityRow::Kind::biometrics,
                     LockTexts::biometricsTitle(state.biometricLabel),
                     LockTexts::biometricsSubtitle(state.biometricLabel),
                     biometricIconName(state.biometricLabel), state.biometricsEnabled});
    }
    rows.append({SecurityRow::Kind::changePin, LockTexts::changePinTitle(),
                 LockTexts::changePinSubtitle(), QStringLiteral("password"), std::nullopt});
    return rows;
}

}  // namespace dorvane::app
