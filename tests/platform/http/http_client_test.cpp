#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <QCborMap>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/http/http_exception.h"
#include "platform/http/multipart_form.h"
#include "tests/support/manual_time_limits.h"
#include "tests/support/test_support.h"
#include "tests/support/web_service_stand_in.h"

using namespace dorvane;
using platform::http::HttpClient;
using platform::http::HttpException;
using platform::http::HttpFailure;
using platform::http::HttpRequest;
using platform::http::HttpResponse;
using platform::http::HttpTimeoutException;
using platform::http::MultipartForm;
using test::StandInReply;
using namespace std::chrono_literals;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// The process's resident memory, sampled on a thread of its own while the
// object lives: the highest figure seen above the one at its start.
class ResidentPeak {
public:
    ResidentPeak() : m_start(resident()), m_peak(m_start) {
        m_sampler = std::thread([this] {
            while (!m_stop) {
                const qint64 now = resident();
                if (now > m_peak)
                    m_peak = now;
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    ~ResidentPeak() { stop(); }

    qint64 growth() {
        stop();
        return m_peak - m_start;
    }

private:
    static qint64 resident() {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
    }
    void stop() {
        m_stop = true;
        if (m_sampler.joinable())
            m_sampler.join();
    }

    qint64 m_start;
    std::atomic<qint64> m_peak;
    std::atomic<bool> m_stop{false};
    std::thread m_sampler;
};

// `size` zero bytes compressed with gzip: a small body that decodes to a huge one.
QByteArray gzipOfZeros(qint64 size) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const QByteArray zeros(kMiB, '\0');
    QByteArray out;
    char buffer[64 * 1024];
    for (qint64 left = size; left >= 0; left -= kMiB) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        z.avail_in = static_cast<uInt>(std::min(left, kMiB));
        const int flush = left <= kMiB ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&z);
    return out;
}

// A port on 127.0.0.1 that neither takes nor refuses a connection: its
// listener's queue is full and nobody takes from it, so the kernel drops
// every new attempt, as an address that never answers does.
class UnansweredPort {
public:
    UnansweredPort() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(m_listener, 0) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        // Connections until one gets no answer: the queue is full from then on.
        for (int i = 0; i < 8 && !m_full; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            m_fillers.push_back(filler);
            pollfd answered{filler, POLLOUT, 0};
            m_full = ::poll(&answered, 1, 200) == 0;
        }
        m_ownWaiting = waitingConnects();
    }
    ~UnansweredPort() {
        for (int filler : m_fillers)
            ::close(filler);
        ::close(m_listener);
    }
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    bool isFull() const { return m_full; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/v1/send").arg(m_port); }

    // Connects to the port that wait for an answer, besides the port's own.
    int callersWaiting() const { return waitingConnects() - m_ownWaiting; }

private:
    // The sockets of this machine whose connect to the port waits for an
    // answer (state SYN-SENT, 02), from the kernel's table.
    int waitingConnects() const {
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray remote =
            QStringLiteral("0100007F:%1").arg(m_port, 4, 16, QLatin1Char('0')).toUpper().toLatin1();
        int waiting = 0;
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields[2] == remote && fields[3] == "02")
                ++waiting;
        }
        return waiting;
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_fillers;
    bool m_full = false;
    int m_ownWaiting = 0;
};

// Waits for a call without holding the test's event loop: `ended` is set
// when it ends, `status` when it ends with a reply.
QCoro::Task<void> noteStatus(QCoro::Task<HttpResponse> call, std::optional<int>* status,
                             bool* ended) {
    try {
        *status = (co_await std::move(call)).status;
    } catch (...) {
    }
    *ended = true;
}

class HttpClientTest : public ::testing::Test {
protected:
    QUrl url(const QString& route) const { return QUrl(server.baseUrl() + "/api/v1/" + route); }

    HttpRequest post(const QString& route) const {
        HttpRequest request;
        request.method = "POST";
        request.url = url(route);
        return request;
    }

    test::WebServiceStandIn server;
};

}  // namespace

TEST_F(HttpClientTest, JsonPostArrivesWithItsHeadersAndEveryStatusIsAReply) {
    HttpClient client;
    for (int status : {200, 201, 202, 400, 401, 404, 500, 503}) {
        SCOPED_TRACE(status);
        server.respond("echo", StandInReply::json(status, R"({"message":"m"})"));
        HttpRequest request = post("echo");
        QCborMap body;
        body.insert(QStringLiteral("id"), QStringLiteral("r-1"));
        body.insert(QStringLiteral("code"), QStringLiteral("ABCD1234"));
        request.setJsonBody(body);
        request.setHeader("X-Trace", "t");

        const HttpResponse response = test::await(client.send(request));
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.body, QByteArray(R"({"message":"m"})"));
    }
    const auto received = server.requests("echo");
    ASSERT_EQ(received.size(), 8);
    EXPECT_EQ(received.last().method, "POST");
    EXPECT_EQ(received.last().header("Content-Type"), "application/json");
    EXPECT_EQ(received.last().header("X-Trace"), "t");
    EXPECT_EQ(received.last().body, QByteArray(R"({"id":"r-1","code":"ABCD1234"})"));
    EXPECT_FALSE(received.last().hasHeader("Authorization"));
}

TEST_F(HttpClientTest, MultipartPartsArriveInOrderAndANameCannotBreakThePartHeader) {
    server.respond("upload", StandInReply::json(201, "{}"));
    MultipartForm form;
    form.addField(QStringLiteral("quoteId"), QStringLiteral("q1"));
    form.addField(QStringLiteral("companyName"), QString::fromUtf8("Öz Usta \"Tesisat\"\r\nLtd"));
    const QByteArray pdf("%PDF-1.4\r\n--not-a-boundary\r\n\0binary", 34);
    form.addFile(QStringLiteral("pdf"),
                 QString::fromUtf8("QT-1\"\r\nContent-Type: text/html\r\n\r\nX.pdf"),
                 "application/pdf", pdf);
    HttpRequest request = post("upload");
    request.setMultipartBody(form);

    EXPECT_EQ(test::await(HttpClient().send(request)).status, 201);

    const auto received = server.requests("upload");
    ASSERT_EQ(received.size(), 1);
    EXPECT_TRUE(received[0].header("Content-Type").startsWith("multipart/form-data; boundary="));
    const auto& parts = received[0].parts;
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].name, "quoteId");
    EXPECT_EQ(parts[0].content, "q1");
    EXPECT_FALSE(parts[0].fileName.has_value());
    EXPECT_EQ(parts[1].name, "companyName");
    // Values are content, not header: they travel unchanged.
    EXPECT_EQ(parts[1].content, QString::fromUtf8("Öz Usta \"Tesisat\"\r\nLtd").toUtf8());
    EXPECT_EQ(parts[2].name, "pdf");
    EXPECT_EQ(parts[2].fileName.value_or(""),
              "QT-1%22%0D%0AContent-Type: text/html%0D%0A%0D%0AX.pdf");
    EXPECT_EQ(parts[2].contentType, "application/pdf");
    EXPECT_EQ(parts[2].content, pdf);
}

TEST_F(HttpClientTest, TheTimeLimitCoversTheWholeCallAndAbortsIt) {
    // A hand-driven limit: the call waits until the test expires it.
    test::ManualTimeLimits limits;
    server.respond("slow", StandInReply::silent());
    HttpRequest request = post("slow");
    request.timeout = 25s;
    HttpClient client(limits.options());
    auto task = client.send(request);
    ASSERT_TRUE(server.waitForRequests("slow"));
    EXPECT_EQ(limits.started(), QList<std::chrono::milliseconds>{25s});
    ASSERT_TRUE(limits.expireLatest());
    try {
        test::await(std::move(task));
        FAIL() << "the call should have timed out";
    } catch (const HttpTimeoutException& e) {
        EXPECT_EQ(e.limit(), 25s);
        EXPECT_EQ(e.failure(), HttpFailure::TimedOut);
    }

    // The default limit is a real timer; a short one shows it aborts.
    server.respond("slow", StandInReply::silent());
    request.timeout = 150ms;
    EXPECT_THROW(test::await(HttpClient().send(request)), HttpTimeoutException);

    // A reply within the limit releases it.
    server.respond("quick", StandInReply::json(200, "{}"));
    HttpRequest quick = post("quick");
    EXPECT_EQ(test::await(client.send(quick)).status, 200);
    EXPECT_EQ(limits.running(), 0);
}

// A call that counts once its status is in (a delivery) keeps its limit
// only until the status and headers; its body then has a limit of its own.
// Every other call's limit still covers the whole reply.
TEST_F(HttpClientTest, ALimitUpToTheStatusLeavesTheBodyALimitOfItsOwn) {
    enum class Body { Comes, Stalls, NeverStarted };
    struct Case {
        const char* what;
        std::optional<std::chrono::milliseconds> bodyTimeout;
        Body body;
        // The limits the call asked for, and the one it failed by (none: it
        // answered with the reply).
        QList<std::chrono::milliseconds> limits;
        std::optional<std::chrono::milliseconds> failedBy;
    };
    const Case cases[] = {
        {"up to the status, the body comes later", 60s, Body::Comes, {25s, 60s}, std::nullopt},
        {"up to the status, the body stalls", 60s, Body::Stalls, {25s, 60s}, 85s},
        {"up to the status, no status in time", 60s, Body::NeverStarted, {25s}, 25s},
        {"the whole call, the body comes later", std::nullopt, Body::Comes, {25s}, 25s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WebServiceStandIn service;
        StandInReply reply = c.body == Body::NeverStarted
                                 ? StandInReply::silent()
                                 : StandInReply::json(201, R"({"publicUrl":"https://x.test/q/1"})");
        reply.bodyHeld = c.body != Body::NeverStarted;
        service.respond("send", reply);
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(service.baseUrl() + "/api/v1/send");
        request.timeout = 25s;
        request.bodyTimeout = c.bodyTimeout;
        test::ManualTimeLimits limits;
        auto task = HttpClient(limits.options()).send(request);
        ASSERT_TRUE(service.waitForRequests("send"));
        if (c.body != Body::NeverStarted) {
            ASSERT_TRUE(test::waitUntil([&] { return service.heldBodies() == 1; }));
            ASSERT_TRUE(test::waitUntil([&] { return limits.headersArrived() == 1; }));
        }
        ASSERT_TRUE(limits.expireLatest());  // the call's limit passes
        if (c.body == Body::Comes)
            service.releaseHeldBodies();
        else if (c.body == Body::Stalls)
            ASSERT_TRUE(limits.expireLatest());  // and the body's
        try {
            const HttpResponse response = test::await(std::move(task));
            EXPECT_FALSE(c.failedBy) << "answered with " << response.status;
            EXPECT_EQ(response.status, 201);
            EXPECT_EQ(response.body, QByteArray(R"({"publicUrl":"https://x.test/q/1"})"));
        } catch (const HttpTimeoutException& e) {
            EXPECT_EQ(e.limit(), c.failedBy.value_or(0s)) << e.message().toStdString();
            EXPECT_EQ(e.message().contains(QStringLiteral("in full")), c.body == Body::Stalls);
            // A status that came means the service acted: not told as a time-out.
            EXPECT_EQ(e.failure(),
                      c.body == Body::Stalls ? HttpFailure::Broken : HttpFailure::TimedOut);
        }
        EXPECT_EQ(limits.started(), c.limits);
        EXPECT_EQ(limits.running(), 0);
    }
}

TEST_F(HttpClientTest, AReplyLargerThanTheLimitFailsTheCall) {
    platform::http::HttpOptions options;
    options.maxReplyBytes = 1000;
    HttpClient client(options);
    // Announced by its length, or only found out while reading chunks.
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked);
        StandInReply fits = StandInReply::json(200, QByteArray(1000, 'x'));
        StandInReply big = StandInReply::json(200, QByteArray(5000, 'x'));
        fits.chunked = big.chunked = chunked;
        // The stand-in compresses JSON, which hides the length from the client.
        fits.contentType = big.contentType =
            chunked ? "application/json" : "application/octet-stream";
        server.respond("fits", fits);
        server.respond("big", big);
        EXPECT_EQ(test::await(client.send(post("fits"))).body.size(), 1000);
        try {
            test::await(client.send(post("big")));
            ADD_FAILURE() << "a reply over the limit must fail";
        } catch (const HttpTimeoutException&) {
            ADD_FAILURE() << "not a time-out";
        } catch (const HttpException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("larger")));
            EXPECT_EQ(e.failure(), HttpFailure::TooLarge);
        }
    }
    // The default limit is a few MiB.
    EXPECT_EQ(HttpClient().options().maxReplyBytes, 4 * 1024 * 1024);
}

TEST_F(HttpClientTest, AnEndlessOrCompressedReplyFailsAtTheCapWithinBoundedMemory) {
    HttpClient client;  // the default cap of 4 MiB
    server.respond("small", StandInReply::json(200, "{}"));
    test::await(client.send(post("small")));  // the network stack is set up before measuring

    StandInReply endless;
    endless.contentType = "application/octet-stream";
    endless.streamedBytes = 1024 * kMiB;
    // Announced with the length of the compressed bytes only, far under the cap.
    StandInReply bomb = StandInReply::json(200, gzipOfZeros(256 * kMiB));
    bomb.contentType = "application/octet-stream";  // sent as it is, not compressed again
    bomb.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
    StandInReply chunkedBomb = bomb;
    chunkedBomb.chunked = true;
    // Whole replies under the cap still arrive, decoded.
    StandInReply fits = StandInReply::json(200, gzipOfZeros(4 * kMiB - 1));
    fits.contentType = "application/octet-stream";
    fits.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "gzip"));
    server.respond("endless", endless);
    server.respond("bomb", bomb);
    server.respond("chunked-bomb", chunkedBomb);
    server.respond("fits", fits);

    EXPECT_EQ(test::await(client.send(post("fits"))).body, QByteArray(4 * kMiB - 1, '\0'));
    for (const char* route : {"endless", "bomb", "chunked-bomb"}) {
        SCOPED_TRACE(route);
        ResidentPeak peak;
        try {
            test::await(client.send(post(QString::fromLatin1(route))));
            ADD_FAILURE() << "a reply over the cap must fail";
        } catch (const HttpTimeoutException&) {
            ADD_FAILURE() << "not a time-out";
        } catch (const HttpException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("The web service's reply is larger than 4 MiB."));
            EXPECT_EQ(e.failure(), HttpFailure::TooLarge);
        }
        EXPECT_LT(peak.growth(), 4 * kMiB + 6 * kMiB);
    }
    // The endless reply was cut off soon after the cap, not read to its end.
    EXPECT_LT(server.bytesStreamed(), 64 * kMiB);
}

TEST_F(HttpClientTest, ACallWithABearerTokenNeverFollowsARedirect) {
    StandInReply moved = StandInReply::json(302, "{}");
    moved.headers.append({"Location", (server.baseUrl() + "/api/v1/elsewhere").toUtf8()});
    server.respond("moved", moved);
    server.respond("elsewhere", StandInReply::json(200, R"({"followed":true})"));
    HttpClient client;

    HttpRequest withToken = post("moved");
    withToken.method = "GET";
    withToken.setBearerToken(QStringLiteral("secret-token"));
    const HttpResponse response = test::await(client.send(withToken));
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(server.count("elsewhere"), 0);

    // Without a token the same GET is followed as usual.
    HttpRequest plain = withToken;
    plain.headers.clear();
    EXPECT_EQ(test::await(client.send(plain)).status, 200);
    EXPECT_EQ(server.count("elsewhere"), 1);
    EXPECT_FALSE(server.requests("elsewhere")[0].hasHeader("Authorization"));
}

// The status and headers that count for a call (and start a body limit) are
// those of the reply it ends with: a redirect it follows is not that reply,
// one it stops at is, the last of too many included.
TEST_F(HttpClientTest, OnlyTheReplyACallEndsWithCountsAsItsHeaders) {
    StandInReply hop = StandInReply::json(302, "{}");
    hop.headers.append({"Location", url("landing").toEncoded()});
    server.respond("hop", hop);
    server.respond("landing", StandInReply::json(200, "{}"));
    StandInReply loop = StandInReply::json(302, "{}");
    loop.headers.append({"Location", url("loop").toEncoded()});
    server.respond("loop", loop);
    const struct {
        const char* what;
        const char* route;
        bool token;
        int status;  // 0: the call fails
    } cases[] = {
        {"a redirect followed to its answer", "hop", false, 200},
        {"a redirect a token stops at", "hop", true, 302},
        {"redirects without end", "loop", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ManualTimeLimits limits;
        HttpRequest request = post(QString::fromLatin1(c.route));
        request.method = "GET";
        if (c.token)
            request.setBearerToken(QStringLiteral("secret-token"));
        int status = 0;
        try {
            status = test::await(HttpClient(limits.options()).send(request)).status;
        } catch (const HttpException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("redirected too often")))
                << e.message().toStdString();
            EXPECT_EQ(e.failure(), HttpFailure::Unreadable);
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(limits.headersArrived(), 1);
    }
}

TEST(HttpClientFailureTest, AFailedConnectionRaisesAnErrorThatHoldsNoSecret) {
    QString deadBase;
    {
        test::WebServiceStandIn gone;
        deadBase = gone.baseUrl();
    }
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(deadBase + "/api/v1/account/delete?access=query-secret");
    request.setBearerToken(QStringLiteral("eyJ.secret.token"));
    QCborMap body;
    body.insert(QStringLiteral("confirmation"), QStringLiteral("PHRASE"));
    request.setJsonBody(body);
    try {
        test::await(HttpClient().send(request));
        FAIL() << "nobody listens there";
    } catch (const HttpTimeoutException&) {
        FAIL() << "a refused connection is not a time-out";
    } catch (const HttpException& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("127.0.0.1 could not be reached (no connection could be made)."));
        EXPECT_EQ(e.failure(), HttpFailure::Unreachable);
        EXPECT_FALSE(e.message().contains(QStringLiteral("secret")));
    }
}

TEST_F(HttpClientTest, ACallOutlivesTheClientThatStartedIt) {
    StandInReply later = StandInReply::json(200, R"({"done":true})");
    later.delay = 50ms;
    server.respond("later", later);
    QCoro::Task<HttpResponse> task = [&] {
        HttpClient client;
        return client.send(post("later"));
    }();
    EXPECT_EQ(test::await(std::move(task)).body, QByteArray(R"({"done":true})"));
}

// A connection that is never answered holds neither the UI thread nor its
// worker past its call: when the call's limit passes, the connect is given
// up at once, so calls that go unanswered, however many, never keep the
// next one waiting.
TEST_F(HttpClientTest, ACallToAnAddressThatNeverAnswersLetsItsWorkerGoWhenItEnds) {
    UnansweredPort nowhere;
    ASSERT_TRUE(nowhere.isFull());
    test::ManualTimeLimits limits;
    HttpClient client(limits.options());
    HttpRequest unanswered;
    unanswered.url = QUrl(nowhere.url());
    unanswered.timeout = 60s;
    // More calls than there are workers to run them.
    constexpr int kUnanswered = 40;
    std::vector<QCoro::Task<HttpResponse>> calls;
    for (int i = 0; i < kUnanswered; ++i)
        calls.push_back(client.send(unanswered));
    ASSERT_TRUE(test::waitUntil([&] { return nowhere.callersWaiting() > 0; }));
    // Ending the calls lets the UI thread go on at once.
    QElapsedTimer ending;
    ending.start();
    while (limits.expireLatest()) {
    }
    EXPECT_LT(ending.elapsed(), 5000) << "the calls' limits held the UI thread";
    for (QCoro::Task<HttpResponse>& call : calls)
        EXPECT_THROW(test::await(std::move(call)), HttpTimeoutException);
    EXPECT_TRUE(test::waitUntil([&] { return nowhere.callersWaiting() == 0; }, 5s))
        << nowhere.callersWaiting() << " connects still wait";

    // The next call runs at once.
    server.respond("next", StandInReply::json(200, "{}"));
    std::optional<int> status;
    bool ended = false;
    QCoro::Task<void> next = noteStatus(client.send(post("next")), &status, &ended);
    EXPECT_TRUE(test::waitUntil([&] { return ended; }, 5s)) << "the next call waits";
    EXPECT_EQ(status.value_or(0), 200);
    if (!ended) {
        limits.expireLatest();
        test::waitUntil([&] { return ended; });
    }
}

// A program that quits while a call waits for a connection that is never
// answered ends at once, not when the connection's time limit passes.
TEST(HttpClientFailureTest, QuittingDoesNotWaitForAConnectionThatIsNeverAnswered) {
    UnansweredPort nowhere;
    ASSERT_TRUE(nowhere.isFull());
    QProcess caller;
    caller.start(test::buildFixturesDir() + QStringLiteral("/http_caller"), {nowhere.url()});
    ASSERT_TRUE(caller.waitForStarted());
    ASSERT_TRUE(caller.waitForReadyRead(10000));
    EXPECT_EQ(caller.readLine().trimmed(), QByteArray("CALLING"));
    ASSERT_TRUE(test::waitUntil([&] { return nowhere.callersWaiting() == 1; }));
    QElapsedTimer quitting;
    quitting.start();
    caller.closeWriteChannel();
    const bool ended = caller.waitForFinished(10000);
    EXPECT_TRUE(ended) << "still running " << quitting.elapsed() << " ms after it was told to quit";
    if (!ended) {
        caller.kill();
        caller.waitForFinished();
    }
    EXPECT_EQ(caller.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(caller.exitCode(), 0);
}
