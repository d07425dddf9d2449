/*
 * Drives the page that approves a desktop sign-in from a browser, from reading its link to the
 * approve call at a test web service. The fixture replaces the provider's window with a coroutine
 * whose outcome each test picks through `next` before pressing approve. An attempt passes three
 * stages in order: the form of the typed code, the window, then the service; `asked` and
 * `approvals()` show how far it got. Tests that need an approval to succeed first call
 * `startRequest`, because the service must know the id and code; the others use the constant
 * `kId`.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QLineEdit>
#include <QPushButton>

#include "app/app.h"
#include "app/core/data/auth_repository.h"
#include "app/core/data/desktop_auth_service.h"
#include "app/core/services/providers.h"
#include "app/core/web/web_service.h"
#include "app/features/auth/presentation/desktop_auth_screen.h"
#include "platform/async/completer.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "tests/app/features/auth/screen_driver.h"
#include "tests/support/app_world.h"
#include "tests/support/custom_token.h"
#include "tests/support/debug_log.h"

using namespace dorvane;
using namespace dorvane::app;
using test::child;
using test::click;

namespace {

// Has 43 characters, the length the page accepts; the invalid-link cases are built by cutting it
// to 42 or adding to it. No test starts a request under this id, so it only serves where the
// service is not reached.
const QString kId = QStringLiteral("Q2hhbGxlbmdlLXRlc3QtaWQtMDEyMzQ1Njc4OWFiY2Q");
const QString kWrongForm = QStringLiteral("Dorvane uygulamasında görünen 8 karakterli kodu yazın.");
const QString kNotApproved = QStringLiteral(
    "Giriş onaylanamadı. Kodu kontrol edin; süre dolduysa uygulamadan yeniden başlatın.");

// A SHA-256 digest is 32 bytes, which Base64 turns into 44 characters ending in one "="; without
// the padding 43 remain, drawn from the URL-safe alphabet.
QString s256(const QString& verifier) {
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// How the provider's window ends this time.
enum class Window { signsIn, closed, held };

}  // namespace

class DesktopAuthScreenTest : public ::testing::Test {
protected:
    DesktopAuthScreenTest() { test::useTestCustomTokenKey(); }

    // The page as the browser build runs it: Google's and Apple's own
    // windows, which end as the test says.
    void startBrowserPage(const QString& location) {
        // A lambda coroutine reads its captures from the closure object, not from its own frame.
        // After the wait on `held` it still needs `auth`, so the closure has to outlive the
        // suspended call.
        cloud::FirebaseAuth* auth = &world.auth();
        auto window =
            [this, auth](QString providerId) -> QCoro::Task<std::optional<cloud::UserCredential>> {
            // Recorded before the outcome is chosen, so closed and held windows count as asked
            // too.
            asked.append(providerId);
            if (next == Window::closed)
                co_return std::nullopt;
            // A held window is only a delayed success: once `held` completes, control falls
            // through to the sign-in below.
            if (next == Window::held)
                co_await held.future();
            // The token names the provider the page asked for, so the resulting account looks like
            // a Google or Apple one, under the fixed uid that the approve request is later checked
            // against.
            test::CustomToken token(QStringLiteral("web-uid"));
            token.provider = providerId;
            co_return co_await auth->signInWithCustomToken(test::signCustomToken(token));
        };
        world.start(location,
                    {authRepositoryProvider.overrideWithValue(std::make_shared<AuthRepository>(
                        *auth, AuthRepository::DesktopHandOff(), AuthRepository::AccountDeletion(),
                        window))});
    }

    // A request the desktop started at the web service: its id and code.
    std::pair<QString, QString> startRequest(const QString& provider) {
        // Plays the desktop's part with a service object of its own, aimed at the world's web
        // service. Only the hash of the verifier is sent, and the call does not depend on the app
        // having been started.
        const DesktopAuthService service(
            WebService(nullptr, platform::http::HttpClient(), world.webService().baseUrl()));
        const QCborMap reply = test::await(service.request(
            QStringLiteral("start"),
            QCborMap{{QStringLiteral("challenge"), s256(QStringLiteral("the-verifier"))},
                     {QStringLiteral("provider"), provider}}));
        return {reply.value(QStringLiteral("id")).toString(),
                reply.value(QStringLiteral("code")).toString()};
    }

    // Looks the page up again at each call, because navigation can replace the widget and leave a
    // stored pointer dangling.
    DesktopAuthScreen* page() {
        return world.waitFor<DesktopAuthScreen>(QStringLiteral("DesktopAuthScreen"));
    }
    QString headline() { return test::labelText(page(), QStringLiteral("desktop-auth-headline")); }
    QString shownError() { return test::labelText(page(), QStringLiteral("desktop-auth-error")); }
    void approveWith(const QString& typed) {
        test::typeInto(page(), QStringLiteral("desktop-auth-code-input"), typed);
        click(page(), QStringLiteral("desktop-auth-approve"));
    }
    // Counts requests that reached the service, including those it refused: a wrong code adds one,
    // a closed window none.
    int approvals() const {
        return world.webService().count(QStringLiteral("auth/desktop/approve"));
    }

    test::AppWorld world;
    QStringList asked;
    // Read when the window is asked for, so a test must set it before pressing approve.
    Window next = Window::signsIn;
    platform::Completer<void> held;
};

TEST_F(DesktopAuthScreenTest, AnInvalidLinkShowsOnlyItsHeadline) {
    world.start(QStringLiteral("/desktop-auth"));
    // Covers missing parts, an unknown provider, and ids one character short or long. In "%1%2B",
    // `arg` fills only the lowest marker, %1, so %2B stays as an escaped "+": the id then has 43
    // characters but one outside the URL-safe alphabet.
    const QString cases[] = {
        QStringLiteral("/desktop-auth"),
        QStringLiteral("/desktop-auth?id=") + kId,
        QStringLiteral("/desktop-auth?provider=google.com"),
        QStringLiteral("/desktop-auth?id=%1&provider=github.com").arg(kId),
        QStringLiteral("/desktop-auth?id=%1&provider=google.com").arg(kId.left(42)),
        QStringLiteral("/desktop-auth?id=%1a&provider=google.com").arg(kId),
        QStringLiteral("/desktop-auth?id=%1%2B&provider=google.com").arg(kId.left(42)),
        QStringLiteral("/desktop-auth?id=%1%2F&provider=apple.com").arg(kId.left(42)),
        QStringLiteral("/desktop-auth?id=%1%0A&provider=apple.com").arg(kId),
        QStringLiteral("/desktop-auth?id=%1&provider=google.com%0A").arg(kId),
    };
    // The running app is sent from link to link, so each case also checks that the page judges the
    // new location and not the one before.
    for (const QString& location : cases) {
        world.go(location);
        ASSERT_NE(page(), nullptr) << location.toStdString();
        EXPECT_FALSE(page()->isLinkValid()) << location.toStdString();
        EXPECT_EQ(headline(), QStringLiteral("Geçersiz giriş bağlantısı."))
            << location.toStdString();
        EXPECT_FALSE(child<QWidget>(page(), QStringLiteral("desktop-auth-form"))->isVisible());
    }
    EXPECT_EQ(test::labelText(page(), QStringLiteral("desktop-auth-title")),
              QStringLiteral("Dorvane • Güvenli giriş"));
}

TEST_F(DesktopAuthScreenTest, ACodeOfTheWrongFormIsRefusedBeforeAnyCall) {
    startBrowserPage(QStringLiteral("/desktop-auth?id=%1&provider=google.com").arg(kId));
    // Validity is a matter of form alone: the service has never heard of this id, yet the link
    // passes.
    ASSERT_TRUE(page()->isLinkValid());
    EXPECT_EQ(headline(), QStringLiteral("Masaüstü uygulamanıza bağlanın"));
    EXPECT_EQ(child<QPushButton>(page(), QStringLiteral("desktop-auth-approve"))->text(),
              QStringLiteral("Google ile bağlanmayı onayla"));
    // "A1B2C3G4" has the right length and fails only for its G, since a1b2c3d4 passes this check
    // in other tests. " a1b2 3d4" has just seven characters besides its spaces. The error is
    // expected right after the click, with no wait.
    for (const char* typed : {"A1B2C3G4", "A1B2C3D", "", " a1b2 3d4"}) {
        approveWith(QString::fromLatin1(typed));
        EXPECT_EQ(shownError(), kWrongForm) << typed;
    }
    // The field takes eight characters and counts them.
    auto* input = child<QLineEdit>(page(), QStringLiteral("desktop-auth-code-input"));
    test::typeInto(page(), QStringLiteral("desktop-auth-code-input"), QStringLiteral("A1B2C3D4E5"));
    EXPECT_EQ(input->text(), QStringLiteral("A1B2C3D4"));
    EXPECT_EQ(test::labelText(page(), QStringLiteral("desktop-auth-counter")),
              QStringLiteral("8/8"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(approvals(), 0);
}

TEST_F(DesktopAuthScreenTest, TheProviderWindowsAndTheServiceDecideWhatThePageSays) {
    // Must come before the page opens, since the link carries the id the service hands out.
    const auto [id, code] = startRequest(QStringLiteral("apple.com"));
    startBrowserPage(QStringLiteral("/desktop-auth?id=%1&provider=apple.com").arg(id));
    auto* approve = child<QPushButton>(page(), QStringLiteral("desktop-auth-approve"));
    EXPECT_EQ(approve->text(), QStringLiteral("Apple ile bağlanmayı onayla"));

    // A cancelled Apple window fails the sign-in: the one message.
    next = Window::closed;
    // Typed in lower case to get past the form check whichever case the user chooses; the closed
    // window is then what stops the attempt.
    approveWith(code.toLower());
    EXPECT_TRUE(test::waitUntil([&] { return !page()->isBusy(); }));
    EXPECT_EQ(shownError(), kNotApproved);
    EXPECT_EQ(approvals(), 0);

    // A wrong code, refused by the service: the message, the code stays.
    next = Window::signsIn;
    // Guarantees a well-formed code that differs from the real one: if the service drew 00000000,
    // 11111111 is typed instead.
    const QString wrong =
        code == QLatin1String("00000000") ? QStringLiteral("11111111") : QStringLiteral("00000000");
    approveWith(wrong);
    // The count shows that the request arrived, the idle page that its answer was handled; either
    // alone could hold too early.
    EXPECT_TRUE(test::waitUntil([&] { return approvals() == 1 && !page()->isBusy(); }));
    EXPECT_EQ(shownError(), kNotApproved);
    EXPECT_EQ(child<QLineEdit>(page(), QStringLiteral("desktop-auth-code-input"))->text(), wrong);
    EXPECT_TRUE(approve->isEnabled());

    // While the window is open: "Onaylanıyor…", nothing to press or type.
    next = Window::held;
    test::typeInto(page(), QStringLiteral("desktop-auth-code-input"), code.toLower());
    click(page(), QStringLiteral("desktop-auth-approve"));
    // Checked without waiting, so the page must lock itself within the click, before the window
    // has ended.
    EXPECT_EQ(approve->text(), QStringLiteral("Onaylanıyor…"));
    EXPECT_FALSE(approve->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(page(), QStringLiteral("desktop-auth-code-input"))->isEnabled());
    EXPECT_EQ(shownError(), QString()) << "the last error goes when a new attempt starts";
    // Lets the suspended window go on to sign in, after which the page sends its approve request.
    held.complete();
    ASSERT_TRUE(test::waitUntil([&] { return page()->isApproved(); }));
    EXPECT_EQ(headline(),
              QStringLiteral("Bağlantı onaylandı. Dorvane uygulamasına dönebilirsiniz."));
    EXPECT_FALSE(child<QWidget>(page(), QStringLiteral("desktop-auth-form"))->isVisible());
    const auto sent = world.webService().requests(QStringLiteral("auth/desktop/approve"));
    // Two requests: the wrong code and this one. The closed window sent none, so index 1 is the
    // last attempt.
    ASSERT_EQ(sent.size(), 2);
    // The code was typed in lower case but must arrive exactly as the service issued it.
    EXPECT_EQ(sent[1].json(),
              (QCborMap{{QStringLiteral("id"), id}, {QStringLiteral("code"), code}}));
    EXPECT_EQ(sent[1].bearerUid, QStringLiteral("web-uid"));
    EXPECT_EQ(world.webService().handOffs()[0].approvedUid, QStringLiteral("web-uid"));
    // Three presses opened three windows: the sign-in made for the wrong code is not reused for
    // the next attempt.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("apple.com"), QStringLiteral("apple.com"),
                                  QStringLiteral("apple.com")}));

    // The page remembers nothing: the same link shows the form again.
    world.go(QStringLiteral("/privacy"));
    world.go(QStringLiteral("/desktop-auth?id=%1&provider=apple.com").arg(id));
    // Delivers pending `deleteLater` calls, so that `page()` below cannot find a page that was
    // already left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page()->isApproved());
    EXPECT_TRUE(child<QWidget>(page(), QStringLiteral("desktop-auth-form"))->isVisible());
}

TEST_F(DesktopAuthScreenTest, AClosedGoogleWindowEndsQuietly) {
    startBrowserPage(QStringLiteral("/desktop-auth?id=%1&provider=google.com").arg(kId));
    next = Window::closed;
    approveWith(QStringLiteral("a1b2c3d4"));
    // Waiting for the window to be asked matters here: an idle page with no error is also what one
    // sees before the attempt begins. Unlike Apple's, a closed Google window leaves no message.
    EXPECT_TRUE(test::waitUntil([&] { return asked.size() == 1 && !page()->isBusy(); }));
    EXPECT_EQ(shownError(), QString());
    EXPECT_TRUE(child<QPushButton>(page(), QStringLiteral("desktop-auth-approve"))->isEnabled());
    EXPECT_FALSE(page()->isApproved());
    EXPECT_EQ(approvals(), 0);
}

TEST_F(DesktopAuthScreenTest, TheDesktopProgramCannotShowTheProviderWindow) {
    // The program's own repository: no Google or Apple window here.
    test::DebugLogCapture log;
    world.start(QStringLiteral("/desktop-auth?id=%1&provider=google.com").arg(kId));
    approveWith(QStringLiteral("a1b2c3d4"));
    EXPECT_TRUE(test::waitUntil([&] { return !shownError().isEmpty(); }));
    EXPECT_EQ(shownError(), kNotApproved);
    EXPECT_EQ(approvals(), 0);
    // The typed code is not written anywhere.
    for (const QString& line : log.lines()) {
        // Case is ignored because the page may have changed the typed code to upper case before it
        // could be logged.
        EXPECT_FALSE(line.contains(QStringLiteral("a1b2c3d4"), Qt::CaseInsensitive))
            << line.toStdString();
    }
}

TEST_F(DesktopAuthScreenTest, WritesScreenshotsInLightAndDark) {
    startBrowserPage(QStringLiteral("/desktop-auth?id=%1&provider=google.com").arg(kId));
    // Four characters are too few, so the form is pictured together with its error.
    world.screenshots(QStringLiteral("desktop-auth-form"), [&] {
        approveWith(QStringLiteral("a1b2"));
        EXPECT_EQ(shownError(), kWrongForm);
    });
    world.go(QStringLiteral("/desktop-auth?id=broken"));
    world.screenshots(QStringLiteral("desktop-auth-invalid"));
    // The approved picture needs a request the service knows; `kId` would be refused. `next` still
    // has its default, so the window signs in.
    const auto [id, code] = startRequest(QStringLiteral("google.com"));
    world.go(QStringLiteral("/desktop-auth?id=%1&provider=google.com").arg(id));
    approveWith(code);
    ASSERT_TRUE(test::waitUntil([&] { return page()->isApproved(); }));
    world.screenshots(QStringLiteral("desktop-auth-approved"));
}
