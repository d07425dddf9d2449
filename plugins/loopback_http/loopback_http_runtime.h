#pragma once

#include <QByteArray>
#include <chrono>

#include "plugins/loopback_http/loopback_http_server.h"

namespace dorvane::plugins {

// What the loopback listener's own library does, on cpp-httplib. That
// library (with cpp-httplib and the TLS libraries it brings) is loaded when
// the first listener starts or the first loopback request is made, not with
// the program. A start may still load it, on a worker and never on the UI
// thread: storage starts its listener once a download address was handed
// out in an earlier run, and sign-in starts its own when its store opens
// while mailed action links are pending.

// One listener: binds, then serves on the thread that calls serve() until
// close() is called from another.
class LoopbackHttpBackend {
public:
    virtual ~LoopbackHttpBackend() = default;
    // Binds 127.0.0.1:`port` (0: any free port); the port bound, or 0.
    virtual quint16 bind(quint16 port) = 0;
    virtual void serve() = 0;
    // Ends the listening and the connections being served; connections
    // still waiting for a thread are closed unread. Also before serve() has
    // begun, which then returns at once.
    virtual void close() = 0;
};

struct LoopbackHttpRuntime {
    LoopbackHttpBackend* (*createListener)(LoopbackHttpServer::Handler handler,
                                           LoopbackServerOptions options);
    LoopbackGetOutcome (*get)(quint16 port, const QByteArray& path, std::chrono::milliseconds limit,
                              qint64 maxBytes);
};

// The library's file and the exported function that answers its runtime.
inline constexpr const char* kLoopbackHttpLibrary = "libdorvane_loopback_http_runtime.so";
inline constexpr const char* kLoopbackHttpRuntimeSymbol = "dorvane_loopback_http_runtime";

}  // namespace dorvane::plugins
