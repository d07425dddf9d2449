#pragma once

#include <qcorotask.h>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/features/auth/domain/verification_cooldown.h"

class QLabel;
class QPushButton;

namespace dorvane::platform {
class ProviderContainer;
}

namespace dorvane::app {

class CircularProgressIndicator;

// In front of everything while the signed-in account's address is not
// verified: it asks the user to follow the mailed link, sends the mail again
// after a cool-down, checks on request and offers another account. It does
// not navigate: the gates move on when the account changes. Turkish only.
class EmailVerificationScreen : public QWidget {
    Q_OBJECT
public:
    explicit EmailVerificationScreen(QWidget* parent = nullptr);
    ~EmailVerificationScreen() override;

    int remainingCooldown() const { return m_cooldown.remaining(); }
    bool isBusy() const { return m_busy; }

    // Counts down from `seconds`, one a second; the resend waits for 0.
    void startCooldown(int seconds);
    void resend();
    void checkVerification();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> runResend();
    QCoro::Task<void> runCheck();

    void attach();
    void refresh();
    void setBusy(bool busy);
    void stopTimer();
    void showTimedMessage(const QString& message);

    platform::ProviderContainer* m_container = nullptr;
    VerificationCooldown m_cooldown;
    std::function<void()> m_stopTimer;
    bool m_busy = false;
    bool m_started = false;

    QLabel* m_email = nullptr;
    QPushButton* m_check = nullptr;
    CircularProgressIndicator* m_checkSpinner = nullptr;
    QPushButton* m_resend = nullptr;
    QPushButton* m_signOut = nullptr;
};

}  // namespace dorvane::app
