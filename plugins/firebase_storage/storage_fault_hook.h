#pragma once

// Test builds only: makes the next matching operation of the storage plugin
// wait and/or fail, so that tests reach the time-out and failure paths of the
// code above it quickly. Not compiled into builds for users.
#ifdef DORVANE_TEST_HOOKS

#include <QString>
#include <chrono>
#include <optional>

namespace dorvane::plugins::storage::test_hooks {

struct Fault {
    // The channel operation it applies to: "putData", "getDownloadURL",
    // "getMetadata", "delete", "refFromURL" or "cancelTask"; empty for any.
    QString operation;
    // How long the operation waits before it runs (or fails). An upload that
    // waits can still be cancelled; other operations simply answer later.
    std::chrono::milliseconds delay{0};
    // When set, the operation then fails with this code and message instead
    // of running.
    QString code;
    QString message;
};

// Queues a fault for the next operation that matches; faults apply in the
// order they were queued, each once. Process-wide, thread-safe.
void injectFault(Fault fault);
void clearFaults();

// Takes the first queued fault that applies to `operation`.
std::optional<Fault> takeFault(const QString& operation);

// Makes the work of the next matching operation (same names as above) throw
// on the plugin's worker, as a failing disk or allocation would. Cleared by
// clearFaults().
void injectThrow(const QString& operation);
// Whether a throw was queued for `operation`; takes it.
bool takeThrow(const QString& operation);

}  // namespace dorvane::plugins::storage::test_hooks

#endif
