#pragma once

#include <qcorotask.h>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/features/lock/domain/security_rows.h"

class QToolButton;
class QVBoxLayout;

namespace dorvane::platform {
class PlacedWatcher;
}

namespace dorvane::app {

class AppLockNotifier;
class SecurityRowTile;

// The page where the app lock is switched on (with a new PIN typed twice)
// and off, biometrics allowed or not, and the PIN changed. Everything it
// shows follows the lock state; it changes the lock only through the lock's
// notifier. The settings push it on their navigator.
class SecuritySettingsScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 720;
    static constexpr int kPinChangedMs = 4000;

    explicit SecuritySettingsScreen(QWidget* parent = nullptr);

    // The lock switch moved to `on`: a new PIN, or the question whether to
    // remove the lock.
    void toggleAppLock(bool on);
    // A new PIN in place of the current one; biometrics stay as they are.
    void changePin();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void paintBackIcon();
    AppLockNotifier* notifier() const;
    QCoro::Task<void> switchOn();
    QCoro::Task<void> switchOff();
    QCoro::Task<void> replacePin();

    platform::PlacedWatcher* m_watch = nullptr;
    AppLockState m_lockState;
    QToolButton* m_back;
    QVBoxLayout* m_rows;
    std::optional<QList<SecurityRow>> m_shownRows;
};

}  // namespace dorvane::app
