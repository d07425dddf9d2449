#include "app/core/data/account_deletion_client.h"

#include "app/core/errors/app_errors.h"
#include "build_settings.h"

namespace dorvane::app {

namespace {
using namespace std::chrono_literals;
constexpr auto kDeleteTimeout = 30s;
const QString kNotStartedMessage =
    QStringLiteral("Hesap silme başlatılamadı. Lütfen tekrar giriş yapıp deneyin.");
}  // namespace

AccountDeletionClient::AccountDeletionClient(WebService web) : m_web(std::move(web)) {}

QCoro::Task<bool> AccountDeletionClient::requestDeletion() const {
    const WebService web = m_web;
    const std::optional<QString> token = co_await web.idToken(/*fresh=*/true);
    if (!token)
        co_return false;

    QCborMap body;
    body.insert(QStringLiteral("confirmation"), QString::fromUtf8(build::kAccountDeletePhrase));
    platform::http::HttpRequest request =
        web.jsonPost(QStringLiteral("account/delete"), body, kDeleteTimeout);
    request.setBearerToken(*token);
    const platform::http::HttpResponse response =
        co_await web.oneOffClient().send(std::move(request));
    if (response.status == 202)
        co_return true;

    // The message rule of this call: a "message" of another kind, like a body
    // that is no object, falls back to the fixed text.
    const QCborValue message =
        WebService::replyObject(response.body).value(QStringLiteral("message"));
    throw StateError(message.isString() ? message.toString() : kNotStartedMessage);
}

}  // namespace dorvane::app
