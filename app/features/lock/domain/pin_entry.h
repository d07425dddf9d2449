#pragma once

#include <QString>
#include <optional>

namespace dorvane::app {

// The feedback a key gives the hand that pressed it.
enum class Haptic { none, light, heavy };

// The four-digit PIN being typed on the lock screen, in one of two modes:
// unlocking (the PIN is checked once four digits are in) or setting up a new
// PIN (typed twice, the second time to confirm it). Knows what the screen
// shows above the dots and the error line; the screen draws it.
class PinEntry {
public:
    static constexpr int kLength = 4;

    explicit PinEntry(bool setupMode);

    bool isSetupMode() const { return m_setupMode; }
    const QString& digits() const { return m_digits; }
    // Set-up: the first entry is in and the same PIN is asked again.
    bool isConfirming() const { return m_confirming; }
    // The error under the dots; it stays until the next digit or deletion.
    const std::optional<QString>& error() const { return m_error; }
    QString title() const;
    QString subtitle() const;

    struct KeyOutcome {
        Haptic haptic = Haptic::none;
        // Four digits are in now: the screen checks or takes the PIN.
        bool complete = false;
    };
    // A digit key (0 to 9). Every press is felt; with four digits already
    // in it changes nothing more.
    KeyOutcome pressDigit(int digit);
    // Drops the last digit; with none entered it does nothing at all.
    Haptic pressDelete();

    // Shows `message` under the dots until the next digit or deletion.
    Haptic setError(const QString& message);
    // Unlock mode: the four digits were not the PIN. They are cleared and the
    // error shown.
    Haptic rejectPin();

    enum class SetupStep {
        firstEntered,  // the first entry is kept and the PIN is asked again
        confirmed,     // the same PIN twice: `pin` is the new PIN
        mismatch,      // another PIN the second time: back to the first entry
    };
    struct SetupResult {
        SetupStep step;
        QString pin;  // confirmed only
        Haptic haptic = Haptic::none;
    };
    // Set-up mode, once four digits are in.
    SetupResult completeSetup();

private:
    bool m_setupMode;
    QString m_digits;
    QString m_firstEntry;
    bool m_confirming = false;
    std::optional<QString> m_error;
};

}  // namespace dorvane::app
