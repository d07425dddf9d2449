#pragma once

#include <QString>
#include <chrono>
#include <stdexcept>

namespace dorvane::platform::http {

// Why a call got no usable reply, for a caller that tells the user in words
// of its own: the message of the exception is English detail for the debug
// output.
enum class HttpFailure {
    // No connection could be made: the host is down or unknown, the address
    // is not a web address, or the secure connection was refused.
    Unreachable,
    // The connection was made and broke off before the reply was whole.
    Broken,
    // The reply was larger than the client accepts.
    TooLarge,
    // The reply could not be read as HTTP: undecodable, or redirected
    // without end.
    Unreadable,
    // The call's time limit passed.
    TimedOut,
};

// A call that got no usable reply: the connection failed or broke, or the
// reply was larger than the client accepts. An HTTP error status is not one
// of these; it arrives as a reply. The message names the cause, never a
// header or body of the request.
class HttpException : public std::runtime_error {
public:
    HttpException(HttpFailure failure, const QString& message)
        : std::runtime_error(message.toStdString()), m_failure(failure), m_message(message) {}

    HttpFailure failure() const { return m_failure; }
    const QString& message() const { return m_message; }

private:
    HttpFailure m_failure;
    QString m_message;
};

// The call's time limit passed before the whole reply had arrived; the
// request was aborted.
class HttpTimeoutException : public HttpException {
public:
    explicit HttpTimeoutException(std::chrono::milliseconds limit)
        : HttpException(HttpFailure::TimedOut,
                        QStringLiteral("The web service did not answer within %1 s.")
                            .arg(static_cast<double>(limit.count()) / 1000.0)),
          m_limit(limit) {}
    // Said so when the service had answered with its status and only the
    // rest of its reply was missing: the service has done what was asked,
    // so this counts as a broken reply, not as one that never came.
    HttpTimeoutException(std::chrono::milliseconds limit, const QString& message)
        : HttpException(HttpFailure::Broken, message), m_limit(limit) {}

    std::chrono::milliseconds limit() const { return m_limit; }

private:
    std::chrono::milliseconds m_limit;
};

}  // namespace dorvane::platform::http
