/*
 * Builds an altered lock state by overlaying the given changes on a copy, leaving the source
 * untouched.
 */
#include "app/core/security/app_lock_state.h"

namespace dorvane::app {

AppLockState AppLockState::copyWith(const Changes& changes) const {
    AppLockState copy = *this;
    // The test is for presence, not truth: an optional holding false still overwrites true.
    if (changes.enabled)
        copy.enabled = *changes.enabled;
    if (changes.biometricsEnabled)
        copy.biometricsEnabled = *changes.biometricsEnabled;
    if (changes.hasPin)
        copy.hasPin = *changes.hasPin;
    if (changes.isUnlocked)
        copy.isUnlocked = *changes.isUnlocked;
    if (changes.canUseBiometrics)
        copy.canUseBiometrics = *changes.canUseBiometrics;
    if (changes.biometricLabel)
        copy.biometricLabel = *changes.biometricLabel;
    return copy;
}

}  // namespace dorvane::app
