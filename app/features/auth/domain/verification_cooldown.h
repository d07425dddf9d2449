#pragma once

#include <QString>

namespace dorvane::app {

// The wait before the verification mail may be sent again, counted down in
// whole seconds by a one-second timer.
class VerificationCooldown {
public:
    static constexpr int kOnOpen = 45;
    static constexpr int kAfterResend = 60;

    void start(int seconds) { m_remaining = seconds; }
    // One tick of the timer: one second less while more than one is left,
    // else 0. Answers whether the timer is still needed.
    bool tick();

    int remaining() const { return m_remaining; }
    bool isCoolingDown() const { return m_remaining > 0; }

private:
    int m_remaining = 0;
};

// The resend button's text: "Tekrar gönder (45 sn)" while cooling down.
QString verificationResendLabel(int remainingSeconds);

}  // namespace dorvane::app
