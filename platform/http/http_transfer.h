#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/http/http_client.h"
#include "platform/http/http_exception.h"

namespace dorvane::platform::http {

// How one exchange ended.
struct TransferOutcome {
    enum class Kind { Response, TooLarge, Failed, Cancelled };
    Kind kind = Kind::Failed;
    int status = 0;
    QByteArray body;
    // Why a failed exchange failed, naming the host only: an address may
    // carry an access token.
    QString failure;
    HttpFailure failureKind = HttpFailure::Broken;
};

class HttpTransferBackend;

// One HTTP call, made by blocking the thread that runs it: the request, the
// redirects the client promises to follow, and the reply body read in small
// steps and counted as it is decoded, so that it stops the moment it passes
// `maxBytes`. cancel() may be called from any thread; the call then ends as
// soon as its connection notices.
class HttpTransfer {
public:
    // `headersArrived`, if set, is called on the running thread once the
    // status and headers of the reply that answers the call are in.
    HttpTransfer(HttpRequest request, qint64 maxBytes, std::function<void()> headersArrived = {});
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // The first transfer of the process loads the web client's library
    // here, on the thread that runs it.
    TransferOutcome run();
    void cancel();
    // Whether the status and headers of the reply that answers the call have
    // arrived. Any thread may ask.
    bool headersArrived();

private:
    const HttpRequest m_request;
    const qint64 m_maxBytes;
    const std::function<void()> m_headersArrived;
    std::mutex m_mutex;
    std::unique_ptr<HttpTransferBackend> m_backend;  // once it runs
    bool m_cancelled = false;
};

}  // namespace dorvane::platform::http
