// The loopback listener's work on cpp-httplib, in a library of its own that
// is loaded when it is first needed (see loopback_http_runtime.h).

#include "plugins/loopback_http/loopback_http_runtime.h"

#include <httplib.h>

#include <QDebug>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace dorvane::plugins {

namespace {

using Clock = std::chrono::steady_clock;

// The request head is read against one deadline and one byte budget for the
// whole head; after it, each wait has the options' I/O time.
class ConnectionStream final : public httplib::Stream {
public:
    // The deadline is fixed here, when a worker takes the connection up, and later reads don't
    // move it. The options are held by reference, so they must outlive the stream; they are the
    // Listener's own m_options.
    ConnectionStream(int fd, const LoopbackServerOptions& options)
        : m_fd(fd), m_options(options), m_headDeadline(Clock::now() + options.headTime) {}

    // Called once the head is parsed: from here on reads are free of the head's byte budget and
    // deadline, and bytes already buffered count as body.
    void headDone() { m_headDone = true; }

    // Buffered bytes come first because poll() sees the socket alone: a body that arrived together
    // with the head would otherwise look as if it were still missing.
    bool is_readable() const override { return m_at < m_end || waitFor(POLLIN); }
    bool is_writable() const override { return waitFor(POLLOUT); }

    // Returns the bytes copied, 0 when the peer has closed, and -1 for an error, a timeout or a
    // spent head budget.
    ssize_t read(char* out, size_t size) override {
        if (!m_headDone) {
            const qint64 left = m_options.maxHeadBytes - m_headBytes;
            if (left <= 0)
                return -1;
            // With a budget of 16384 and 16380 bytes handed out, a read of 100 gets 4 and the next
            // one fails.
            size = std::min(size, static_cast<size_t>(left));
        }
        // Refilled when used up, so many small reads share one recv(). That call may fetch body
        // bytes behind the head; they stay in the buffer for later reads.
        if (m_at == m_end) {
            if (!waitFor(POLLIN))
                return -1;
            const ssize_t n = ::recv(m_fd, m_buffer, sizeof m_buffer, 0);
            if (n <= 0)
                return n;
            m_at = 0;
            m_end = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, m_end - m_at);
        std::memcpy(out, m_buffer + m_at, n);
        m_at += n;
        // Counts what the parser was given, not what was received, so body bytes fetched along
        // with the head don't use up its budget.
        if (!m_headDone)
            m_headBytes += static_cast<qint64>(n);
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* data, size_t size) override {
        if (!waitFor(POLLOUT))
            return -1;
        // May take fewer bytes than asked, so the caller has to go on from the returned count.
        // MSG_NOSIGNAL turns a closed peer into an error here; without it SIGPIPE could end the
        // process.
        return ::send(m_fd, data, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            describe(address, ip, port);
    }
    // httplib stores this port in the request as local_port, which answer() passes to the handler.
    // When getsockname() fails, both outputs stay as they were.
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            describe(address, ip, port);
    }
    socket_t socket() const override { return m_fd; }

private:
    static void describe(const sockaddr_in& address, std::string& ip, int& port) {
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(address.sin_port);
    }

    // Before headDone() a wait for input gets what is left of the head's time: with 2000 ms
    // allowed and 1500 ms gone, poll() waits 500 ms. Output, and input after the head, get the
    // full ioTime for each wait.
    bool waitFor(short events) const {
        int timeout = static_cast<int>(m_options.ioTime.count());
        if (!m_headDone && (events & POLLIN)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_headDeadline -
                                                                                    Clock::now());
            if (left.count() <= 0)
                return false;
            timeout = static_cast<int>(left.count());
        }
        pollfd watched{m_fd, events, 0};
        int ready;
        do {
            ready = ::poll(&watched, 1, timeout);
        } while (ready < 0 && errno == EINTR);
        // A hang-up or socket error also counts as ready; the recv() or send() that follows then
        // reports it.
        return ready > 0;
    }

    // Borrowed: process_and_close_socket() closes it after the stream is gone.
    const int m_fd;
    const LoopbackServerOptions& m_options;
    const Clock::time_point m_headDeadline;
    bool m_headDone = false;
    qint64 m_headBytes = 0;
    char m_buffer[4096];
    // Unread bytes are m_buffer[m_at, m_end); equal values mean that the buffer is empty.
    size_t m_at = 0;
    size_t m_end = 0;
};

// httplib's connection tasks, run on a pool that grows to the connection
// limit: no connection waits behind an idle one while there is room.
class PoolQueue final : public httplib::TaskQueue {
public:
    explicit PoolQueue(QThreadPool& pool) : m_pool(pool) {}
    // When all threads of the pool are busy, the task waits in the pool's own queue.
    void enqueue(std::function<void()> task) override { m_pool.start(std::move(task)); }
    // Waits for running and queued connections alike, so the loop that calls this doesn't end
    // while one is still being served.
    void shutdown() override { m_pool.waitForDone(); }

private:
    // Belongs to the Listener and outlives this queue, which httplib deletes.
    QThreadPool& m_pool;
};

// httplib reads a route as a regular expression, while postPaths are compared exactly. Escaped,
// "/a.b" becomes "/a\.b" and doesn't match "/axb", so both checks agree on the path.
std::string escapeForRegex(const QByteArray& text) {
    std::string out;
    for (const char c : text) {
        if (std::strchr("\\^$.|?*+()[]{}", c))
            out += '\\';
        out += c;
    }
    return out;
}

QByteArray bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// Joins httplib's accepting loop and parser to the program's handler. bind() comes first, then
// serve(), which blocks; close() may come from another thread and makes serve() return. m_mutex
// guards the state that close() shares with the workers.
class Listener final : public httplib::Server, public LoopbackHttpBackend {
public:
    Listener(LoopbackHttpServer::Handler handler, LoopbackServerOptions options)
        : m_handler(std::move(handler)), m_options(std::move(options)) {
        m_workers.setMaxThreadCount(m_options.maxConnections);
        m_workers.setObjectName(QStringLiteral("loopback-http"));
        // httplib takes the queue and deletes it when its loop ends.
        new_task_queue = [this] { return new PoolQueue(m_workers); };
        set_keep_alive_max_count(1);
        // httplib refuses a larger body itself, before the route's handler is called.
        set_payload_max_length(static_cast<size_t>(m_options.maxBodyBytes));
        const bool share = m_options.sharePort;
        // Takes the place of httplib's default options and runs on the listening socket before it
        // is bound, which is when the two reuse options have to be set.
        set_socket_options([share](socket_t fd) {
            const int one = 1;
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
            if (share)
                ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
            // A reply goes out as its head and its body: neither waits for
            // the other's acknowledgement. (Taken on by the accepted sockets.)
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            // Not handed on to the programs this one starts (browser, mail).
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        });
        // Runs before httplib reads a body. Answering here and returning Handled skips the routes,
        // so a POST to an unlisted path reaches the handler with an empty body.
        set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& reply) {
            if (request.method == "POST" && m_options.postPaths.contains(bytes(request.path)))
                return HandlerResponse::Unhandled;  // its route reads the body first
            answer(request, reply);
            return HandlerResponse::Handled;
        });
        for (const QByteArray& path : std::as_const(m_options.postPaths)) {
            Post(escapeForRegex(path),
                 [this](const httplib::Request& request, httplib::Response& reply) {
                     answer(request, reply);
                 });
        }
        // answer() catches what the handler throws; this covers exceptions raised elsewhere while
        // httplib routes the request.
        set_exception_handler([](const httplib::Request&, httplib::Response& reply,
                                 std::exception_ptr) { fail(reply); });
    }

    // Returns the port really bound, or 0 on failure. Port 0 lets the system choose, so the result
    // then differs from the argument.
    quint16 bind(quint16 port) override {
        int bound = port;
        if (port == 0) {
            bound = bind_to_any_port("127.0.0.1");
        } else if (!bind_to_port("127.0.0.1", port)) {
            bound = -1;
        }
        if (bound <= 0)
            return 0;
        // Lets a burst of connections wait in the kernel for their thread
        // rather than have their first handshake dropped (and retried a
        // second later).
        ::listen(svr_sock_, SOMAXCONN);
        return static_cast<quint16>(bound);
    }

    // Blocks until the listening socket is closed, then through PoolQueue::shutdown() until the
    // workers are done.
    void serve() override { listen_after_bind(); }

    // Unlike httplib's stop(), also before the accepting loop has begun.
    void close() override {
        // The exchange lets one caller alone get the descriptor, so a repeated close() doesn't
        // close a number that has since been reused. The shutdown() wakes an accept() blocked on
        // another thread.
        const socket_t listener = svr_sock_.exchange(INVALID_SOCKET);
        if (listener != INVALID_SOCKET) {
            ::shutdown(listener, SHUT_RDWR);
            ::close(listener);
        }
        // Under this lock a connection is either in m_open and is cut off below, or sees
        // m_stopping and is not served. The sockets are shut down but not closed, because their
        // workers still use the descriptors.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const int fd : m_open)
            ::shutdown(fd, SHUT_RDWR);
    }

private:
    // Runs on a pool thread and owns fd: it serves one request, then closes the socket, also when
    // stopping has begun and nothing is served.
    bool process_and_close_socket(socket_t fd) override {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        bool served = false;
        bool taken = false;
        {
            std::lock_guard lock(m_mutex);
            taken = !m_stopping;
            if (taken)
                m_open.insert(fd);
        }
        if (taken) {
            ConnectionStream stream(fd, m_options);
            bool closed = false;
            // The true makes httplib close after this reply. The callback runs between the parsed
            // head and the routing, which is the point where the stream's limits change.
            served = process_request(stream, true, closed,
                                     [&stream](httplib::Request&) { stream.headDone(); });
            // Taken out before the socket is closed: afterwards the system may give the same
            // number to a new connection, and close() would cut off the wrong one.
            std::lock_guard lock(m_mutex);
            m_open.erase(fd);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        return served;
    }

    // Headers set before the failure are dropped first, since set_content() adds the content type
    // anew. The exception's text goes to the log and not to the client.
    static void fail(httplib::Response& reply) {
        reply.status = 500;
        reply.headers.clear();
        reply.set_content("The request could not be served.\n", "text/plain; charset=utf-8");
    }

    void answer(const httplib::Request& request, httplib::Response& reply) {
        LoopbackRequest in;
        in.method = bytes(request.method);
        in.target = bytes(request.target);
        for (const auto& [name, value] : request.headers) {
            // httplib adds the connection's addresses as headers of its own.
            if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
                name == "LOCAL_PORT") {
                continue;
            }
            in.headers.append({bytes(name), bytes(value)});
        }
        in.body = bytes(request.body);
        // Needed by isForThisListener(), which compares the Host header with this port.
        in.port = static_cast<quint16>(request.local_port);
        try {
            const LoopbackResponse out = m_handler(in);
            reply.status = out.status;
            for (const auto& [name, value] : out.headers)
                reply.set_header(name.toStdString(), value.toStdString());
            reply.set_content(out.body.toStdString(), out.contentType.toStdString());
        } catch (const std::exception& e) {
            qWarning() << "A loopback request failed:" << e.what();
            fail(reply);
        } catch (...) {
            qWarning() << "A loopback request failed.";
            fail(reply);
        }
    }

    const LoopbackHttpServer::Handler m_handler;
    // Not changed after construction, so the workers read it without the lock.
    const LoopbackServerOptions m_options;
    QThreadPool m_workers;
    std::mutex m_mutex;
    std::set<int> m_open;
    // Not reset once set, so a closed Listener can't serve again.
    bool m_stopping = false;
};

// The caller owns the returned object.
LoopbackHttpBackend* createListener(LoopbackHttpServer::Handler handler,
                                    LoopbackServerOptions options) {
    return new Listener(std::move(handler), std::move(options));
}

LoopbackGetOutcome get(quint16 port, const QByteArray& path, std::chrono::milliseconds limit,
                       qint64 maxBytes) {
    httplib::Client client("127.0.0.1", port);
    // Splits the limit for httplib: 2500 ms become 2 s and 500000 µs.
    const auto sec = static_cast<time_t>(limit.count() / 1000);
    const auto usec = static_cast<time_t>((limit.count() % 1000) * 1000);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    client.set_keep_alive(false);
    // A redirect is returned as the answer, with its own status.
    client.set_follow_location(false);
    LoopbackGetOutcome outcome;
    QByteArray body;
    // Returning false makes httplib give up the transfer, which ends as Failed below. With
    // maxBytes 1000, two pieces of 600 make 1200 and stop it; the partial body is dropped.
    const httplib::Result result = client.Get(path.toStdString(), httplib::Headers{},
                                              [&body, maxBytes](const char* data, size_t size) {
                                                  body.append(data, static_cast<qsizetype>(size));
                                                  return body.size() <= maxBytes;
                                              });
    if (!result) {
        // A refused or timed-out connection means that nobody was reached; other errors, such as a
        // read timeout or a cancelled body, came later.
        const bool unreached = result.error() == httplib::Error::Connection ||
                               result.error() == httplib::Error::ConnectionTimeout;
        outcome.kind =
            unreached ? LoopbackGetOutcome::Kind::NoConnection : LoopbackGetOutcome::Kind::Failed;
        return outcome;
    }
    // An error status such as 404 is an answer too; callers have to look at the status.
    outcome.kind = LoopbackGetOutcome::Kind::Answered;
    outcome.status = result->status;
    outcome.body = std::move(body);
    return outcome;
}

// The order must match the fields of LoopbackHttpRuntime. The table is static, so the pointer
// handed out below stays good while the library is loaded.
const LoopbackHttpRuntime kRuntime{createListener, get};

}  // namespace

}  // namespace dorvane::plugins

// C linkage keeps the name unmangled, so that it can be looked up by name once the library is
// loaded.
extern "C" Q_DECL_EXPORT const dorvane::plugins::LoopbackHttpRuntime*
dorvane_loopback_http_runtime() {
    return &dorvane::plugins::kRuntime;
}
