#pragma once

#include <QString>
#include <chrono>
#include <exception>
#include <optional>

namespace dorvane::app {

// One snack bar of a settings write. Each replaces the one on screen.
struct SaveMessage {
    enum class Kind { progress, success, failure };

    Kind kind = Kind::success;
    QString text;
    std::chrono::milliseconds duration{0};

    bool operator==(const SaveMessage&) const = default;
};

// What a settings write shows while it runs and when it ends: an optional
// progress message for up to 120 s, then the success message for the
// standard 4 s or the failure text for 7 s. A page that is gone when the
// write ends shows nothing more (a progress message then runs out by
// itself). The failure's own message is never shown: the user gets one of
// two fixed texts.
class SaveFeedback {
public:
    static constexpr std::chrono::milliseconds kProgressDuration{120000};
    static constexpr std::chrono::milliseconds kSuccessDuration{4000};
    static constexpr std::chrono::milliseconds kFailureDuration{7000};

    SaveFeedback(std::optional<QString> progressMessage, QString successMessage);

    std::optional<SaveMessage> onStart() const;
    std::optional<SaveMessage> onSuccess(bool pageShown) const;
    std::optional<SaveMessage> onFailure(const std::exception_ptr& error, bool pageShown) const;

    // The logo text for a logo too large for the inline fallback, else the
    // general text.
    static QString failureText(const std::exception_ptr& error);

private:
    std::optional<QString> m_progressMessage;
    QString m_successMessage;
};

}  // namespace dorvane::app
