/*
 * Sends a transcript to the web service and turns the reply into a draft quote. parse() needs a
 * signed-in account, posts JSON with its token, and reads the draft only from a 200 reply.
 */
#include "app/features/quotes/data/voice_quote_service.h"

#include "app/core/data/stored_value.h"

namespace dorvane::app {

namespace {
using namespace std::chrono_literals;
constexpr auto kParseTimeout = 20s;
}  // namespace

VoiceQuoteService::VoiceQuoteService(WebService web) : m_web(std::move(web)) {}

QCoro::Task<VoiceQuoteDraft> VoiceQuoteService::parse(QString currency, QString transcript) const {
    // Copied into the coroutine frame so that the call can finish even if this object is destroyed
    // while it waits.
    const WebService web = m_web;
    const std::optional<QString> token = co_await web.idToken();
    if (!token)
        throw VoiceQuoteException(QString::fromUtf8(kNoSessionMessage));

    QCborMap body;
    body.insert(QStringLiteral("transcript"), transcript);
    body.insert(QStringLiteral("language"), QStringLiteral("tr-TR"));
    body.insert(QStringLiteral("currency"), currency);
    platform::http::HttpRequest request =
        web.jsonPost(QStringLiteral("voice-quotes/parse"), body, kParseTimeout);
    request.setBearerToken(*token);
    const platform::http::HttpResponse response = co_await web.client().send(std::move(request));

    // Read ahead of the status check because a refusal's message comes from the same object.
    const QCborMap reply = WebService::replyObject(response.body);
    if (response.status != 200)
        throw VoiceQuoteException(
            WebService::errorMessage(reply, QStringLiteral("Konuşma işlenemedi.")));
    co_return WebService::readReply([&] {
        const QCborValue draft = reply.value(QStringLiteral("draft"));
        // A missing key yields an undefined value, which is no map either, so absent and wrongly
        // typed drafts fail alike.
        if (!draft.isMap())
            stored::failKind("draft", "an object", draft);
        return VoiceQuoteDraft::fromJson(draft.toMap());
    });
}

}  // namespace dorvane::app
