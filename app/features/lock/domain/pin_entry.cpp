/*
 * Keeps the typed digits, the error and, in set-up, the first entry, and moves between their
 * states without drawing or reading a stored PIN. The screen calls completeSetup() or, after a
 * failed check, rejectPin() once pressDigit() has reported four digits.
 */
#include "app/features/lock/domain/pin_entry.h"

#include "app/features/lock/domain/lock_texts.h"

namespace dorvane::app {

PinEntry::PinEntry(bool setupMode) : m_setupMode(setupMode) {}

QString PinEntry::title() const {
    if (!m_setupMode)
        return LockTexts::unlockTitle();
    return m_confirming ? LockTexts::confirmTitle() : LockTexts::setupTitle();
}

QString PinEntry::subtitle() const {
    if (!m_setupMode)
        return LockTexts::unlockSubtitle();
    return m_confirming ? LockTexts::confirmSubtitle() : LockTexts::setupSubtitle();
}

PinEntry::KeyOutcome PinEntry::pressDigit(int digit) {
    if (digit < 0 || digit > 9)
        return {};
    KeyOutcome outcome{Haptic::light, false};
    // With four digits in, a further press reports complete as false, so one full entry is
    // announced once.
    if (m_digits.size() < kLength) {
        m_error.reset();
        m_digits.append(QChar(u'0' + digit));
        outcome.complete = m_digits.size() == kLength;
    }
    return outcome;
}

Haptic PinEntry::pressDelete() {
    if (m_digits.isEmpty())
        return Haptic::none;
    m_error.reset();
    m_digits.chop(1);
    return Haptic::light;
}

Haptic PinEntry::setError(const QString& message) {
    m_error = message;
    return Haptic::heavy;
}

Haptic PinEntry::rejectPin() {
    // Clearing the digits directly keeps the error, which only pressDigit() and pressDelete()
    // reset.
    const Haptic haptic = setError(LockTexts::wrongPin());
    m_digits.clear();
    return haptic;
}

PinEntry::SetupResult PinEntry::completeSetup() {
    // Typing 1234 and then 1234 gives firstEntered and then confirmed; 1234 and then 1243 gives
    // mismatch and asks for a first entry again.
    if (!m_confirming) {
        m_firstEntry = m_digits;
        m_digits.clear();
        m_confirming = true;
        return {SetupStep::firstEntered, {}, Haptic::none};
    }
    if (m_digits == m_firstEntry)
        return {SetupStep::confirmed, m_digits, Haptic::none};
    // Start again from the first entry.
    const Haptic haptic = setError(LockTexts::pinMismatch());
    m_digits.clear();
    m_firstEntry.clear();
    m_confirming = false;
    return {SetupStep::mismatch, {}, haptic};
}

}  // namespace dorvane::app
