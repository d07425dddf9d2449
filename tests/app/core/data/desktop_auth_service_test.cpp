#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRegularExpression>

#include "app/core/data/desktop_auth_service.h"
#include "app/core/errors/app_errors.h"
#include "build_settings.h"
#include "platform/http/http_exception.h"
#include "tests/support/custom_token.h"
#include "tests/support/test_support.h"
#include "tests/support/web_client_test.h"

using namespace dorvane;
using app::DesktopAuthService;
using app::StateError;
using test::StandInReply;
using namespace std::chrono_literals;

namespace {

// The one message for a refused call, be it start, poll or approve. It is compared word for word,
// so a changed text in the service has to be changed here too.
const QString kFailed = QStringLiteral(
    "Güvenli giriş tamamlanamadı. E-posta ile giriş yapabilir veya tekrar deneyebilirsiniz.");
// Covers both a cancellation once the code has been shown and a run past the deadline; a
// cancellation straight after the start call has a text of its own.
const QString kCancelledOrExpired =
    QStringLiteral("Giriş iptal edildi veya süresi doldu. Tekrar deneyin.");

// Computes the challenge independently of the service, over the verifier's text and not over
// decoded bytes. The 32-byte digest gives 43 characters without padding, since 32 * 8 / 6 rounds
// up to 43.
QString s256(const QString& verifier) {
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The hand-off against the stand-in, with a clock that moves only when the
// service waits, a browser that records what it was asked to open, and a
// cancellation test that counts how often it was asked.
class DesktopAuthServiceTest : public test::WebClientTest {
protected:
    // Nobody signed in: the desktop side of the hand-off needs no account.
    DesktopAuthServiceTest() : WebClientTest(false) { test::useTestCustomTokenKey(); }

    // Each call builds a new service, but they all share the fixture's clock, lists and flags
    // through the captured this.
    DesktopAuthService service() {
        auto wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<void> {
            waits.append(duration);
            now += duration;
            // The callback gets the number of waits so far, this one included, after the clock has
            // moved. A test can use it to act between a wait and the poll that follows.
            if (afterWait)
                afterWait(static_cast<int>(waits.size()));
            co_return;
        };
        auto open = [this](QUrl url) -> QCoro::Task<bool> {
            // Recorded even when browserOpens is false, so opened counts attempts and not
            // successes.
            opened.append(url);
            co_return browserOpens;
        };
        return DesktopAuthService(
            web(), open, [this] { return now; }, wait);
    }

    QString signIn(const QString& provider = QStringLiteral("google.com")) {
        return test::await(service().signIn(
            provider,
            [this] {
                ++cancellationAsks;
                // Answers true from the chosen ask onwards, not just at it: with cancelAtAsk 3 the
                // asks give false, false, true.
                return cancelAtAsk > 0 && cancellationAsks >= cancelAtAsk;
            },
            [this](const QString& code) { codes.append(code); }));
    }

    // The message of the StateError the hand-off fails with.
    QString failure(const QString& provider = QStringLiteral("google.com")) {
        // Only a StateError becomes text. Another exception type passes through and fails the
        // test, and a sign-in that succeeds gives a text that matches no expected message.
        try {
            signIn(provider);
        } catch (const StateError& e) {
            return e.message();
        }
        return QStringLiteral("(no StateError)");
    }

    std::chrono::steady_clock::time_point now{std::chrono::hours(1000)};
    QList<std::chrono::milliseconds> waits;
    std::function<void(int)> afterWait;
    QList<QUrl> opened;
    bool browserOpens = true;
    QStringList codes;
    int cancellationAsks = 0;
    int cancelAtAsk = 0;  // 0: never
};

}  // namespace

TEST_F(DesktopAuthServiceTest, HandOffRunsFromStartToTheCustomTokenSignIn) {
    // The id mixes characters that have a meaning in a URL with a space and a non-ASCII letter, so
    // a missing or partial encoding shows up in the opened address.
    server.setNextHandOffId(QString::fromUtf8("req/1?x&y=z#f ü"));
    // The browser page approves after the second poll.
    afterWait = [this](int n) {
        // Wait 3 lies between poll 2 and poll 3. Polls 1 and 2 therefore find the request pending
        // and poll 3 collects the token, which is where the three polls and three waits below come
        // from.
        if (n == 3)
            server.approve(QString::fromUtf8("req/1?x&y=z#f ü"), QStringLiteral("apple-uid-7"));
    };

    const QString customToken = signIn(QStringLiteral("apple.com"));

    // The token signs the program in to the approving account.
    const cloud::UserCredential credential =
        test::await(world.auth().signInWithCustomToken(customToken));
    ASSERT_TRUE(credential.user);
    EXPECT_EQ(credential.user->uid, QStringLiteral("apple-uid-7"));
    EXPECT_EQ(world.auth().currentUser()->uid, QStringLiteral("apple-uid-7"));
    ASSERT_FALSE(credential.user->providerData.isEmpty());
    EXPECT_EQ(credential.user->providerData[0].providerId, QStringLiteral("apple.com"));

    const auto starts = server.requests("auth/desktop/start");
    ASSERT_EQ(starts.size(), 1);
    const QCborMap start = starts[0].json();
    // Compares the whole key list, so an extra field fails too. The verifier in particular must
    // not travel with the start call, which carries only its hash.
    EXPECT_EQ(start.keys(),
              (QList<QCborValue>{QStringLiteral("challenge"), QStringLiteral("provider")}));
    EXPECT_EQ(start.value(QStringLiteral("provider")).toString(), QStringLiteral("apple.com"));
    EXPECT_EQ(starts[0].header("Content-Type"), "application/json");

    const auto polls = server.requests("auth/desktop/poll");
    ASSERT_EQ(polls.size(), 3);
    for (const auto& poll : polls) {
        EXPECT_EQ(poll.json().keys(),
                  (QList<QCborValue>{QStringLiteral("id"), QStringLiteral("verifier")}));
        // In the JSON body the id goes back exactly as issued; the URI encoding is for the browser
        // address alone.
        EXPECT_EQ(poll.json().value(QStringLiteral("id")).toString(),
                  QString::fromUtf8("req/1?x&y=z#f ü"));
        EXPECT_FALSE(poll.hasHeader("Authorization"));
    }
    EXPECT_FALSE(starts[0].hasHeader("Authorization"));

    // The proof key: a 43-character verifier whose S256 is the challenge.
    const QString verifier = polls[0].json().value(QStringLiteral("verifier")).toString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}$")).match(verifier).hasMatch());
    EXPECT_EQ(s256(verifier), start.value(QStringLiteral("challenge")).toString());

    // The code the service issued was shown once; the browser got the page
    // with the id encoded as a URI component.
    ASSERT_EQ(server.handOffs().size(), 1);
    EXPECT_EQ(codes, QStringList{server.handOffs()[0].code});
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(codes.value(0)).hasMatch());
    ASSERT_EQ(opened.size(), 1);
    // Left raw, the & would end the id parameter and y=z would read as a parameter of its own; as
    // %26 and %3D they stay part of the id. The ü becomes its two UTF-8 bytes, %C3%BC.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded),
              QString::fromUtf8(build::kSiteUrl) +
                  QStringLiteral(
                      "#/desktop-auth?id=req%2F1%3Fx%26y%3Dz%23f%20%C3%BC&provider=apple.com"));
    // The wait comes before each poll, the first included. Three polls and the one start call make
    // the four limits checked next.
    EXPECT_EQ(waits, (QList<std::chrono::milliseconds>{2s, 2s, 2s}));
    // Every call had the 20 s limit.
    EXPECT_EQ(limits.started(), (QList<std::chrono::milliseconds>{20s, 20s, 20s, 20s}));
}

TEST_F(DesktopAuthServiceTest, AWaitingReplyLeadsToTheNextPollTwoSecondsLater) {
    // None of the first three replies holds a string under customToken: the key is absent, null or
    // a number. Each is taken as still waiting and not as an error, so the fourth poll brings the
    // token.
    server.respond("auth/desktop/poll",
                   QList<StandInReply>{StandInReply::json(200, R"({"status":"pending"})"),
                                       StandInReply::json(200, R"({"customToken":null})"),
                                       StandInReply::json(200, R"({"customToken":42})"),
                                       StandInReply::json(200, R"({"customToken":"t-1"})")});
    EXPECT_EQ(signIn(), QStringLiteral("t-1"));
    EXPECT_EQ(server.count("auth/desktop/poll"), 4);
    EXPECT_EQ(waits, (QList<std::chrono::milliseconds>{2s, 2s, 2s, 2s}));
}

TEST_F(DesktopAuthServiceTest, CancellingAtEachCheckEndsTheHandOffWithoutAToken) {
    struct Case {
        int cancelAtAsk;
        QString message;
        // The code and the browser page go together, so this one number is checked against both
        // lists.
        int codesShown;
        int waitsDone;
        int pollsSent;
    };
    // Asks: 1 after start, then per pass: 2 before waiting, 3 after waiting,
    // 4 after polling.
    const Case cases[] = {
        {1, QStringLiteral("Giriş iptal edildi."), 0, 0, 0},
        {2, kCancelledOrExpired, 1, 0, 0},
        {3, kCancelledOrExpired, 1, 1, 0},
        {4, kCancelledOrExpired, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAtAsk);
        // The poll carries a token; a cancellation after it still wins.
        server.respond("auth/desktop/poll",
                       StandInReply::json(200, R"({"customToken":"t-dropped"})"));
        waits.clear();
        codes.clear();
        opened.clear();
        cancellationAsks = 0;
        cancelAtAsk = c.cancelAtAsk;
        // The server's count runs on across the cases, unlike the lists cleared above, so the
        // difference is what this case sent.
        const int pollsBefore = server.count("auth/desktop/poll");

        EXPECT_EQ(failure(), c.message);
        // The service has to stop at the first yes; one more ask would show up here.
        EXPECT_EQ(cancellationAsks, c.cancelAtAsk);
        EXPECT_EQ(codes.size(), c.codesShown);
        EXPECT_EQ(opened.size(), c.codesShown);
        EXPECT_EQ(waits.size(), c.waitsDone);
        EXPECT_EQ(server.count("auth/desktop/poll") - pollsBefore, c.pollsSent);
    }
}

TEST_F(DesktopAuthServiceTest, NobodyApprovingEndsTheHandOffAfterThreeHundredSeconds) {
    const auto started = now;
    EXPECT_EQ(failure(), kCancelledOrExpired);
    // A pass starts while the deadline has not passed: at 0, 2, ..., 300 s.
    EXPECT_EQ(server.count("auth/desktop/poll"), 151);
    EXPECT_EQ(waits.size(), 151);
    // The deadline is tested before a pass, not after its wait. The pass that starts at exactly
    // 300 s still waits and polls, so 151 waits of 2 s bring the clock to 302 s.
    EXPECT_EQ(now - started, 302s);
    // The request was pending all along; nothing was handed out.
    ASSERT_EQ(server.handOffs().size(), 1);
    EXPECT_FALSE(server.handOffs()[0].collected);
}

TEST_F(DesktopAuthServiceTest, FailuresOfTheCallsAndTheBrowserEndTheHandOff) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"start refused",
         [this] {
             server.respond("auth/desktop/start", StandInReply::json(500, R"({"message":"x"})"));
         },
         kFailed},
        {"poll refused",
         [this] { server.respond("auth/desktop/poll", StandInReply::json(403, "{}")); }, kFailed},
        {"browser not opened", [this] { browserOpens = false; },
         QStringLiteral("Tarayıcı açılamadı. E-posta ile giriş yapabilirsiniz.")},
    };
    // opened is left to add up over the cases: none for the refused start, one for the refused
    // poll, whose page is already open, and one for the browser that reports failure after the
    // attempt was recorded.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list takes away the reply set by the case before, so the start call works again
        // when the poll or the browser is under test.
        server.respond("auth/desktop/start", QList<StandInReply>{});
        server.respond("auth/desktop/poll", QList<StandInReply>{});
        browserOpens = true;
        c.arrange();
        EXPECT_EQ(failure(), c.message);
    }
    EXPECT_EQ(opened.size(), 2);  // the start that failed opened nothing
}

TEST_F(DesktopAuthServiceTest, AMalformedStartReplyIsATypeOrFormatError) {
    // The first three replies are valid JSON of the wrong shape: the code is missing, the id is a
    // number, the object is an array. Each gives a TypeError.
    server.respond("auth/desktop/start", StandInReply::json(200, R"({"id":"r1"})"));
    EXPECT_THROW(signIn(), app::TypeError);
    server.respond("auth/desktop/start", StandInReply::json(200, R"({"id":7,"code":"ABCD1234"})"));
    EXPECT_THROW(signIn(), app::TypeError);
    server.respond("auth/desktop/start", StandInReply::json(200, R"(["r1","ABCD1234"])"));
    EXPECT_THROW(signIn(), app::TypeError);
    // Not JSON at all, so parsing itself fails, and that has a different error type.
    server.respond("auth/desktop/start", StandInReply::json(200, "<html>"));
    EXPECT_THROW(signIn(), app::FormatError);
    EXPECT_TRUE(codes.isEmpty());
}

TEST_F(DesktopAuthServiceTest, ACallThatOutlastsItsLimitEndsWithTheTimeOut) {
    server.respond("auth/desktop/poll", StandInReply::silent());
    // Goes past the fixture's signIn, which would block in await, to keep the task in hand while
    // the poll hangs.
    auto task = service().signIn(
        QStringLiteral("google.com"), [] { return false; }, [](const QString&) {});
    // Waiting for the poll to arrive makes the latest limit the poll's own and not that of the
    // start call.
    ASSERT_TRUE(server.waitForRequests("auth/desktop/poll"));
    ASSERT_TRUE(limits.expireLatest());
    // The time-out reaches the caller as its own type and is not turned into the StateError that a
    // refused call gives.
    EXPECT_THROW(test::await(std::move(task)), platform::http::HttpTimeoutException);
}

TEST_F(DesktopAuthServiceTest, ApprovalCarriesTheTokenAndAnswersTheReplyObject) {
    // The person approving in the browser, with a freshly issued ID token.
    const cloud::UserCredential web = test::await(world.auth().createUserWithEmailAndPassword(
        QStringLiteral("web@example.com"), QStringLiteral("gizli-sifre-1")));
    const QString idToken = test::await(world.auth().getIdToken(true));
    server.setNextHandOffId(QStringLiteral("r-9"));
    server.respond("auth/desktop/poll", QList<StandInReply>{});
    // request makes the single call, without browser or polling, so the test holds the code that
    // the flow would otherwise pass to its callback.
    const QCborMap started = test::await(
        service().request(QStringLiteral("start"),
                          QCborMap{{QStringLiteral("challenge"), s256(QStringLiteral("v"))},
                                   {QStringLiteral("provider"), QStringLiteral("google.com")}}));
    const QString code = started.value(QStringLiteral("code")).toString();

    QCborMap approve;
    approve.insert(QStringLiteral("id"), QStringLiteral("r-9"));
    approve.insert(QStringLiteral("code"), code);
    const QCborMap reply =
        test::await(service().request(QStringLiteral("approve"), approve, idToken));
    EXPECT_EQ(reply.value(QStringLiteral("ok")), QCborValue(true));
    const auto sent = server.requests("auth/desktop/approve");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + idToken.toUtf8());
    // Compared byte for byte. QCborMap keeps the order of insertion, so id precedes code only
    // because it was inserted first.
    EXPECT_EQ(sent[0].body, QByteArray("{\"id\":\"r-9\",\"code\":\"") + code.toLatin1() + "\"}");
    EXPECT_EQ(server.handOffs()[0].approvedUid, web.user->uid);

    // A wrong code, or a token not signed by this installation: the one message.
    QCborMap wrongCode = approve;
    // Replaces the code in a copy; approve keeps the right one for the forged token below.
    wrongCode.insert(QStringLiteral("code"), QStringLiteral("00000000"));
    // Keeps everything up to and including the last dot and swaps the signature, so h.p.s becomes
    // h.p.AAAA: the same claims under a signature that does not fit.
    const QString forged =
        idToken.left(idToken.lastIndexOf(QLatin1Char('.')) + 1) + QStringLiteral("AAAA");
    // Each pair has one thing wrong, a bad code with a good token or a good code with a bad token,
    // so neither refusal can hide behind the other.
    for (const auto& [body, token] : {std::pair{wrongCode, idToken}, std::pair{approve, forged}}) {
        try {
            test::await(service().request(QStringLiteral("approve"), body, token));
            ADD_FAILURE() << "the approval must fail";
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), kFailed);
        }
    }
}

TEST_F(DesktopAuthServiceTest, TheServiceClosesARequestAtItsLimitsAndHandsItsTokenOutOnce) {
    test::await(world.auth().createUserWithEmailAndPassword(QStringLiteral("web@example.com"),
                                                            QStringLiteral("gizli-sifre-1")));
    const QString idToken = test::await(world.auth().getIdToken(true));
    struct Started {
        QString id;
        QString code;
        QString verifier;
    };
    auto start = [this](const QString& verifier) {
        const QCborMap reply = test::await(service().request(
            QStringLiteral("start"),
            QCborMap{{QStringLiteral("challenge"), s256(verifier)},
                     {QStringLiteral("provider"), QStringLiteral("google.com")}}));
        // The verifier is kept beside the reply because the server was sent only its hash, and a
        // later poll has to present the verifier itself.
        return Started{reply.value(QStringLiteral("id")).toString(),
                       reply.value(QStringLiteral("code")).toString(), verifier};
    };
    // Whether the call went through; every refusal is the one StateError.
    auto call = [this](const QString& word, const QCborMap& body,
                       std::optional<QString> token = std::nullopt) -> std::optional<QCborMap> {
        try {
            return test::await(service().request(word, body, token));
        } catch (const StateError& e) {
            EXPECT_EQ(e.message(), kFailed);
            return std::nullopt;
        }
    };
    auto approve = [&](const Started& s, const QString& code) {
        return call(QStringLiteral("approve"),
                    QCborMap{{QStringLiteral("id"), s.id}, {QStringLiteral("code"), code}}, idToken)
            .has_value();
    };
    auto poll = [&](const Started& s, const QString& verifier) {
        // A poll that is answered gives a value even while the request is pending; whether a token
        // came has to be looked up in the map.
        return call(QStringLiteral("poll"),
                    QCborMap{{QStringLiteral("id"), s.id}, {QStringLiteral("verifier"), verifier}});
    };
    // \A and \z are stricter than ^ and $, because $ would also accept a newline at the end.
    const QRegularExpression idForm(QStringLiteral("\\A[A-Za-z0-9_-]{43}\\z"));
    const QRegularExpression codeForm(QStringLiteral("\\A[0-9A-F]{8}\\z"));

    // Ids and codes of the documented forms, a new one for every request.
    const Started wrong = start(QStringLiteral("verifier-one"));
    const Started late = start(QStringLiteral("verifier-two"));
    for (const Started& s : {wrong, late}) {
        EXPECT_TRUE(idForm.match(s.id).hasMatch()) << s.id.toStdString();
        EXPECT_TRUE(codeForm.match(s.code).hasMatch()) << s.code.toStdString();
    }
    EXPECT_NE(wrong.id, late.id);

    // Five wrong codes close the request: the right one comes too late.
    const QString notTheCode = wrong.code == QLatin1String("00000000") ? QStringLiteral("11111111")
                                                                       : QStringLiteral("00000000");
    // A code of digits only has no lower-case twin: then change its last digit instead.
    QString lowerOrOther = wrong.code.toLower();
    // For example 12345678 has no letters to lower, so it becomes 12345679, while 12345679 becomes
    // 12345678. Either way the result differs from the real code.
    if (lowerOrOther == wrong.code)
        lowerOrOther.back() =
            lowerOrOther.back() == QLatin1Char('9') ? QLatin1Char('8') : QLatin1Char('9');
    // Besides a plainly different code these are near misses: other case, one character short, one
    // too long, and empty. All must count as wrong, so the comparison has to be exact.
    for (const QString& code :
         {notTheCode, lowerOrOther, wrong.code.left(7), wrong.code + QLatin1Char('0'), QString()}) {
        EXPECT_FALSE(approve(wrong, code)) << code.toStdString();
    }
    EXPECT_FALSE(approve(wrong, wrong.code));
    // Still 5 after the sixth attempt: the right code on a closed request is refused without being
    // counted.
    EXPECT_EQ(server.handOffs()[0].wrongCodes, 5);
    EXPECT_FALSE(server.handOffs()[0].approvedUid);
    EXPECT_FALSE(poll(wrong, wrong.verifier));

    // 300 s after its start a request takes no approval and no poll.
    server.advanceHandOffClock(std::chrono::seconds(299));
    // Still pending, so this shows only that the request is open at 299 s. One second later, at
    // exactly 300 s, it is closed: the limit itself is already too late.
    EXPECT_TRUE(poll(late, late.verifier));
    server.advanceHandOffClock(std::chrono::seconds(1));
    EXPECT_FALSE(approve(late, late.code));
    EXPECT_FALSE(poll(late, late.verifier));

    // Only the verifier's holder collects the token, and only once.
    const Started fresh = start(QStringLiteral("verifier-three"));
    EXPECT_TRUE(approve(fresh, fresh.code));
    // The refused poll must not use up the token, since the next one, with the right verifier,
    // still has to collect it.
    EXPECT_FALSE(poll(fresh, late.verifier));
    const auto token = poll(fresh, fresh.verifier);
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->value(QStringLiteral("customToken")).isString());
    EXPECT_FALSE(poll(fresh, fresh.verifier));
    EXPECT_FALSE(approve(fresh, fresh.code));
}
