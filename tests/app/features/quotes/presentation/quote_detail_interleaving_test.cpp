// The quote detail when the user does not wait for what they started: a
// late outcome lands on the detail it belongs to, never on the editor opened
// from it meanwhile, and nothing the detail says shows over the lock.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <chrono>

#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/security/app_lock_notifier.h"
#include "app/core/services/providers.h"
#include "app/features/lock/presentation/app_lock_screen.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "platform/router/router.h"
#include "tests/app/features/quotes/presentation/quote_screens_world.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;

namespace {

class QuoteDetailInterleavingTest : public test::QuoteScreensTest {
protected:
    bool storedDeleted() {
        return !storedQuote(quote.id).value(QStringLiteral("deletedAt")).isNull();
    }
    QuoteEditorScreen* shownEditor() const {
        return world->visible<QuoteEditorScreen>(QStringLiteral("QuoteEditorScreen"));
    }
    std::string location() const { return world->router().location().toStdString(); }
    // Opens the editor from the detail and types a new title; answers the
    // title field, null when the editor or the field did not show.
    QLineEdit* editAndType(QPointer<QuoteEditorScreen>& editor) {
        click(find<QPushButton>(QStringLiteral("quote-action-edit")));
        editor = world->waitFor<QuoteEditorScreen>(QStringLiteral("QuoteEditorScreen"));
        QLineEdit* title =
            editor ? world->visible<QLineEdit>(QStringLiteral("quote-title-field")) : nullptr;
        if (title) {
            title->selectAll();
            test::typeInto(title, QStringLiteral("Yeni başlık"));
        }
        return title;
    }

    Quote quote;
};

}  // namespace

TEST_F(QuoteDetailInterleavingTest,
       ADeleteThatEndsAfterTheEditorOpenedLeavesTheEditorAndWhatWasTyped) {
    const Customer customer =
        addCustomer(QStringLiteral("Acar Tesisat Ltd."), QStringLiteral("ayse@example.com"));
    quote = addQuote("DNV-2025-00012", "Acar Tesisat", QuoteStatus::draft, 0, customer.id);
    QPointer<QuoteDetailScreen> screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    // The store is slow to take the deletion, slower than any machine takes
    // to open the editor and type.
    test::injectFirestoreFault(world->signIn().engine().messenger(),
                               {.operation = QStringLiteral("commit"), .delay = 10s});
    click(screen->deleteButton());
    AppOverlay* dialog = waitForOverlay(QStringLiteral("quote-delete-dialog"));
    ASSERT_TRUE(dialog);
    click(dialog->findChild<QPushButton*>("quote-delete-confirm"));
    ASSERT_TRUE(noOverlay());

    // Meanwhile the user opens the editor and starts typing.
    QPointer<QuoteEditorScreen> editor;
    QLineEdit* title = editAndType(editor);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(title);

    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->isDeleted()) << "the delete ended before the editor was used";

    // The detail has taken the deletion's end (and closed what it would).
    ASSERT_TRUE(test::waitUntil([&] { return !screen || screen->isDeleted(); }, 30s));
    EXPECT_TRUE(storedDeleted());
    ASSERT_TRUE(editor) << "the editor was closed, now at " << location();
    EXPECT_EQ(shownEditor(), editor.data());
    EXPECT_EQ(title->text(), "Yeni başlık");

    // Leaving the editor does not come back to the deleted quote's detail.
    click(editor->findChild<QToolButton*>(QStringLiteral("quote-editor-back")));
    EXPECT_TRUE(test::waitUntil([&] { return !detail() && !shownEditor(); }))
        << "now at " << location();
    EXPECT_EQ(world->router().location(), "/quotes");
}

TEST_F(QuoteDetailInterleavingTest, TheLockedProgramOffersNoActionOfTheContentsMessages) {
    const Customer customer = addCustomer(QStringLiteral("Adressiz Ltd."));
    quote = addQuote("DNV-2025-00013", "Adressiz Ltd.", QuoteStatus::draft, 0, customer.id);
    ASSERT_TRUE(openDetail(quote));
    waitForCustomers(1);
    AppLockNotifier& lock = world->container().notifier(appLockProvider);
    test::await(lock.setPinAndEnable(QStringLiteral("2468"), false));
    // The customer has no address: the message with the way to the list stays.
    click(find<QPushButton>(QStringLiteral("quote-action-email")));
    ASSERT_TRUE(test::waitUntil([&] { return world->visible(QStringLiteral("quote-no-email")); }));

    lock.lock();
    ASSERT_TRUE(test::waitUntil([&] { return world->visible<AppLockScreen>(QString()); }));
    QTest::qWait(100);
    EXPECT_EQ(world->visible(QStringLiteral("quote-no-email")), nullptr);
    EXPECT_EQ(world->visible<QPushButton>(QStringLiteral("snack-bar-action")), nullptr)
        << "the content's message offers its action over the lock";
}

TEST_F(QuoteDetailInterleavingTest,
       ASendThatEndsWhileTheEditorIsOpenConfirmsOnTheDetailAfterwards) {
    const Customer customer =
        addCustomer(QStringLiteral("Acar Tesisat Ltd."), QStringLiteral("ayse@example.com"));
    quote = addQuote("DNV-2025-00014", "Acar Tesisat", QuoteStatus::draft, 0, customer.id);
    test::StandInReply reply = test::StandInReply::json(
        201, QByteArray(R"({"publicUrl":"https://app.example.test/q/7Hk2"})"));
    reply.delay = 1500ms;
    world->webService().respond(QStringLiteral("quotes/send"), reply);
    QPointer<QuoteDetailScreen> screen = openDetail(quote);
    ASSERT_TRUE(screen);
    waitForCustomers(1);
    click(find<QPushButton>(QStringLiteral("quote-action-email")));
    AppOverlay* confirm = waitForOverlay(QStringLiteral("quote-email-confirm"));
    ASSERT_TRUE(confirm);
    click(confirm->findChild<QPushButton*>("quote-email-send"));
    ASSERT_TRUE(world->webService().waitForRequests("quotes/send", 1));

    // While it goes, the user opens the editor and types.
    QPointer<QuoteEditorScreen> editor;
    QLineEdit* title = editAndType(editor);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(title);
    ASSERT_EQ(world->webService().count("quotes/send"), 1);

    // The e-mail went out and its status was written: nothing of it covers
    // the editor, which keeps the keyboard.
    ASSERT_TRUE(test::waitUntil(
        [&] { return storedQuote(quote.id).value(QStringLiteral("status")).toString() == "sent"; },
        30s));
    ASSERT_TRUE(
        test::waitUntil([&] { return snackBarText() != "Teklif e-postası hazırlanıyor…"; }));
    QTest::qWait(200);
    EXPECT_EQ(AppOverlay::topmost(), nullptr) << "a dialog opened over the editor";
    ASSERT_TRUE(editor);
    EXPECT_EQ(shownEditor(), editor.data());
    test::typeInto(title, QStringLiteral(" 2"));
    EXPECT_EQ(title->text(), "Yeni başlık 2");

    // Back on the quote's page, the confirmation shows there.
    click(editor->findChild<QToolButton*>(QStringLiteral("quote-editor-back")));
    ASSERT_TRUE(test::waitUntil([&] { return detail() == screen.data() && !shownEditor(); }));
    AppOverlay* sent = waitForOverlay(QStringLiteral("quote-sent-dialog"));
    ASSERT_TRUE(sent);
    EXPECT_TRUE(sent->findChild<QLabel*>("dialog-message")
                    ->text()
                    .endsWith(QStringLiteral("https://app.example.test/q/7Hk2")));
    click(sent->findChild<QPushButton*>("quote-sent-ok"));
    EXPECT_TRUE(noOverlay());
    EXPECT_FALSE(screen->isSending());
}

// A delete that fails while the program is locked: its message does not
// show over the lock, and it is not lost either: it comes once the lock
// opens, as the failure still stands.
TEST_F(QuoteDetailInterleavingTest, AFailureWhileLockedIsToldOnceTheLockOpens) {
    quote = addQuote("DNV-2025-00015", "Acar Tesisat", QuoteStatus::draft, 0);
    QPointer<QuoteDetailScreen> screen = openDetail(quote);
    ASSERT_TRUE(screen);
    AppLockNotifier& lock = world->container().notifier(appLockProvider);
    test::await(lock.setPinAndEnable(QStringLiteral("2468"), false));
    test::injectFirestoreFault(world->signIn().engine().messenger(),
                               {.operation = QStringLiteral("commit"),
                                .code = QStringLiteral("unavailable"),
                                .delay = 1s});
    test::DebugLogCapture debug;
    click(screen->deleteButton());
    AppOverlay* dialog = waitForOverlay(QStringLiteral("quote-delete-dialog"));
    ASSERT_TRUE(dialog);
    click(dialog->findChild<QPushButton*>("quote-delete-confirm"));
    ASSERT_TRUE(noOverlay());
    lock.lock();
    ASSERT_TRUE(test::waitUntil([&] { return world->visible<AppLockScreen>(QString()); }));
    ASSERT_TRUE(debug.linesStartingWith(QStringLiteral("Quote delete failed: ")).isEmpty())
        << "the delete ended before the lock came";

    ASSERT_TRUE(test::waitUntil(
        [&] { return !debug.linesStartingWith(QStringLiteral("Quote delete failed: ")).isEmpty(); },
        30s));
    QTest::qWait(100);
    EXPECT_EQ(snackBar(), nullptr) << snackBarText().toStdString();
    EXPECT_EQ(world->visible(QStringLiteral("snack-bar")), nullptr);

    lock.unlock();
    ASSERT_TRUE(test::waitUntil([&] { return !world->visible<AppLockScreen>(QString()); }));
    ASSERT_TRUE(test::waitUntil([&] {
        return snackBarText() == "Bir sorun oluştu. Lütfen tekrar deneyin.";
    })) << "now: "
        << snackBarText().toStdString();
    EXPECT_TRUE(snackBar()->isVisible());
    EXPECT_FALSE(storedDeleted());
    EXPECT_EQ(detail(), screen.data());
}
