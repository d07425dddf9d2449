#pragma once

#include <qcorotask.h>
#include <memory>

#include "app/core/security/app_lock_state.h"
#include "platform/state/notifier_provider.h"

namespace dorvane::app {

class AppLockService;

// Holds the app lock's state for the lock gate, the lock screen and the
// security settings, and changes it. Made with the initial state (lock off),
// it starts reading the stored settings at once; until that has finished the
// gate lets the content through.
//
// An operation replaces the state only once all of its stored reads and
// writes have finished, so a failing preferences store leaves the state as
// it was; the store's error reaches the caller. Two operations started
// together interleave at their awaits.
class AppLockNotifier : public platform::Notifier<AppLockState> {
public:
    explicit AppLockNotifier(std::shared_ptr<AppLockService> service);

    // Reads the stored settings and the device's biometrics; the program
    // starts locked exactly when the lock is on and a PIN is stored. The
    // constructor's own run reports a failure on the debug output and
    // leaves the initial state.
    QCoro::Task<void> init();
    // Whether the stored settings have been read, or the constructor's read
    // of them has failed (the state is then the initial one). Set before
    // the watchers hear of the state the read gave, and announced to them
    // as a change when the read failed.
    bool isInitialized() const { return m_initialized; }

    // Locks, when the lock is on and a PIN is stored; otherwise nothing.
    void lock();
    void unlock();
    // Shows the device's prompt when the lock, biometrics and the device's
    // support are all on, and unlocks when the person passes it; otherwise
    // answers false at once without a prompt.
    QCoro::Task<bool> tryBiometricUnlock();
    // Unlocks when the PIN is the stored one; answers whether it was.
    QCoro::Task<bool> verifyAndUnlockWithPin(QString pin);
    // Stores the PIN and the biometrics choice and switches the lock on,
    // leaving the program open.
    QCoro::Task<void> setPinAndEnable(QString pin, bool biometricsEnabled);
    QCoro::Task<void> updateBiometricsEnabled(bool enabled);
    // Forgets the PIN and switches the lock and biometrics off.
    QCoro::Task<void> disableAppLock();

private:
    QCoro::Task<void> initOnCreation();
    void update(const AppLockState::Changes& changes);

    std::shared_ptr<AppLockService> m_service;
    bool m_initialized = false;
};

}  // namespace dorvane::app
