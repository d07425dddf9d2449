#pragma once

#include <qcorotask.h>
#include <QCborMap>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "app/core/web/web_service.h"

namespace dorvane::app {

// The browser hand-off of a Google or Apple sign-in on the desktop: the
// program opens a request at the web service, shows the user a short code,
// opens the web app's approval page in the system browser and polls until
// the request is approved there, then gets a custom token to sign in with.
// A proof key (S256) makes sure that only this program can collect the token
// of its request. Also the client of the approval that the web page sends.
// Nothing of a hand-off is kept after it; a new one is made for each use.
class DesktopAuthService {
public:
    using CancellationTest = std::function<bool()>;
    using CodeReceiver = std::function<void(const QString& code)>;
    // Opens the address in the system browser; answers whether it did.
    using BrowserOpener = std::function<QCoro::Task<bool>(QUrl url)>;
    // A monotonic clock: the time limit must not move when the wall clock
    // is set.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Wait = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;

    // The defaults: the URL launcher on the engine's messenger, the steady
    // clock and a timer. Tests put their own clock and wait in place to pass
    // the time limit without waiting for it.
    explicit DesktopAuthService(WebService web = WebService(), BrowserOpener openBrowser = {},
                                Clock clock = {}, Wait wait = {});

    static constexpr std::chrono::milliseconds kPollInterval{2000};
    static constexpr std::chrono::seconds kTimeLimit{300};

    // POSTs the body to auth/desktop/<path> ("start", "poll" or "approve"),
    // with the token as bearer when given. A status below 400 answers the
    // reply's object (a reply that is not one fails with FormatError or
    // TypeError); any other status fails with StateError "Güvenli giriş
    // tamamlanamadı. ...".
    QCoro::Task<QCborMap> request(QString path, QCborMap body,
                                  std::optional<QString> token = std::nullopt) const;

    // Runs the hand-off for "google.com" or "apple.com" and answers the
    // custom token. `isCancelled` is asked before the code is shown and three
    // times in each pass of the polling (before and after waiting, after
    // polling); `onCode` gets the code to show. Fails with StateError on
    // cancellation, when the browser cannot be opened, and when 300 s pass
    // without an approval.
    QCoro::Task<QString> signIn(QString providerId, CancellationTest isCancelled,
                                CodeReceiver onCode) const;

    // The address of the web app's approval page for a request.
    static QUrl approvalPageUrl(const QString& id, const QString& providerId);

private:
    WebService m_web;
    BrowserOpener m_openBrowser;
    Clock m_clock;
    Wait m_wait;
};

}  // namespace dorvane::app
