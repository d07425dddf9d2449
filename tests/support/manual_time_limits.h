#pragma once

#include <QList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/http/http_client.h"

namespace dorvane::test {

// Time limits that pass only when the test says so: hand `starter()` to the
// HTTP client's options, then read the limits the calls asked for and expire
// them without waiting.
class ManualTimeLimits {
public:
    ManualTimeLimits();

    platform::http::StartTimeLimit starter() const;
    platform::http::HttpOptions options() const;

    // Every limit asked for so far, in order.
    QList<std::chrono::milliseconds> started() const;
    // How many limits are still running (asked for, neither released nor expired).
    int running() const;
    // Expires the most recently started limit that is still running; answers
    // whether there was one.
    bool expireLatest();
    // How many calls made with options() have had the status and headers of
    // their answer arrive (from then on a call with a body limit is answered).
    int headersArrived() const;

private:
    struct Limit {
        std::chrono::milliseconds limit;
        std::function<void()> expire;
        bool done = false;
    };
    struct State {
        QList<std::shared_ptr<Limit>> limits;
        std::atomic<int> headersArrived{0};  // counted on the calls' workers
    };
    std::shared_ptr<State> m_state;
};

}  // namespace dorvane::test
