#pragma once

#include <functional>
#include <memory>

namespace dorvane::platform::http {

class HttpTransfer;
struct TransferOutcome;

// The worker threads that run the HTTP calls of the process. A call's
// outcome comes back on the UI thread. When the application object goes
// away, the calls still running are cancelled and their workers joined, so
// that none outlives it.
namespace HttpTransferPool {

// Runs `transfer` on a worker; `done` is then called with its outcome on the
// UI thread (unless the application is ending).
void start(std::shared_ptr<HttpTransfer> transfer, std::function<void(TransferOutcome)> done);

}  // namespace HttpTransferPool

}  // namespace dorvane::platform::http
