#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QCborMap>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>
#include <utility>

#include "app/core/errors/app_errors.h"
#include "platform/http/http_client.h"

namespace dorvane::cloud {
class FirebaseAuth;
}

namespace dorvane::app {

// The text of every web call that needs an account when nobody is signed in.
inline constexpr const char* kNoSessionMessage = "Oturum bulunamadı.";

// A reply of the web service that does not hold what the call reads from
// it (a value of the wrong kind, a required one missing). Still a TypeError
// to callers that read it as one; a screen tells it apart from a malformed
// stored document, as the user cannot act on its English detail.
class UnreadableReplyError : public TypeError {
public:
    using TypeError::TypeError;
};

// How this program talks to the product's web service, in one place: the
// base address (a build setting), the paths under /api/v1/, the signed-in
// account's ID token as a bearer token, and how replies are read. Services
// keep a copy; copies share the sign-in client and the HTTP client.
class WebService {
public:
    // The service at the build's base address.
    explicit WebService(cloud::FirebaseAuth* auth = nullptr,
                        platform::http::HttpClient client = platform::http::HttpClient());
    // The service at another address (the tests' stand-in).
    WebService(cloud::FirebaseAuth* auth, platform::http::HttpClient client, QString baseUrl);

    static QString defaultBaseUrl();

    // base + "/api/v1/" + path, as in base + "/api/v1/quotes/send".
    QUrl endpoint(const QString& path) const;

    // A POST of the path with a JSON object body and the call's time limit.
    platform::http::HttpRequest jsonPost(const QString& path, const QCborMap& body,
                                         std::chrono::milliseconds timeout) const;

    // The HTTP client of a service that calls repeatedly, and a new one for a
    // call that uses its own connection and closes it afterwards.
    const platform::http::HttpClient& client() const { return m_client; }
    platform::http::HttpClient oneOffClient() const {
        return platform::http::HttpClient(m_client.options());
    }

    cloud::FirebaseAuth* auth() const { return m_auth; }
    bool hasAccount() const;

    // The signed-in account's ID token (a freshly issued one when `fresh`);
    // nothing when nobody is signed in. A failing token request raises the
    // sign-in client's error.
    QCoro::Task<std::optional<QString>> idToken(bool fresh = false) const;

    // A reply body as an object: anything else, and a body that does not
    // decode, reads as an empty object.
    static QCborMap replyObject(const QByteArray& body);

    // The message of a failure reply: its "message" when that is text, else
    // `fallback`; a "message" of another kind fails with TypeError.
    static QString errorMessage(const QCborMap& reply, const QString& fallback);

    // Runs `read` over a reply; a TypeError it raises comes out as
    // UnreadableReplyError with the same message.
    template <typename Read>
    static auto readReply(Read&& read) -> decltype(std::forward<Read>(read)()) {
        try {
            return std::forward<Read>(read)();
        } catch (const UnreadableReplyError&) {
            throw;
        } catch (const TypeError& e) {
            throw UnreadableReplyError(e.message());
        }
    }

private:
    cloud::FirebaseAuth* m_auth;
    platform::http::HttpClient m_client;
    QString m_baseUrl;
};

}  // namespace dorvane::app
