/*
 * Starts real loopback servers on free ports and talks to them over sockets, checking what the
 * handler receives and what the client gets back. Besides whole requests it uses connections that
 * send nothing and one that sends its head very slowly, to test the time limit on heads and the
 * closing of connections on stop. Handlers are lambdas that capture locals of the test by
 * reference, so those locals are declared before the server and outlive it.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "plugins/loopback_http/loopback_http_server.h"
#include "tests/support/loopback_load.h"
#include "tests/support/storage_test_support.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using plugins::LoopbackHttpServer;
using plugins::LoopbackRequest;
using plugins::LoopbackResponse;
using plugins::LoopbackServerOptions;
using namespace std::chrono_literals;

namespace {

LoopbackResponse status(int code, QByteArray body = {}) {
    LoopbackResponse response;
    response.status = code;
    response.body = std::move(body);
    return response;
}

QByteArray get(const QByteArray& target, quint16 port, const QByteArray& host = {}) {
    return "GET " + target + " HTTP/1.1\r\nHost: " +
           (host.isEmpty() ? "127.0.0.1:" + QByteArray::number(port) : host) + "\r\n\r\n";
}

// A client that sends its request head a byte at a time, never finishing it,
// until the listener closes the connection or `limit` has passed.
class Trickle {
public:
    Trickle(quint16 port, std::chrono::milliseconds limit) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Sending runs on its own thread, so the test can make other requests meanwhile.
        m_thread = std::thread([this, limit] {
            const QByteArray head = "GET / HTTP/1.1\r\nX-Slow: ";
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; clock.elapsed() < limit.count(); ++i) {
                // The head is 24 bytes long and lacks the closing blank line. From the 25th byte
                // on, more letters lengthen the X-Slow value, so the request stays unfinished.
                const char byte = i < head.size() ? head[i] : 'a';
                // MSG_NOSIGNAL makes a send to a closed connection return an error; otherwise
                // SIGPIPE would end the whole test process.
                if (::send(m_fd, &byte, 1, MSG_NOSIGNAL) != 1)
                    break;
                std::this_thread::sleep_for(20ms);
            }
            m_cutOffAfter = clock.elapsed();
        });
    }
    ~Trickle() {
        // The thread uses the socket until it ends, so it is joined before the close. After
        // sentFor() it is already joined, hence the check.
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    // How long it kept sending before the listener cut it off.
    qint64 sentFor() {
        // Waits for the sending to end before reading the time. Call it once: joining a thread a
        // second time throws.
        m_thread.join();
        return m_cutOffAfter;
    }

private:
    int m_fd = -1;
    std::thread m_thread;
    std::atomic<qint64> m_cutOffAfter{0};
};

}  // namespace

TEST(LoopbackHttpServer, TheHandlerSeesTheRequestAsSentAndOnlyItsOwnHostPasses) {
    std::mutex mutex;
    QList<LoopbackRequest> seen;
    LoopbackHttpServer server([&](const LoopbackRequest& request) {
        // The handler may run on another thread than the test, so the list is locked both here and
        // where it is read.
        std::lock_guard lock(mutex);
        // Recorded before the host is judged, so refused requests are in the list too.
        seen.append(request);
        return status(request.isForThisListener({"localhost"}) ? 200 : 421);
    });
    ASSERT_TRUE(server.listen(0));
    const quint16 port = server.port();
    const QByteArray p = QByteArray::number(port);
    const struct {
        const char* name;
        QByteArray host;
        int status;
    } cases[] = {
        {"its address", "127.0.0.1:" + p, 200},
        {"a name it accepts", "localhost:" + p, 200},
        {"a rebound page's own name", "evil.example:" + p, 421},
        {"another port", "127.0.0.1:" + QByteArray::number(port + 1), 421},
        {"no port", "127.0.0.1", 421},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::rawHttpStatus(port, get("/a%2Fb?x=%20", port, c.host)), c.status) << c.name;
    EXPECT_EQ(test::rawHttpStatus(port, "DELETE /x HTTP/1.1\r\nHost: 127.0.0.1:" + p + "\r\n\r\n"),
              200);

    std::lock_guard lock(mutex);
    // Five table rows and the DELETE make six, which puts the DELETE at index 5.
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/a%2Fb?x=%20");  // still encoded, as sent
    EXPECT_EQ(seen[0].port, port);
    // The client sent "Host", so finding it as "HOST" shows that the lookup ignores case.
    EXPECT_EQ(seen[0].header("HOST"), "127.0.0.1:" + p);
    EXPECT_TRUE(seen[0].header("REMOTE_ADDR").isNull());  // only what the client sent
    EXPECT_EQ(seen[5].method, "DELETE");
}

TEST(LoopbackHttpServer, AClientThatDoesNotDeliverItsHeadInTimeIsCutOff) {
    LoopbackServerOptions options;
    options.headTime = 300ms;
    LoopbackHttpServer server([](const LoopbackRequest&) { return status(200); }, options);
    ASSERT_TRUE(server.listen(0));

    test::IdleConnections idle(server.port(), 3);
    ASSERT_EQ(idle.established(), 3);
    // The 10 s limit lies well above the 3 s checked below, so a trickle that is never cut off
    // fails the test and does not hang it.
    Trickle trickle(server.port(), 10s);
    // Meanwhile a whole request is answered at once.
    EXPECT_EQ(test::answeredRequests(server.port(), "/", 1, 200, 1s), 1);

    EXPECT_TRUE(test::waitUntil([&] { return idle.closedByPeer() == 3; }, 5s));
    // Cut off for being slow with its head as a whole, not for any one pause.
    EXPECT_LT(trickle.sentFor(), 3000);
}

TEST(LoopbackHttpServer, OversizedHeadsAndFailingHandlersGetPlainErrors) {
    std::atomic<int> calls{0};
    LoopbackHttpServer server([&](const LoopbackRequest& request) -> LoopbackResponse {
        ++calls;
        if (request.target == "/throw")
            throw std::runtime_error("secret detail");
        return status(200);
    });
    ASSERT_TRUE(server.listen(0));
    const quint16 port = server.port();
    const QByteArray host = "Host: 127.0.0.1:" + QByteArray::number(port) + "\r\n";

    EXPECT_EQ(test::rawHttpStatus(
                  port, "GET / HTTP/1.1\r\n" + host + "X: " + QByteArray(20000, 'a') + "\r\n\r\n"),
              400);
    // Here no single line is long: 2000 short lines add up to about 20,900 bytes, much like the
    // one long line above.
    QByteArray manyLines = "GET / HTTP/1.1\r\n" + host;
    for (int i = 0; i < 2000; ++i)
        manyLines += "X-" + QByteArray::number(i) + ": a\r\n";
    EXPECT_EQ(test::rawHttpStatus(port, manyLines + "\r\n"), 400);
    // Both heads were refused before the handler was called.
    EXPECT_EQ(calls.load(), 0);

    // The exception must become a plain 500 whose body and headers do not carry its text.
    const test::HttpResponse failed =
        test::httpGet(QStringLiteral("http://127.0.0.1:%1/throw").arg(port));
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.body.contains("secret"));
    for (const auto& [name, value] : failed.headers.asKeyValueRange())
        EXPECT_FALSE(value.contains("secret")) << name.toStdString();
}

TEST(LoopbackHttpServer, StoppingEndsOpenConnectionsWithoutWaitingForThem) {
    LoopbackServerOptions options;
    // Far longer than the 5 s allowed below, so connections that close in time were closed by
    // stop() and not by the head limit.
    options.headTime = 60s;
    auto server = std::make_unique<LoopbackHttpServer>(
        [](const LoopbackRequest&) { return status(200); }, options);
    ASSERT_TRUE(server->listen(0));
    test::IdleConnections idle(server->port(), 5);
    ASSERT_EQ(idle.established(), 5);
    const quint16 port = server->port();
    ASSERT_EQ(test::answeredRequests(port, "/", 1, 200), 1);

    // Stopping on another thread lets the test report a stop that takes over 5 s. The future is
    // destroyed before the server and waits for stop() to return, so the server is not freed while
    // it is still stopping.
    auto stopped = std::async(std::launch::async, [&] { server->stop(); });
    EXPECT_EQ(stopped.wait_for(5s), std::future_status::ready);
    EXPECT_FALSE(server->isListening());
    EXPECT_EQ(idle.closedByPeer(), 5);
    EXPECT_EQ(test::answeredRequests(port, "/", 1, 200, 500ms), 0);
}
