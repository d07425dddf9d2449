#pragma once

#include <QString>
#include <chrono>
#include <stdexcept>

namespace dorvane::platform::http {

// A call that got no usable reply: the connection failed or broke, or the
// reply was larger than the client accepts. An HTTP error status is not one
// of these; it arrives as a reply. The message names the cause, never a
// header or body of the request.
class HttpException : public std::runtime_error {
public:
    explicit HttpException(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The call's time limit passed before the whole reply had arrived; the
// request was aborted.
class HttpTimeoutException : public HttpException {
public:
    explicit HttpTimeoutException(std::chrono::milliseconds limit)
        : HttpException(QStringLiteral("The web service did not answer within %1 s.")
                            .arg(static_cast<double>(limit.count()) / 1000.0)),
          m_limit(limit) {}
    // Said so when the service had answered with its status and only the
    // rest of its reply was missing.
    HttpTimeoutException(std::chrono::milliseconds limit, const QString& message)
        : HttpException(message), m_limit(limit) {}

    std::chrono::milliseconds limit() const { return m_limit; }

private:
    std::chrono::milliseconds m_limit;
};

}  // namespace dorvane::platform::http
