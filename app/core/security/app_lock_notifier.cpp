#include "app/core/security/app_lock_notifier.h"

#include <QDebug>
#include <QPointer>

#include "app/core/security/app_lock_service.h"

namespace dorvane::app {

// Every operation keeps its own reference to the service and touches the
// notifier after an await only when it still exists: the notifier goes with
// its container, possibly while a prompt or a write is pending.

AppLockNotifier::AppLockNotifier(std::shared_ptr<AppLockService> service)
    : platform::Notifier<AppLockState>(AppLockState()), m_service(std::move(service)) {
    // Not awaited: the first reader gets the initial state at once.
    initOnCreation();
}

QCoro::Task<void> AppLockNotifier::initOnCreation() {
    QPointer<AppLockNotifier> self(this);
    try {
        co_await init();
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("App lock settings could not be read: ") +
                                  QString::fromUtf8(error.what());
    } catch (...) {
        qDebug().noquote() << QStringLiteral("App lock settings could not be read: unknown error");
    }
    if (!self || self->m_initialized)
        co_return;
    // The read failed and the initial state stays; the lock gate, which
    // waits for the read to be over, still has to hear of it.
    self->m_initialized = true;
    self->setState(self->state());
}

QCoro::Task<void> AppLockNotifier::init() {
    QPointer<AppLockNotifier> self(this);
    const std::shared_ptr<AppLockService> service = m_service;
    const bool canUseBiometrics = co_await service->canCheckBiometrics();
    const QString label = co_await service->getBiometricLabel();
    const bool enabled = co_await service->isAppLockEnabled();
    const bool biometricsEnabled = co_await service->isBiometricsEnabled();
    const bool hasPin = co_await service->hasPin();
    if (!self)
        co_return;
    // Read by the time the watchers hear of the new state.
    self->m_initialized = true;
    // A lock that is on without a PIN could never be opened again: it
    // starts, and stays, open.
    self->update({.enabled = enabled,
                  .biometricsEnabled = biometricsEnabled,
                  .hasPin = hasPin,
                  .isUnlocked = !(enabled && hasPin),
                  .canUseBiometrics = canUseBiometrics,
                  .biometricLabel = label});
}

void AppLockNotifier::update(const AppLockState::Changes& changes) {
    setState(state().copyWith(changes));
}

void AppLockNotifier::lock() {
    if (!state().enabled || !state().hasPin)
        return;
    update({.isUnlocked = false});
}

void AppLockNotifier::unlock() {
    update({.isUnlocked = true});
}

QCoro::Task<bool> AppLockNotifier::tryBiometricUnlock() {
    const AppLockState current = state();
    if (!current.enabled || !current.biometricsEnabled || !current.canUseBiometrics)
        co_return false;
    QPointer<AppLockNotifier> self(this);
    const std::shared_ptr<AppLockService> service = m_service;
    const QString reason = QStringLiteral("Dorvane kilidini açmak için ") + current.biometricLabel +
                           QStringLiteral(" kullanın");
    const bool passed = co_await service->authenticateWithBiometrics(reason);
    if (passed && self)
        self->unlock();
    co_return passed;
}

QCoro::Task<bool> AppLockNotifier::verifyAndUnlockWithPin(QString pin) {
    QPointer<AppLockNotifier> self(this);
    const std::shared_ptr<AppLockService> service = m_service;
    const bool correct = co_await service->verifyPin(std::move(pin));
    if (correct && self)
        self->unlock();
    co_return correct;
}

QCoro::Task<void> AppLockNotifier::setPinAndEnable(QString pin, bool biometricsEnabled) {
    QPointer<AppLockNotifier> self(this);
    const std::shared_ptr<AppLockService> service = m_service;
    co_await service->savePin(std::move(pin));
    co_await service->setBiometricsEnabled(biometricsEnabled);
    const bool canUseBiometrics = co_await service->canCheckBiometrics();
    const QString label = co_await service->getBiometricLabel();
    if (!self)
        co_return;
    self->update({.enabled = true,
                  .biometricsEnabled = biometricsEnabled,
                  .hasPin = true,
                  .isUnlocked = true,
                  .canUseBiometrics = canUseBiometrics,
                  .biometricLabel = label});
}

QCoro::Task<void> AppLockNotifier::updateBiometricsEnabled(bool enabled) {
    QPointer<AppLockNotifier> self(this);
    const std::shared_ptr<AppLockService> service = m_service;
    co_await service->setBiometricsEnabled(enabled);
    if (self)
        self->update({.biometricsEnabled = enabled});
}

QCoro::Task<void> AppLockNotifier::disableAppLock() {
    QPointer<AppLockNotifier> self(this);
    const std::shared_ptr<AppLockService> service = m_service;
    co_await service->disableAndClear();
    if (self)
        self->update(
            {.enabled = false, .biometricsEnabled = false, .hasPin = false, .isUnlocked = true});
}

}  // namespace dorvane::app
