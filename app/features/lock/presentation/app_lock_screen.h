#pragma once

#include <qcorotask.h>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/core/security/app_lock_state.h"
#include "app/features/lock/domain/pin_entry.h"

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace dorvane::platform {
class PlacedWatcher;
}

namespace dorvane::app {

class AppDialog;
class AppLockNotifier;
class PinDots;
class PinKeyButton;

// The four-digit PIN pad, full screen. In unlock mode the lock gate shows it
// while the program is locked, and it goes when the lock state opens. In
// set-up mode it is a page of its own that takes a new PIN typed twice and
// closes itself (a pop without a result) once the two entries match or by
// its "Vazgeç" button.
//
// Digits and Backspace typed on the keyboard work as the keys do.
class AppLockScreen : public QWidget {
    Q_OBJECT
public:
    using OnPinSet = std::function<void(const QString& pin)>;

    explicit AppLockScreen(bool setupMode = false, OnPinSet onPinSet = {},
                           QWidget* parent = nullptr);
    ~AppLockScreen() override;

    bool setupMode() const { return m_entry.isSetupMode(); }
    const PinEntry& entry() const { return m_entry; }
    // Drives the dots' sideways offset after an error.
    QVariantAnimation* shakeController() const { return m_shake; }

    // A digit key (0 to 9).
    void onKeyPressed(int digit);
    void onDeletePressed();
    // Shows `message` under the dots and shakes them.
    void triggerError(const QString& message);
    // Asks the device's prompt, when the lock lets biometrics open it.
    void triggerBiometrics();
    // The forgotten PIN: after a confirmation, signs the account out and
    // then switches the lock off.
    void signOut();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildKeypad();
    PinKeyButton* buildKeyButton(int digit);
    QWidget* buildActionButton(const QString& icon, const char* objectName,
                               const std::function<void()>& onPressed);
    void refresh();
    void feel(Haptic haptic);
    void playError(Haptic haptic);
    void leave();
    AppLockNotifier* notifier() const;
    QCoro::Task<void> onPinComplete();
    QCoro::Task<void> runBiometrics();
    QCoro::Task<void> runSignOut();

    PinEntry m_entry;
    OnPinSet m_onPinSet;
    platform::PlacedWatcher* m_watch = nullptr;
    AppLockState m_lockState;
    QLabel* m_title;
    QLabel* m_subtitle;
    PinDots* m_dots;
    QLabel* m_error;
    PinKeyButton* m_biometricKey = nullptr;
    QWidget* m_biometricPlace = nullptr;
    QVariantAnimation* m_shake;
    QPointer<AppDialog> m_dialog;
    bool m_promptedThisShowing = false;
};

}  // namespace dorvane::app
