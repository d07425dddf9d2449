#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "app/core/security/app_lock_state.h"

namespace dorvane::app {

// The icon of the device's biometric kind: a face for "Face ID", else a
// fingerprint.
QString biometricIconName(const QString& biometricLabel);

// One row of the security settings' lock card.
struct SecurityRow {
    enum class Kind { appLock, biometrics, changePin };
    Kind kind;
    QString title;
    QString subtitle;
    QString icon;
    // The switch's position, for a row that has a switch; the others open
    // something (a chevron).
    std::optional<bool> switchedOn;

    bool operator==(const SecurityRow&) const = default;
};

// The rows of the lock card for `state`, top to bottom: the lock switch
// always; while the lock is on, the biometrics switch where the device can
// check biometrics, then the PIN change.
QList<SecurityRow> securityRows(const AppLockState& state);

}  // namespace dorvane::app
