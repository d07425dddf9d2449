/*
 * Builds requests to the web service and reads its replies, without sending anything itself. A
 * caller takes a token from idToken, makes a request with jsonPost, sends it through an HTTP
 * client, and passes the reply body to replyObject and then errorMessage if the call failed.
 */
#include "app/core/web/web_service.h"

#include "app/core/data/stored_value.h"
#include "build_settings.h"
#include "engine/binary_messenger.h"
#include "platform/auth/firebase_auth.h"
#include "platform/http/json.h"

namespace dorvane::app {

WebService::WebService(cloud::FirebaseAuth* auth, platform::http::HttpClient client)
    : WebService(auth, std::move(client), defaultBaseUrl()) {}

WebService::WebService(cloud::FirebaseAuth* auth, platform::http::HttpClient client,
                       QString baseUrl)
    : m_auth(auth), m_client(std::move(client)), m_baseUrl(std::move(baseUrl)) {
    // endpoint() adds its own leading slash, so a base ending in "//" would otherwise give
    // "///api/v1/".
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
}

QString WebService::defaultBaseUrl() {
    return QString::fromUtf8(build::kWebBaseUrl);
}

QUrl WebService::endpoint(const QString& path) const {
    return QUrl(m_baseUrl + QStringLiteral("/api/v1/") + path);
}

platform::http::HttpRequest WebService::jsonPost(const QString& path, const QCborMap& body,
                                                 std::chrono::milliseconds timeout) const {
    platform::http::HttpRequest request;
    request.method = "POST";
    request.url = endpoint(path);
    request.timeout = timeout;
    request.setJsonBody(body);
    return request;
}

bool WebService::hasAccount() const {
    return m_auth && m_auth->currentUser().has_value();
}

QCoro::Task<std::optional<QString>> WebService::idToken(bool fresh) const {
    // Copied into the coroutine frame, so the rest of the body reads no member of this object.
    cloud::FirebaseAuth* auth = m_auth;
    if (!auth || !auth->currentUser())
        co_return std::nullopt;
    co_return co_await auth->getIdToken(fresh);
}

QCborMap WebService::replyObject(const QByteArray& body) {
    const auto value = platform::http::parseJson(body);
    return value && value->isMap() ? value->toMap() : QCborMap();
}

QString WebService::errorMessage(const QCborMap& reply, const QString& fallback) {
    // A "message" of the wrong kind leaves here as UnreadableReplyError, which handlers of
    // TypeError still catch.
    return readReply([&] { return stored::text(reply, "message", fallback); });
}

}  // namespace dorvane::app
