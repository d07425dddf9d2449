/*
 * Counts the wait down and words the resend button.
 */
#include "app/features/auth/domain/verification_cooldown.h"

namespace dorvane::app {

bool VerificationCooldown::tick() {
    // From 2 a tick leaves 1 and answers true; from 1 or 0 it leaves 0 and answers false.
    if (m_remaining > 1) {
        --m_remaining;
        return true;
    }
    m_remaining = 0;
    return false;
}

QString verificationResendLabel(int remainingSeconds) {
    if (remainingSeconds == 0)
        return QStringLiteral("Doğrulama e-postasını tekrar gönder");
    return QStringLiteral("Tekrar gönder (%1 sn)").arg(remainingSeconds);
}

}  // namespace dorvane::app
