#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace dorvane::plugins {

// One request as a loopback listener's handler sees it.
struct LoopbackRequest {
    QByteArray method;
    QByteArray target;                             // path and query as sent, still encoded
    QList<QPair<QByteArray, QByteArray>> headers;  // as sent
    QByteArray body;   // read only for a POST to one of the options' postPaths
    quint16 port = 0;  // the port the request came in on

    // The first header of that name (any case); a null array when absent.
    QByteArray header(const QByteArray& name) const;
    // Whether the Host header names 127.0.0.1 (or one of `otherNames`) with
    // this listener's port: a page of another site that has its own name
    // resolve to 127.0.0.1 sends its own name, and gets no answer.
    bool isForThisListener(const QList<QByteArray>& otherNames = {}) const;
};

struct LoopbackResponse {
    int status = 200;
    QByteArray contentType = "text/plain; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

struct LoopbackServerOptions {
    // From the moment a connection is taken until its request line and
    // headers are in; a connection that has not sent them by then is closed.
    std::chrono::milliseconds headTime{2000};
    // Each later wait, for more of a body or for room to write the reply.
    std::chrono::milliseconds ioTime{5000};
    qint64 maxHeadBytes = 16 * 1024;
    qint64 maxBodyBytes = 16 * 1024;
    // Connections served at once, each on a thread of its own; more wait
    // for a free one.
    int maxConnections = 512;
    // Request paths (exact, decoded) whose POST bodies are read for the
    // handler; every other request reaches it without its body.
    QList<QByteArray> postPaths;
    // Lets other listeners of this user bind the same port (SO_REUSEPORT).
    bool sharePort = false;
};

// How one GET to a loopback listener went: no connection could be made (or
// none within the time limit), the exchange failed after that (including a
// reply longer than allowed), or an answer came.
struct LoopbackGetOutcome {
    enum class Kind { NoConnection, Failed, Answered };
    Kind kind = Kind::Failed;
    int status = 0;
    QByteArray body;
};

// Asks 127.0.0.1:`port` for `path` with one GET; each step of the exchange
// may take up to `limit`, and a reply body longer than `maxBytes` is not
// read on. Blocks the calling thread.
LoopbackGetOutcome loopbackGet(quint16 port, const QByteArray& path,
                               std::chrono::milliseconds limit, qint64 maxBytes);

class LoopbackHttpBackend;

// An HTTP/1.1 listener on 127.0.0.1 for the program's small local services:
// one request per connection, served by `handler` on the connection's own
// thread (any number at once, so it must be thread-safe). An idle or slow
// client holds one thread until its head time runs out and never delays the
// others. What the handler throws is answered with 500.
class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    explicit LoopbackHttpServer(Handler handler, LoopbackServerOptions options = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Listens on 127.0.0.1:`port` (0: any free port); false when the port
    // cannot be had. Once only.
    bool listen(quint16 port);
    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // Stops listening, ends the open connections and joins every thread.
    void stop();

private:
    Handler m_handler;
    LoopbackServerOptions m_options;
    std::unique_ptr<LoopbackHttpBackend> m_backend;
    std::thread m_thread;
    quint16 m_port = 0;
};

}  // namespace dorvane::plugins
