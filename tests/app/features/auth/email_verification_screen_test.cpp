/*
 * Exercises the screen that holds back a signed-in account until its e-mail address is verified.
 * The fixture creates the account before the app starts, so the gate has it from the outset. Time
 * is driven by hand through the world's cool-down ticker, which also reports how many timers run,
 * and sent mail is read back from an outbox. Together they show when a resend is allowed, what a
 * check answers, and that leaving the screen stops its timer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>

#include "app/app.h"
#include "app/core/routing/gate_view.h"
#include "app/core/services/preferences_controller.h"
#include "app/features/auth/presentation/auth_screen.h"
#include "app/features/auth/presentation/email_verification_screen.h"
#include "platform/router/router.h"
#include "tests/app/features/auth/screen_driver.h"
#include "tests/support/app_world.h"
#include "tests/support/auth_outbox.h"
#include "tests/support/custom_token.h"

using namespace dorvane;
using namespace dorvane::app;
using test::child;
using test::click;

namespace {

const QString kEmail = QStringLiteral("selin@example.com");
const QString kWelcome = QStringLiteral("E-posta adresiniz doğrulandı. Hoş geldiniz!");
const QString kNotYet =
    QStringLiteral("Doğrulama henüz tamamlanmamış. E-postadaki bağlantıya dokunun.");

}  // namespace

// Tests call `startUnverified()` first and then reach the screen through the lookups below; the
// account without an address sets itself up instead.
class EmailVerificationScreenTest : public ::testing::Test {
protected:
    // A signed-in account whose address is not verified: every gate shows
    // the verification screen.
    void startUnverified() {
        // Creating the account also signs it in, which is why no separate sign-in follows.
        // Onboarding is completed only after the start, through the running app's container.
        test::await(world.auth().createUserWithEmailAndPassword(kEmail, test::kAppWorldPassword));
        world.start(QStringLiteral("/"));
        test::await(world.container().notifier(preferencesProvider).completeOnboarding());
    }

    // Waits for the screen and looks it up anew at each call. Tests that expect it to be destroyed
    // keep a `QPointer` instead, as calling this again would wait for a screen that is gone.
    EmailVerificationScreen* screen() {
        return world.waitFor<EmailVerificationScreen>(QStringLiteral("EmailVerificationScreen"));
    }
    QPushButton* resendButton() {
        return child<QPushButton>(screen(), QStringLiteral("verification-resend"));
    }
    QPushButton* checkButton() {
        return child<QPushButton>(screen(), QStringLiteral("verification-check"));
    }

    test::AppWorld world;
};

TEST_F(EmailVerificationScreenTest, TheResendWaitsFortyFiveTicksThenSixtyAfterEachMailSent) {
    startUnverified();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(test::labelText(screen(), QStringLiteral("verification-email")), kEmail);
    EXPECT_EQ(test::labelText(screen(), QStringLiteral("verification-help")),
              QStringLiteral("Yardım: destek@dorvane.com"));
    EXPECT_EQ(world.cooldownTicker().running(), 1);
    EXPECT_EQ(world.cooldownTicker().latestInterval(), std::chrono::milliseconds(1000));

    // One second a tick, the button usable at 0.
    const struct {
        // A running total, not an increment: the loop ticks only the difference, so going from 1
        // to 44 sends 43 ticks and leaves 45 - 44 = 1 second on the label.
        int ticks;  // in all, since opening
        const char* label;
        bool enabled;
    } steps[] = {
        {0, "Tekrar gönder (45 sn)", false},
        {1, "Tekrar gönder (44 sn)", false},
        {44, "Tekrar gönder (1 sn)", false},
        {45, "Doğrulama e-postasını tekrar gönder", true},
        {50, "Doğrulama e-postasını tekrar gönder", true},
    };
    int done = 0;
    for (const auto& step : steps) {
        // The last step sends five more ticks after the count reached 0; label and button must not
        // change, so the count neither goes negative nor restarts.
        world.cooldownTicker().tick(step.ticks - done);
        done = step.ticks;
        EXPECT_EQ(resendButton()->text(), QString::fromUtf8(step.label)) << step.ticks;
        EXPECT_EQ(resendButton()->isEnabled(), step.enabled) << step.ticks;
        EXPECT_TRUE(checkButton()->isEnabled()) << "the check needs no wait";
    }
    EXPECT_EQ(world.cooldownTicker().running(), 0) << "the timer stops at 0";

    // A successful resend: the mail, its message for 4 s, 60 s more.
    const int mailsBefore = static_cast<int>(test::readOutbox().size());
    click(screen(), QStringLiteral("verification-resend"));
    app::SnackBar* bar =
        test::waitForSnackBar(screen(), QStringLiteral("Doğrulama e-postası yeniden gönderildi."));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->timedDuration(), std::chrono::milliseconds(4000));
    EXPECT_EQ(test::readOutbox().size(), mailsBefore + 1);
    EXPECT_EQ(resendButton()->text(), QStringLiteral("Tekrar gönder (60 sn)"));
    EXPECT_FALSE(resendButton()->isEnabled());
    EXPECT_EQ(world.cooldownTicker().running(), 1);
    // Stops one tick short of 60, so the cool-down is still active when `resend()` is called
    // directly below, past the disabled button.
    world.cooldownTicker().tick(59);
    EXPECT_EQ(resendButton()->text(), QStringLiteral("Tekrar gönder (1 sn)"));
    // Not even a direct call sends while it counts.
    screen()->resend();
    // Gives a wrongly started send a chance to run before the outbox is counted again.
    QCoreApplication::processEvents();
    EXPECT_EQ(test::readOutbox().size(), mailsBefore + 1);
}

TEST_F(EmailVerificationScreenTest, IVerifiedTellsTheStateAndTheVerifiedAccountMovesTheGateOn) {
    startUnverified();
    // Turns null when the screen is destroyed, which is how the test later sees that the gate has
    // moved on.
    QPointer<EmailVerificationScreen> shown = screen();
    ASSERT_TRUE(shown);
    // Sent through the auth object, not the resend button, which is still counting down at this
    // point.
    test::await(world.auth().sendEmailVerification());

    // Before the link: the screen stays and says so.
    click(shown, QStringLiteral("verification-check"));
    test::waitForSnackBar(shown, kNotYet);
    // The message can appear before the check has finished, so the button is examined only once
    // the screen is idle.
    EXPECT_TRUE(test::waitUntil([&] { return shown && !shown->isBusy(); }));
    EXPECT_TRUE(checkButton()->isEnabled());

    // The link of the mail, opened in a browser; then "I verified".
    const auto mails = test::readOutbox();
    ASSERT_FALSE(mails.isEmpty());
    // Verifies the address at the service only; the app learns of it through the second check.
    ASSERT_EQ(test::httpGet(mails.last().link).status, 200);
    // Removes the earlier "not yet" message; otherwise the look for a snack bar at the end could
    // find it and fail on old text.
    test::clearSnackBars(shown);
    // The screen is about to be destroyed, so the later search for a snack bar starts from the
    // app's own widget.
    QWidget* root = &world.app();
    click(shown, QStringLiteral("verification-check"));
    // The refreshed account reaches the gate, which goes on to company
    // set-up; the screen and its timer go. The welcome shows only when the
    // answer comes while the screen is still there (the gate is usually
    // quicker); "not yet" never shows.
    EXPECT_TRUE(test::waitUntil([&] { return shown.isNull(); }));
    QCoreApplication::processEvents();
    if (app::SnackBar* bar = test::currentSnackBar(root)) {
        EXPECT_EQ(bar->message(), kWelcome);
    }
    EXPECT_TRUE(world.auth().currentUser()->emailVerified);
    EXPECT_EQ(world.cooldownTicker().running(), 0);
    // The gate swaps what it shows without navigating, so the route is the same as at the start.
    EXPECT_EQ(world.router().location(), QStringLiteral("/"));
}

TEST_F(EmailVerificationScreenTest, AFailedResendShowsTheServicesMessageAndStaysUsable) {
    startUnverified();
    // Runs the opening cool-down out, since the resend button is disabled until then. The count of
    // started timers is taken afterwards, as the baseline for the last check.
    world.cooldownTicker().tick(45);
    const int started = world.cooldownTicker().started();
    // The outbox cannot be written: a file stands where its folder was.
    const QString outbox = QDir(world.dataDir()).filePath(QStringLiteral("outbox"));
    // The folder has to go first, because a file cannot be created under a name that a directory
    // holds. With a plain file there, no mail can be stored and the send fails at the service.
    QDir(outbox).removeRecursively();
    QFile blocker(outbox);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    click(screen(), QStringLiteral("verification-resend"));
    test::waitForSnackBar(screen(),
                          QStringLiteral("The sign-in service could not complete the request."));
    EXPECT_TRUE(test::waitUntil([&] { return !screen()->isBusy(); }));
    EXPECT_TRUE(resendButton()->isEnabled());
    EXPECT_EQ(resendButton()->text(), QStringLiteral("Doğrulama e-postasını tekrar gönder"));
    // Only a mail that was sent starts the 60 seconds; after a failure the user can try again at
    // once.
    EXPECT_EQ(world.cooldownTicker().started(), started) << "no new cool-down";
}

TEST_F(EmailVerificationScreenTest, AnotherAccountSignsOutAndLeavingStopsTheTimer) {
    startUnverified();
    QPointer<EmailVerificationScreen> shown = screen();
    // Confirms that a timer is running, so the 0 at the end shows that leaving stopped it.
    EXPECT_EQ(world.cooldownTicker().running(), 1);
    click(shown, QStringLiteral("verification-sign-out"));
    EXPECT_NE(world.waitFor<AuthScreen>(QStringLiteral("AuthScreen")), nullptr);
    // The sign-in screen may appear before the old one is destroyed, so the timer is counted only
    // after the pointer has turned null.
    EXPECT_TRUE(test::waitUntil([&] { return shown.isNull(); }));
    EXPECT_FALSE(world.auth().currentUser());
    EXPECT_EQ(world.cooldownTicker().running(), 0);
}

TEST_F(EmailVerificationScreenTest, AnAccountWithoutAnAddressSeesAnEmptyBox) {
    // Must precede `signCustomToken`, which signs with this key. `startUnverified()` is no use
    // here because it creates an account with an address.
    test::useTestCustomTokenKey();
    // Signed in by a custom token without e-mail or provider: neither
    // verified nor a Google or Apple account.
    test::await(world.auth().signInWithCustomToken(
        test::signCustomToken(test::CustomToken(QStringLiteral("no-mail-uid")))));
    world.start(QStringLiteral("/"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(child<QLabel>(screen(), QStringLiteral("verification-email"))->text(), QString());
    // The box keeps its place in the layout although its label has nothing to show.
    EXPECT_TRUE(child<QWidget>(screen(), QStringLiteral("verification-email-box"))->isVisible());
}

TEST_F(EmailVerificationScreenTest, WritesScreenshotsInLightAndDark) {
    startUnverified();
    world.screenshots(QStringLiteral("email-verification"), [&] { ASSERT_NE(screen(), nullptr); });
    // Ends the cool-down so the second set of pictures shows the resend button usable, next to the
    // "not yet" message that the callback waits for.
    world.cooldownTicker().tick(45);
    click(screen(), QStringLiteral("verification-check"));
    world.screenshots(QStringLiteral("email-verification-checked"),
                      [&] { test::waitForSnackBar(screen(), kNotYet); });
}
