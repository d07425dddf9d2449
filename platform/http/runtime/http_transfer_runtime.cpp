// The web client's work on cpp-httplib, in a library of its own that is
// loaded when it is first needed (see http_transfer_runtime.h).

#include "platform/http/http_transfer_runtime.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace dorvane::platform::http {

namespace {

constexpr int kMaxRedirects = 10;
// A reply is taken in chunks this size or smaller; the body is reserved to
// the cap once it has grown past one, rather than doubled past the cap.
constexpr qint64 kReadStep = 64 * 1024;

std::string toStd(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The call's own time limits end it (by cancelling, which also breaks off
// a connection still being made); the connection's limits are a backstop.
void setTimeouts(httplib::Client& client, const HttpRequest& request) {
    const std::chrono::milliseconds backstop =
        request.timeout + request.bodyTimeout.value_or(std::chrono::milliseconds(0)) +
        std::chrono::seconds(5);
    const auto sec = static_cast<time_t>(backstop.count() / 1000);
    const auto usec = static_cast<time_t>((backstop.count() % 1000) * 1000);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
}

// What kind of failure the caller is told of: whether the service was
// reached at all decides what the user may try next.
HttpFailure kindOf(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
        case httplib::Error::BindIPAddress:
        case httplib::Error::ConnectionTimeout:
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification:
            return HttpFailure::Unreachable;
        case httplib::Error::Compression:
            return HttpFailure::Unreadable;
        default:
            return HttpFailure::Broken;
    }
}

QString describe(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection:
        case httplib::Error::BindIPAddress:
            return QStringLiteral("no connection could be made");
        case httplib::Error::ConnectionTimeout:
            return QStringLiteral("no connection within the time limit");
        case httplib::Error::Read:
            return QStringLiteral("the reply broke off");
        case httplib::Error::Write:
            return QStringLiteral("the request could not be sent");
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
            return QStringLiteral("no secure connection could be made");
        case httplib::Error::SSLServerVerification:
            return QStringLiteral("its certificate was not accepted");
        case httplib::Error::Compression:
            return QStringLiteral("the reply could not be decoded");
        default:
            return QStringLiteral("the exchange failed");
    }
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool carriesToken(const HttpRequest& request) {
    return std::any_of(request.headers.begin(), request.headers.end(), [](const auto& header) {
        return header.first.compare("Authorization", Qt::CaseInsensitive) == 0;
    });
}

bool isHttp(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// One call: the request, the redirects it follows, and the reply read in
// small steps and counted as it is decoded.
class Transfer final : public HttpTransferBackend {
public:
    Transfer(const HttpRequest& request, qint64 maxBytes, std::function<void()> headersArrived)
        : m_request(request), m_maxBytes(maxBytes), m_observer(std::move(headersArrived)) {}

    TransferOutcome run() override;
    void cancel() override;
    bool headersArrived() const override { return m_headersArrived; }

private:
    struct Exchange {
        TransferOutcome outcome;
        QByteArray location;
    };
    Exchange exchange(const QUrl& url, const QByteArray& method, const QByteArray& body,
                      int redirects);
    enum class Step { Answer, Follow, TooManyRedirects };
    Step step(const QUrl& url, int status, const QByteArray& location, int redirects,
              QUrl* next) const;

    // The socket of the exchange, once the library has made it: a copy of
    // its descriptor, which cancel() shuts down, and which never names
    // another file once the library has closed its own.
    void holdSocket(int socket);
    void releaseSocket();

    const HttpRequest m_request;
    const qint64 m_maxBytes;
    const std::function<void()> m_observer;  // told when m_headersArrived is set
    std::mutex m_mutex;
    int m_socket = -1;  // our copy, while an exchange runs
    bool m_cancelled = false;
    std::atomic<bool> m_headersArrived{false};
};

// Shutting the socket down ends the exchange wherever it is, also a connect
// still waiting for an answer. The library's own stop() is no use here: it
// waits for a connect under way to end (an address that never answers held
// the caller, the UI thread, for the whole connection time limit), and it
// cannot reach the connect itself.
void Transfer::cancel() {
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void Transfer::holdSocket(int socket) {
    std::lock_guard lock(m_mutex);
    // The library makes a socket per address it tries; the one before has
    // failed and been closed by now.
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    // Cancelled before the connect began: the exchange on a socket shut down
    // first fails at once.
    if (m_cancelled && m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void Transfer::releaseSocket() {
    std::lock_guard lock(m_mutex);
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
}

// What a reply from `url` means for the call. Only a redirect the call
// follows is not its answer: one to a plain address from an encrypted one,
// past the last redirect followed, or for a call that carries a token ends
// the call here.
Transfer::Step Transfer::step(const QUrl& url, int status, const QByteArray& location,
                              int redirects, QUrl* next) const {
    if (!isRedirect(status) || location.isEmpty() || carriesToken(m_request))
        return Step::Answer;
    const QUrl target = url.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
    // Never from an encrypted address to a plain one: the redirect is
    // then the answer.
    if (!isHttp(target) ||
        (url.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https"))) {
        return Step::Answer;
    }
    if (redirects == kMaxRedirects)
        return Step::TooManyRedirects;
    if (next)
        *next = target;
    return Step::Follow;
}

TransferOutcome Transfer::run() {
    QUrl url = m_request.url;
    QByteArray method = m_request.method;
    QByteArray body = m_request.body;
    for (int redirects = 0;; ++redirects) {
        Exchange done = exchange(url, method, body, redirects);
        if (done.outcome.kind != TransferOutcome::Kind::Response)
            return std::move(done.outcome);
        QUrl next;
        switch (step(url, done.outcome.status, done.location, redirects, &next)) {
            case Step::Answer:
                return std::move(done.outcome);
            case Step::TooManyRedirects: {
                TransferOutcome failed;
                failed.failure = QStringLiteral("%1 redirected too often.").arg(url.host());
                failed.failureKind = HttpFailure::Unreadable;
                return failed;
            }
            case Step::Follow:
                break;
        }
        const int status = done.outcome.status;
        if (status == 303 || ((status == 301 || status == 302) && method == "POST")) {
            method = "GET";
            body.clear();
        }
        url = next;
    }
}

Transfer::Exchange Transfer::exchange(const QUrl& url, const QByteArray& method,
                                      const QByteArray& body, int redirects) {
    Exchange done;
    TransferOutcome& outcome = done.outcome;
    if (!isHttp(url)) {
        outcome.failure = QStringLiteral("The address is not a web address.");
        outcome.failureKind = HttpFailure::Unreachable;
        return done;
    }
    const QByteArray origin = url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                            QUrl::RemoveQuery | QUrl::RemoveFragment);
    httplib::Client client(toStd(origin));
    if (!client.is_valid()) {
        outcome.failure = QStringLiteral("%1 could not be reached (no connection could be made).")
                              .arg(url.host());
        outcome.failureKind = HttpFailure::Unreachable;
        return done;
    }
    setTimeouts(client, m_request);
    client.set_follow_location(false);  // followed above, with the client's own rules
    client.set_keep_alive(false);
    client.set_decompress(true);
    client.set_url_encode(false);  // the address is sent as QUrl encoded it
    client.set_socket_options([this](int socket) { holdSocket(socket); });

    httplib::Request request;
    request.method = toStd(method);
    const QByteArray target =
        url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    request.path = target.isEmpty() ? std::string("/") : toStd(target);
    for (const auto& [name, value] : m_request.headers) {
        // A redirected call that lost its body loses the body's type too.
        if (body.isEmpty() && name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        request.headers.emplace(toStd(name), toStd(value));
    }
    request.body = toStd(body);

    bool tooLarge = false;
    QByteArray received;
    request.response_handler = [&](const httplib::Response& response) {
        done.location = QByteArray::fromStdString(response.get_header_value("Location"));
        // A redirect the call follows is not yet its answer.
        if (step(url, response.status, done.location, redirects, nullptr) != Step::Follow) {
            m_headersArrived = true;
            if (m_observer)
                m_observer();
        }
        // Announced bigger than allowed: not read at all. (A compressed body
        // is measured while it decodes.)
        const std::string encoding = response.get_header_value("Content-Encoding");
        if (encoding.empty() || encoding == "identity") {
            const std::string length = response.get_header_value("Content-Length");
            if (!length.empty() && std::strtoll(length.c_str(), nullptr, 10) > m_maxBytes) {
                tooLarge = true;
                return false;
            }
        }
        return true;
    };
    request.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
        const auto n = static_cast<qint64>(size);
        if (received.size() + n > m_maxBytes) {
            tooLarge = true;
            return false;  // stops reading and closes the connection
        }
        if (received.size() + n > received.capacity() && received.size() >= kReadStep)
            received.reserve(m_maxBytes);
        received.append(data, static_cast<qsizetype>(size));
        return true;
    };

    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled) {
            outcome.kind = TransferOutcome::Kind::Cancelled;
            return done;
        }
    }
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    const bool ok = client.send(request, response, error);
    releaseSocket();
    bool cancelled = false;
    {
        std::lock_guard lock(m_mutex);
        cancelled = m_cancelled;
    }

    if (tooLarge) {
        outcome.kind = TransferOutcome::Kind::TooLarge;
    } else if (cancelled) {
        outcome.kind = TransferOutcome::Kind::Cancelled;
    } else if (!ok) {
        outcome.failure =
            QStringLiteral("%1 could not be reached (%2).").arg(url.host(), describe(error));
        outcome.failureKind = kindOf(error);
    } else {
        outcome.kind = TransferOutcome::Kind::Response;
        outcome.status = response.status;
        outcome.body = std::move(received);
    }
    return done;
}

HttpTransferBackend* create(const HttpRequest& request, qint64 maxBytes,
                            const std::function<void()>& headersArrived) {
    return new Transfer(request, maxBytes, headersArrived);
}

const HttpTransferRuntime kRuntime{create};

}  // namespace

}  // namespace dorvane::platform::http

extern "C" Q_DECL_EXPORT const dorvane::platform::http::HttpTransferRuntime*
dorvane_http_transfer_runtime() {
    return &dorvane::platform::http::kRuntime;
}
