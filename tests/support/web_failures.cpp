#include "tests/support/web_failures.h"

#include <QHash>

#include "tests/support/app_world.h"
#include "tests/support/test_support.h"

namespace dorvane::test {

const char* nameOf(WebFailure failure) {
    switch (failure) {
        case WebFailure::unreachable:
            return "unreachable";
        case WebFailure::oversized:
            return "oversized";
        case WebFailure::timedOut:
            return "timed out";
        case WebFailure::serverError:
            return "server error";
        case WebFailure::malformed:
            return "malformed";
    }
    return "?";
}

QString debugDetailOf(WebFailure failure, const QString& refusal) {
    switch (failure) {
        case WebFailure::unreachable:
            return QStringLiteral("could not be reached");
        case WebFailure::oversized:
            return QStringLiteral("larger than");
        case WebFailure::timedOut:
            return QStringLiteral("did not answer within");
        case WebFailure::serverError:
            return refusal;
        case WebFailure::malformed:
            return QStringLiteral("should be");
    }
    return QString();
}

QString webFailureText(WebFailure failure, const QString& language) {
    // Written out, not read from the app's tables: the test holds the words.
    static const QHash<QString, QStringList> texts{
        {QStringLiteral("tr"),
         {QStringLiteral("Sunucuya ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin."),
          QStringLiteral("Sunucudan okunamayan bir yanıt geldi."),
          QStringLiteral(
              "Sunucu zamanında yanıt vermedi. Bağlantınızı kontrol edip tekrar deneyin.")}},
        {QStringLiteral("en"),
         {QStringLiteral("The server cannot be reached. Check your connection and try again."),
          QStringLiteral("The server sent a reply that could not be read."),
          QStringLiteral(
              "The server did not answer in time. Check your connection and try again.")}},
        {QStringLiteral("de"),
         {QStringLiteral("Der Server ist nicht erreichbar. Prüfen Sie Ihre Verbindung und "
                         "versuchen Sie es erneut."),
          QStringLiteral("Der Server hat eine Antwort gesendet, die nicht gelesen werden konnte."),
          QStringLiteral("Der Server hat nicht rechtzeitig geantwortet. Prüfen Sie Ihre "
                         "Verbindung und versuchen Sie es erneut.")}},
    };
    const QStringList forLanguage = texts.value(language);
    // The lists follow the enum's first three values: unreachable 0, oversized 1, timedOut 2.
    // Malformed shares the text of oversized, so it becomes 1. ServerError is 3, past the end, and
    // gives an empty string, as does a language not in the table. Reordering the enum would shift
    // the texts.
    const int index =
        static_cast<int>(failure == WebFailure::malformed ? WebFailure::oversized : failure);
    return index < forLanguage.size() ? forLanguage.at(index) : QString();
}

FailingWebService::FailingWebService(AppWorld& world)
    : m_service(std::make_unique<WebServiceStandIn>()) {
    m_service->trustIdTokensOf(world.dataDir());
    world.setWebClients(m_service->baseUrl(), m_limits.options());
}

FailingWebService::~FailingWebService() = default;

void FailingWebService::arrange(WebFailure failure, const QString& route, int success) {
    if (!m_service)
        return;
    switch (failure) {
        case WebFailure::unreachable:
            m_service.reset();
            return;
        case WebFailure::oversized: {
            StandInReply reply = StandInReply::json(success, {});
            // 5 MiB, or 5,242,880 bytes, produced while sending; the JSON body set above is not
            // sent.
            reply.streamedBytes = 5 * 1024 * 1024;
            m_service->respond(route, reply);
            return;
        }
        case WebFailure::timedOut:
            m_service->respond(route, StandInReply::silent());
            return;
        case WebFailure::serverError:
            m_service->respond(route, StandInReply::json(500, "<html>Internal error</html>"));
            return;
        case WebFailure::malformed:
            m_service->respond(route,
                               StandInReply::json(success, R"({"draft":"x","publicUrl":7})"));
            return;
    }
}

bool FailingWebService::settle(WebFailure failure, const QString& route) {
    if (failure == WebFailure::unreachable)
        return !m_service;
    if (!m_service || !m_service->waitForRequests(route, ++m_calls))
        return false;
    // The limit is expired only after the request has arrived, so the call is known to be under
    // way.
    return failure != WebFailure::timedOut || m_limits.expireLatest();
}

}  // namespace dorvane::test
