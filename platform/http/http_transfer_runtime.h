#pragma once

#include "platform/http/http_transfer.h"

namespace dorvane::platform::http {

// What the web client's own library does for HttpTransfer, on cpp-httplib.
// That library (with cpp-httplib and the TLS libraries it brings) is loaded
// by the first transfer, on the worker that runs it, not with the program:
// a start makes no web call before its first frame.

class HttpTransferBackend {
public:
    virtual ~HttpTransferBackend() = default;
    virtual TransferOutcome run() = 0;
    virtual void cancel() = 0;
    // Called from any thread while run() goes on.
    virtual bool headersArrived() const = 0;
};

struct HttpTransferRuntime {
    HttpTransferBackend* (*create)(const HttpRequest& request, qint64 maxBytes,
                                   const std::function<void()>& headersArrived);
};

// The library's file and the exported function that answers its runtime.
inline constexpr const char* kHttpTransferLibrary = "libdorvane_http_transfer_runtime.so";
inline constexpr const char* kHttpTransferRuntimeSymbol = "dorvane_http_transfer_runtime";

}  // namespace dorvane::platform::http
