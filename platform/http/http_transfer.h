#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>

#include "platform/http/http_client.h"

namespace httplib {
class Client;
}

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
};

// One HTTP call, made by blocking the thread that runs it: the request, the
// redirects the client promises to follow, and the reply body read in small
// steps and counted as it is decoded, so that it stops the moment it passes
// `maxBytes`. cancel() may be called from any thread; the call then ends as
// soon as its connection notices.
class HttpTransfer {
public:
    HttpTransfer(HttpRequest request, qint64 maxBytes);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    TransferOutcome run();
    void cancel();

private:
    struct Exchange;
    Exchange exchange(const QUrl& url, const QByteArray& method, const QByteArray& body);

    const HttpRequest m_request;
    const qint64 m_maxBytes;
    std::mutex m_mutex;
    httplib::Client* m_client = nullptr;  // while an exchange runs
    bool m_cancelled = false;
};

}  // namespace dorvane::platform::http
