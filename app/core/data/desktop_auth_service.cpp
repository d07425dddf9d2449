/*
 * Takes a sign-in out to a browser page and brings its result back by polling. signIn draws a
 * random verifier, sends its SHA-256 digest with the start call and the verifier itself with the
 * polls, which ties the two together by a value that is not in the page's address. Both calls go
 * through request, which answers a map or throws. Browser, clock and wait are functions held by
 * the object, and the coroutines work on copies taken before they first suspend.
 */
#include "app/core/data/desktop_auth_service.h"

#include <qcorotimer.h>
#include <sodium.h>
#include <QCryptographicHash>

#include "app/core/data/stored_value.h"
#include "app/core/errors/app_errors.h"
#include "build_settings.h"
#include "platform/channels/channel_client.h"
#include "platform/http/json.h"
#include "platform/url_launcher/url_launcher.h"

namespace dorvane::app {

namespace {

using namespace std::chrono_literals;
// Bounds one call, not the hand-off.
constexpr auto kCallTimeout = 20s;

const QString kFailedMessage = QStringLiteral(
    "Güvenli giriş tamamlanamadı. E-posta ile giriş yapabilir veya tekrar deneyebilirsiniz.");
const QString kCancelledMessage = QStringLiteral("Giriş iptal edildi.");
const QString kNoBrowserMessage =
    QStringLiteral("Tarayıcı açılamadı. E-posta ile giriş yapabilirsiniz.");
const QString kCancelledOrExpiredMessage =
    QStringLiteral("Giriş iptal edildi veya süresi doldu. Tekrar deneyin.");

// The URL alphabet has - and _ in place of + and /. Without padding, 32 bytes become 43 characters
// instead of 44.
QString base64Url(const QByteArray& bytes) {
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// 32 bytes from the system's secure source, Base64url without padding.
QString makeVerifier() {
    // sodium_init answers 1 when the library is already set up, so only a negative result is a
    // failure and repeated sign-ins pass.
    if (sodium_init() < 0)
        throw StateError(kFailedMessage);
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), static_cast<size_t>(bytes.size()));
    const QString verifier = base64Url(bytes);
    // Unlike a plain memset, this wipe is not dropped as a dead store. The text form has to live
    // on, because the polls send it.
    sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
    return verifier;
}

// Hashes the 43 characters of the verifier's text, not the 32 bytes behind them, so the digest can
// be recomputed from the text that a poll carries.
QString challengeFor(const QString& verifier) {
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

QCoro::Task<void> sleep(std::chrono::milliseconds duration) {
    co_await QCoro::sleepFor(duration);
}

QCoro::Task<bool> openInBrowser(QUrl url) {
    co_return co_await platform::launchUrl(platform::defaultMessenger(), std::move(url));
}

}  // namespace

// An empty function counts as not given and is replaced by the default.
DesktopAuthService::DesktopAuthService(WebService web, BrowserOpener openBrowser, Clock clock,
                                       Wait wait)
    : m_web(std::move(web)),
      m_openBrowser(openBrowser ? std::move(openBrowser) : BrowserOpener(openInBrowser)),
      m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })),
      m_wait(wait ? std::move(wait) : Wait(sleep)) {}

QUrl DesktopAuthService::approvalPageUrl(const QString& id, const QString& providerId) {
    // The id is the web service's text: encoded as a URI component so that
    // no character of it can end the parameter or add one.
    const QByteArray keep = "!*'()";
    QUrl url(QString::fromUtf8(build::kSiteUrl));
    // An id of "a&b" becomes "a%26b". The text is encoded already, and StrictMode keeps those
    // percent sequences; a mode that takes % literally would encode them a second time. What
    // stands in the fragment is not part of the browser's HTTP request for the page.
    url.setFragment(QStringLiteral("/desktop-auth?id=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(id, keep)) +
                        QStringLiteral("&provider=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(providerId, keep)),
                    QUrl::StrictMode);
    return url;
}

QCoro::Task<QCborMap> DesktopAuthService::request(QString path, QCborMap body,
                                                  std::optional<QString> token) const {
    // The copy lives in the coroutine's frame, so the call does not reach through `this` after it
    // suspends.
    const WebService web = m_web;
    platform::http::HttpRequest call =
        web.jsonPost(QStringLiteral("auth/desktop/") + path, body, kCallTimeout);
    if (token)
        call.setBearerToken(*token);
    const platform::http::HttpResponse response = co_await web.oneOffClient().send(std::move(call));
    if (response.status >= 400)
        throw StateError(kFailedMessage);
    const std::optional<QCborValue> reply = platform::http::parseJson(response.body);
    if (!reply)
        throw FormatError(QStringLiteral("The web service's reply is not JSON."));
    if (!reply->isMap())
        stored::failKind("reply", "an object", *reply);
    co_return reply->toMap();
}

QCoro::Task<QString> DesktopAuthService::signIn(QString providerId, CancellationTest isCancelled,
                                                CodeReceiver onCode) const {
    // Copies: the hand-off outlives nothing it needs.
    const DesktopAuthService self = *this;

    const QString verifier = makeVerifier();
    QCborMap start;
    start.insert(QStringLiteral("challenge"), challengeFor(verifier));
    start.insert(QStringLiteral("provider"), providerId);
    const QCborMap started = co_await self.request(QStringLiteral("start"), start);
    if (isCancelled())
        throw StateError(kCancelledMessage);

    // Both texts are read before anything is shown or opened, so an incomplete reply fails with no
    // browser page left behind.
    const QString id = stored::requiredText(started, "id");
    const QString code = stored::requiredText(started, "code");
    onCode(code);

    if (!co_await self.m_openBrowser(approvalPageUrl(id, providerId)))
        throw StateError(kNoBrowserMessage);

    // The limit starts once the browser is open; the start call and the launch do not use it up.
    const auto deadline = self.m_clock() + kTimeLimit;
    QCborMap poll;
    poll.insert(QStringLiteral("id"), id);
    poll.insert(QStringLiteral("verifier"), verifier);
    while (true) {
        // The time is tested only here. With instant replies the passes begin at 0, 2, ... 300 s,
        // which makes 151 polls, and the test at 302 s ends the loop. A pass begun just before the
        // limit still waits and polls to its end.
        if (isCancelled() || self.m_clock() > deadline)
            break;
        co_await self.m_wait(kPollInterval);
        if (isCancelled())
            break;
        // A failing poll is not repeated: its error leaves signIn and ends the hand-off.
        const QCborMap reply = co_await self.request(QStringLiteral("poll"), poll);
        if (isCancelled())
            break;
        // A missing key gives an undefined value, which is not a string, so the loop reads such a
        // reply as "not approved yet" and goes on.
        const QCborValue customToken = reply.value(QStringLiteral("customToken"));
        if (customToken.isString())
            co_return customToken.toString();
    }
    throw StateError(kCancelledOrExpiredMessage);
}

}  // namespace dorvane::app
