/*
 * Runs one blocking HTTP call through a backend that comes from a library loaded on demand. run()
 * creates the backend and blocks in it on a worker, while cancel() and headersArrived() reach the
 * same backend from other threads under m_mutex.
 */
#include "platform/http/http_transfer.h"

#include "engine/deferred_library.h"
#include "platform/http/http_transfer_runtime.h"

namespace dorvane::platform::http {

HttpTransfer::HttpTransfer(HttpRequest request, qint64 maxBytes,
                           std::function<void()> headersArrived)
    : m_request(std::move(request)),
      m_maxBytes(maxBytes),
      m_headersArrived(std::move(headersArrived)) {}

// Defined here because the unique_ptr needs the complete HttpTransferBackend to delete it; the
// header only declares that class.
HttpTransfer::~HttpTransfer() = default;

TransferOutcome HttpTransfer::run() {
    // Loaded before the lock is taken, so that cancel() and headersArrived() do not wait for the
    // loading.
    const HttpTransferRuntime* loaded = engine::deferredRuntime<HttpTransferRuntime>(
        kHttpTransferLibrary, kHttpTransferRuntimeSymbol);
    HttpTransferBackend* backend = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // The check and the creation of the backend share one lock: a cancel() either came before
        // and is seen here, or comes after and finds the backend.
        if (m_cancelled) {
            TransferOutcome cancelled;
            cancelled.kind = TransferOutcome::Kind::Cancelled;
            return cancelled;
        }
        if (!loaded) {
            TransferOutcome failed;
            failed.failure =
                QStringLiteral("%1 could not be reached (the web client could not be loaded).")
                    .arg(m_request.url.host());
            return failed;
        }
        m_backend.reset(loaded->create(m_request, m_maxBytes, m_headersArrived));
        backend = m_backend.get();
    }
    // Runs without the lock, or cancel() could not get in until the call was over. The pointer
    // stays valid because only run() replaces m_backend, and a transfer is run once.
    return backend->run();
}

void HttpTransfer::cancel() {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    if (m_backend)
        m_backend->cancel();
}

bool HttpTransfer::headersArrived() {
    std::lock_guard lock(m_mutex);
    return m_backend && m_backend->headersArrived();
}

}  // namespace dorvane::platform::http
