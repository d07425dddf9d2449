#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/screen_guard.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/clock.h"
#include "app/features/notifications/presentation/notifications_sheet.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/quotes/data/quote_repository.h"
#include "app/features/quotes/domain/quote_calculator.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/shell/presentation/app_shell.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"
#include "tests/support/debug_log.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Numbers run from 1 and are padded to five digits, so the third entry is approval-3 with
// TKL-2025-00003 and Müşteri 3. Without a quoteId each approval points at its own unknown-N quote;
// with one, all of them share that quote.
QList<test::WebServiceStandIn::Approval> approvals(int count, const QString& quoteId = {}) {
    QList<test::WebServiceStandIn::Approval> list;
    for (int i = 1; i <= count; ++i) {
        list.append({QStringLiteral("approval-%1").arg(i),
                     quoteId.isEmpty() ? QStringLiteral("unknown-%1").arg(i) : quoteId,
                     QStringLiteral("TKL-2025-%1").arg(i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("Müşteri %1").arg(i)});
    }
    return list;
}

// The ids that approvals(count) hands out, in the same order, for comparing with what a read
// report sent.
QStringList ids(int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("approval-%1").arg(i);
    return out;
}

}  // namespace

// The sheet as the shell's bell opens it, over the whole app of a signed-in
// member, at a fixed moment.
class NotificationsSheetTest : public ::testing::Test {
protected:
    // Read reports succeed unless a test says otherwise; the failure tests call respond again for
    // the same path before they start the app.
    void SetUp() override {
        world.signInMember();
        world.webService().respond(QStringLiteral("quote-approvals/read"),
                                   test::StandInReply::json(200, "{}"));
    }

    // Replies that the first fetch should see must be set before this call. The clock override
    // keeps the app's now equal to kNow, so due dates and validity worked out from kNow do not
    // drift while a test runs.
    void start(QSize size = QSize(1280, 720)) {
        world.start(QStringLiteral("/dashboard"),
                    {clockProvider.overrideWithValue(AppClock::fixed(kNow, QTimeZone::utc()))},
                    size);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(world.waitFor(QStringLiteral("AppShellBody")), nullptr);
    }

    // Looked up anew at each call, so the polling conditions read the body that is on screen at
    // that moment.
    AppShellBody* body() { return world.waitFor<AppShellBody>(QStringLiteral("AppShellBody")); }

    // Opens the sheet with the bell.
    NotificationsSheet* open() {
        auto* bell = world.waitFor<QToolButton>(QStringLiteral("shell-notifications-button"));
        // ASSERT_NE cannot be used here, since it needs a function returning void. The failure is
        // recorded and null returned, which callers check before they use the sheet.
        EXPECT_NE(bell, nullptr);
        if (!bell)
            return nullptr;
        QTest::mouseClick(bell, Qt::LeftButton);
        return world.waitFor<NotificationsSheet>(QStringLiteral("NotificationsSheet"));
    }

    // Needs a sheet that is not null. It returns once the sheet has gone, but the read report that
    // closing sets off may still be under way, so callers wait for that request separately.
    void closeWithButton(NotificationsSheet* sheet) {
        QTest::mouseClick(sheet->findChild<QToolButton*>(QStringLiteral("notifications-close")),
                          Qt::LeftButton);
        ASSERT_TRUE(closed());
    }

    // Waits for both signs of closing: no overlay left on top and no visible sheet. Gives false if
    // that does not happen before the wait ends.
    bool closed() {
        return test::waitUntil([&] {
            return AppOverlay::topmost() == nullptr &&
                   world.visible(QStringLiteral("NotificationsSheet")) == nullptr;
        });
    }

    // One string per tile as "title | subtitle", so a single comparison checks the texts, their
    // order and how many there are. The name picks the kind of tile: approval, reminder or
    // expiring quote.
    QStringList tileTexts(NotificationsSheet* sheet, const QString& name) {
        QStringList out;
        for (NotificationTile* tile : sheet->findChildren<NotificationTile*>(name))
            out << tile->title() + QStringLiteral(" | ") + tile->subtitle();
        return out;
    }

    // Saves a quote whose number is built from its title, so "Kabul" appears as TKL-Kabul.
    // issueDaysAgo counts back from kNow and settles the quote's place in the list, while
    // validUntil decides whether it is about to expire.
    Quote addQuote(const QString& title, const QDateTime& validUntil, QuoteStatus status,
                   int issueDaysAgo) {
        Quote quote;
        quote.organizationId = world.organizationId();
        quote.number = QStringLiteral("TKL-%1").arg(title);
        quote.customerName = QStringLiteral("Acar Ltd");
        quote.title = title;
        quote.currency = QStringLiteral("TRY");
        quote.issueDate = kNow.addDays(-issueDaysAgo);
        quote.validUntil = validUntil;
        quote.status = status;
        quote.items = {QuoteItem{QuoteItem::newId(), "Boya", "", 1000, "m2", 5000,
                                 DiscountType::none, 0, 2000}};
        quote.totals = QuoteCalculator::calculate(quote.items);
        QuoteRepository repository(world.db());
        // The id is known only once create has finished. Storing it in the local copy lets a test
        // put it in an approval or compare it with the quote a page shows.
        quote.id = test::await(repository.create(quote, world.uid()));
        return quote;
    }

    // Saved before the start or while the sheet is open; both are used. An empty customer is
    // allowed and makes the tile show a general subtitle instead.
    void addReminder(const QString& title, const QString& customer, const QDateTime& due,
                     bool completed = false) {
        PriceReminder reminder;
        reminder.organizationId = world.organizationId();
        reminder.title = title;
        reminder.customerName = customer;
        reminder.dueDate = due;
        reminder.completed = completed;
        FirestorePriceReminderRepository repository(world.db());
        test::await(repository.save(reminder, world.uid()));
    }

    // Waits for exactly this many quotes in the provider. Opening the sheet earlier could show a
    // list that is short only because the quotes had not arrived.
    bool quotesLoaded(int count) {
        return test::waitUntil([&] {
            const auto quotes = world.container().read(quotesProvider).valueOrNull();
            return quotes && quotes->size() == count;
        });
    }

    // Today's date at 09:30 UTC, taken once per test. The tests derive their dates from it, so
    // they hold on whatever day they run.
    const QDateTime kNow = QDateTime(QDate::currentDate(), QTime(9, 30), Qt::UTC);
    test::AppWorld world;
};

// The list stops at four tiles, yet closing reports all six ids, including the two the member
// never saw as tiles. The bell's count must reach six before the sheet opens, or the sheet would
// start from an incomplete list.
TEST_F(NotificationsSheetTest, SixApprovalsShowFourAndAllSixAreMarkedReadInOneCallOnClose) {
    world.webService().respondWithApprovals(approvals(6));
    start();
    ASSERT_TRUE(test::waitUntil([&] { return body()->approvalsCount() == 6; }));
    // The starting point for the check that closing causes another fetch, since the app has
    // already fetched at least once by now.
    const int fetchesBefore = world.webService().count(QStringLiteral("quote-approvals"));

    NotificationsSheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->showsEmptyState());
    EXPECT_NE(world.waitFor(QStringLiteral("notifications-approvals-heading")), nullptr);
    EXPECT_EQ(world.visible(QStringLiteral("notifications-follow-up-heading")), nullptr);
    EXPECT_EQ(tileTexts(sheet, QStringLiteral("notification-approval")),
              QStringList({"Teklifiniz onaylandı | TKL-2025-00001 · Müşteri 1",
                           "Teklifiniz onaylandı | TKL-2025-00002 · Müşteri 2",
                           "Teklifiniz onaylandı | TKL-2025-00003 · Müşteri 3",
                           "Teklifiniz onaylandı | TKL-2025-00004 · Müşteri 4"}));
    // Most of the height, on a sheet with its drag handle.
    EXPECT_EQ(sheet->height(), qRound(world.app().height() * 0.78));
    EXPECT_NE(world.visible(QStringLiteral("sheet-drag-handle")), nullptr);
    // Every text is Turkish whatever the language.
    world.setLanguage(QStringLiteral("de"));
    EXPECT_EQ(world.visible<QLabel>(QStringLiteral("notifications-title"))->text(),
              "Bildirim merkezi");

    closeWithButton(sheet);
    ASSERT_TRUE(world.webService().waitForRequests(QStringLiteral("quote-approvals/read")));
    // One inner list means one request, and that request carries approval-1 to approval-6 in
    // order.
    EXPECT_EQ(world.webService().approvalIdsMarkedRead(), QList<QStringList>{ids(6)});
    // Then the approvals are fetched again at once.
    EXPECT_TRUE(
        world.webService().waitForRequests(QStringLiteral("quote-approvals"), fetchesBefore + 1));
    // Lets the event loop run a little longer, so that a second report would arrive in time to be
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(world.webService().count(QStringLiteral("quote-approvals/read")), 1);
}

// The data is not empty: a quote that ran out yesterday and a completed reminder are stored, and
// both must be left out.
TEST_F(NotificationsSheetTest, WithNothingToShowItSaysSoAndClosingSendsNothing) {
    world.webService().respondWithApprovals({});
    addQuote(QStringLiteral("Eski"), kNow.addDays(-1), QuoteStatus::sent, 20);
    addReminder(QStringLiteral("Bitti"), QString(), kNow.addDays(1), true);
    start();
    // Both waits come before opening, so the empty state is reached with the quotes loaded and the
    // approvals asked for, not merely because nothing had come in yet.
    ASSERT_TRUE(quotesLoaded(1));
    ASSERT_TRUE(world.webService().waitForRequests(QStringLiteral("quote-approvals")));
    const int fetchesBefore = world.webService().count(QStringLiteral("quote-approvals"));

    NotificationsSheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->showsEmptyState());
    // Gathers every visible label with text, so a heading or tile label that should not be there
    // fails the comparison as well as a missing one.
    QStringList texts;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    EXPECT_EQ(texts, QStringList({"Bildirim merkezi",
                                  "Müşteri onayları, yaklaşan işler ve süresi dolmak üzere olan "
                                  "teklifleriniz.",
                                  "Şu anda yeni bildiriminiz yok", "Her şey yolunda görünüyor."}));
    world.screenshots(QStringLiteral("notifications-sheet-empty"));

    // Closed by Esc, by a click outside: nothing is reported, nothing fetched.
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(closed());
    sheet = open();
    ASSERT_NE(sheet, nullptr);
    AppOverlay* overlay = AppOverlay::of(sheet);
    // Five pixels below the overlay's top edge, halfway across. The sheet takes 0.78 of the
    // window's height from the bottom, which leaves this strip uncovered.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(overlay->width() / 2, 5));
    ASSERT_TRUE(closed());
    // A request sent late would still be counted after this pause; without it the two checks could
    // pass too early.
    QTest::qWait(50);
    EXPECT_EQ(world.webService().count(QStringLiteral("quote-approvals/read")), 0);
    EXPECT_EQ(world.webService().count(QStringLiteral("quote-approvals")), fetchesBefore);
}

// Quotes and reminders treat the past differently: a reminder two days overdue is listed first,
// while a quote that ran out an hour ago is dropped. Of the five open reminders only the four due
// earliest are shown, so the one due in 20 days is missing.
TEST_F(NotificationsSheetTest, ListsOpenRemindersByDueDateAndQuotesAboutToExpire) {
    world.webService().respondWithApprovals({});
    const qint64 hour = 3600;
    // Newest issue date first in the quote list.
    addQuote(QStringLiteral("Kabul"), kNow.addDays(2), QuoteStatus::accepted, 1);
    // 7 days and 23 hours is 191 hours, one hour short of the eight days at which the next quote
    // is left out. The pair fixes the limit from both sides, and the draft and accepted states
    // show that a quote need not be sent to be listed.
    addQuote(QStringLiteral("Sınırda"), kNow.addSecs(7 * 24 * hour + 23 * hour), QuoteStatus::draft,
             2);
    addQuote(QStringLiteral("Tam sekiz gün"), kNow.addDays(8), QuoteStatus::sent, 3);
    addQuote(QStringLiteral("Geçmiş"), kNow.addSecs(-hour), QuoteStatus::sent, 4);
    addReminder(QStringLiteral("Cephe boyası"), QStringLiteral("Kaya Yapı"), kNow.addDays(3));
    addReminder(QStringLiteral("Kombi bakımı"), QString(), kNow.addDays(-2));
    addReminder(QStringLiteral("Tamamlandı"), QStringLiteral("Ege"), kNow.addDays(-5), true);
    addReminder(QStringLiteral("Pano"), QStringLiteral("Marmara"), kNow.addDays(10));
    addReminder(QStringLiteral("Tesisat"), QStringLiteral("Aksoy"), kNow.addDays(1));
    addReminder(QStringLiteral("Çatı"), QStringLiteral("Demir"), kNow.addDays(20));
    start();
    ASSERT_TRUE(quotesLoaded(4));

    NotificationsSheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    // The feed itself holds four entries, so the limit applies to the data and not just to the
    // tiles drawn from it.
    ASSERT_TRUE(test::waitUntil([&] { return sheet->feed().openReminders.size() == 4; }));
    EXPECT_EQ(world.visible(QStringLiteral("notifications-approvals-heading")), nullptr);
    EXPECT_NE(world.waitFor(QStringLiteral("notifications-follow-up-heading")), nullptr);
    EXPECT_EQ(tileTexts(sheet, QStringLiteral("notification-reminder")),
              QStringList({"Kombi bakımı | Fiyat hatırlatıcısı", "Tesisat | Aksoy",
                           "Cephe boyası | Kaya Yapı", "Pano | Marmara"}));
    EXPECT_EQ(tileTexts(sheet, QStringLiteral("notification-expiring-quote")),
              QStringList({"Kabul | TKL-Kabul · Acar Ltd", "Sınırda | TKL-Sınırda · Acar Ltd"}));

    // The sheet follows its lists while it is open.
    addReminder(QStringLiteral("Acil keşif"), QStringLiteral("Yıldız"), kNow.addDays(-9));
    // Due nine days ago, the new reminder goes ahead of the one due two days ago. The tiles are
    // searched again on each try, because the list may be rebuilt between tries.
    EXPECT_TRUE(test::waitUntil([&] {
        const QStringList shown = tileTexts(sheet, QStringLiteral("notification-reminder"));
        return !shown.isEmpty() && shown.first() == "Acil keşif | Yıldız";
    }));
    world.screenshots(QStringLiteral("notifications-sheet"));
}

// The app starts before the approvals are set, and the timer is fired by hand to fetch them. The
// reply has to be in place before the timer fires, or the fetch would bring back the earlier one.
TEST_F(NotificationsSheetTest, AnEntryClosesTheSheetAndThenOpensItsPage) {
    start();
    // Valid for 30 days, so it stays out of the expiring list and leaves the quote ending in two
    // days as the first tile there.
    const Quote approved =
        addQuote(QStringLiteral("Onaylı"), kNow.addDays(30), QuoteStatus::sent, 1);
    const Quote expiring =
        addQuote(QStringLiteral("Bitiyor"), kNow.addDays(2), QuoteStatus::sent, 2);
    addReminder(QStringLiteral("Kombi bakımı"), QString(), kNow.addDays(1));
    ASSERT_TRUE(quotesLoaded(2));
    // The first approval names a stored quote and opens its detail page. The second names a quote
    // that is not in the list, so its tile leads to the quote list instead.
    auto list = approvals(1, approved.id);
    list.append({QStringLiteral("approval-2"), QStringLiteral("not-loaded"),
                 QStringLiteral("TKL-2024-00009"), QStringLiteral("Eski Müşteri")});
    world.webService().respondWithApprovals(list);
    world.approvalsTimer().fireLatest();
    ASSERT_TRUE(test::waitUntil([&] { return body()->approvalsCount() == 2; }));

    const struct {
        const char* tile;
        int position;
        const char* location;
        QString shows;  // the quote the page opened shows, when it is a quote's
    } cases[] = {
        {"notification-approval", 0, "/quotes/detail", approved.id},
        {"notification-approval", 1, "/quotes", {}},
        {"notification-reminder", 0, "/price-reminders", {}},
        {"notification-expiring-quote", 0, "/quotes/detail", expiring.id},
    };
    // Each round goes back to the dashboard first, because the round before it ended on another
    // page.
    for (const auto& c : cases) {
        world.go(QStringLiteral("/dashboard"));
        NotificationsSheet* sheet = open();
        ASSERT_NE(sheet, nullptr) << c.tile;
        // Waits until there are more tiles than the position, which keeps the index below within
        // range.
        ASSERT_TRUE(test::waitUntil([&] {
            return sheet->findChildren<NotificationTile*>(QString::fromLatin1(c.tile)).size() >
                   c.position;
        })) << c.tile;
        QTest::mouseClick(
            sheet->findChildren<NotificationTile*>(QString::fromLatin1(c.tile))[c.position],
            Qt::LeftButton);
        EXPECT_TRUE(closed()) << c.tile;
        EXPECT_TRUE(test::waitUntil([&] {
            return world.router().location() == QLatin1String(c.location);
        })) << c.tile
            << " " << world.router().location().toStdString();
        if (!c.shows.isEmpty()) {
            EXPECT_TRUE(test::waitUntil([&] {
                // The page may be the detail screen itself or may contain it, so both are tried.
                // Comparing the quote's id proves that the right quote opened, which the location
                // alone does not tell.
                QWidget* page = world.router().view()->currentPage();
                auto* detail = qobject_cast<QuoteDetailScreen*>(page);
                if (!detail && page)
                    detail = page->findChild<QuoteDetailScreen*>();
                return detail && detail->isVisible() && detail->shownQuote().id == c.shows;
            })) << c.tile;
        }
    }
}

TEST_F(NotificationsSheetTest, AnEntryStillNavigatesAfterTheShellChangedItsLayout) {
    world.webService().respondWithApprovals({});
    addReminder(QStringLiteral("Kombi bakımı"), QString(), kNow.addDays(1));
    start();
    NotificationsSheet* sheet = open();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !sheet->tiles().isEmpty(); }));
    // The top bar that opened it goes with the desktop layout.
    QPointer<QWidget> topBar = world.visible(QStringLiteral("DesktopTopBar"));
    world.app().resize(899, 800);
    // Objects given to deleteLater stay alive until their deferred delete event is handled, so
    // these events are sent explicitly. The QPointer turns null once the bar is destroyed, and
    // only then is the tile clicked, so the navigation cannot lean on the bar.
    EXPECT_TRUE(test::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return topBar.isNull();
    }));
    QTest::mouseClick(sheet->tiles().first(), Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(test::waitUntil([&] { return world.router().location() == "/price-reminders"; }));
}

// The 500 reply replaces the one from SetUp. After the failure the approvals still count as
// unread, which is why the same two ids go out again at the second closing.
TEST_F(NotificationsSheetTest, AFailedReadReportIsLoggedAndToldAndTriedAgainNextTime) {
    world.webService().respondWithApprovals(approvals(2));
    world.webService().respond(QStringLiteral("quote-approvals/read"),
                               test::StandInReply::json(500, R"({"message":"Sunucu hatası"})"));
    start();
    ASSERT_TRUE(test::waitUntil([&] { return body()->approvalsCount() == 2; }));
    const int fetchesBefore = world.webService().count(QStringLiteral("quote-approvals"));
    // Capturing starts before the sheet closes, since the line is written as a result of closing.
    test::DebugLogCapture log;

    closeWithButton(open());
    SnackBar* bar = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        bar = world.visible<SnackBar>(QStringLiteral("notifications-read-failed"));
        return bar != nullptr;
    }));
    // Its own words, not the failure's, for 4 s.
    EXPECT_EQ(bar->message(), "Bildirim okundu bilgisi kaydedilemedi. Tekrar deneyin.");
    EXPECT_EQ(bar->timedDuration(), std::chrono::milliseconds(4000));
    // The log carries the service's own message, Sunucu hatası, while the bar above shows a fixed
    // text.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("Marking quote approvals as read failed: ")),
              QStringList{"Marking quote approvals as read failed: Sunucu hatası"});
    // Not fetched again: the bell keeps its count.
    QTest::qWait(50);
    EXPECT_EQ(world.webService().count(QStringLiteral("quote-approvals")), fetchesBefore);
    EXPECT_EQ(body()->approvalsCount(), 2);
    world.screenshots(QStringLiteral("notifications-read-failed"));

    // The next opening and closing reports them again; a newer failure
    // replaces the message shown.
    closeWithButton(open());
    ASSERT_TRUE(world.webService().waitForRequests(QStringLiteral("quote-approvals/read"), 2));
    EXPECT_EQ(world.webService().approvalIdsMarkedRead(), QList<QStringList>({ids(2), ids(2)}));
    // Waits for the second failure to be logged before looking at the messenger. Nothing waiting
    // then means the two messages did not line up one behind the other.
    ASSERT_TRUE(test::waitUntil(
        [&] { return log.linesStartingWith(QStringLiteral("Marking")).size() == 2; }));
    auto* messenger = SnackBarMessenger::of(&world.app());
    EXPECT_EQ(messenger->waiting(), 0);
}

// The sheet is opened directly with a throwaway widget as opener, so that the opener can be
// deleted while the sheet stays open.
TEST_F(NotificationsSheetTest, WhenTheOpeningScreenIsGoneOnlyTheDebugLineIsWritten) {
    world.webService().respondWithApprovals(approvals(1));
    world.webService().respond(QStringLiteral("quote-approvals/read"),
                               test::StandInReply::json(503, "{}"));
    start();
    ASSERT_TRUE(test::waitUntil([&] { return body()->approvalsCount() == 1; }));
    test::DebugLogCapture log;
    auto* opener = new QWidget(body());
    bool finished = false;
    // The coroutine uses the captures through the lambda object, so run has to outlive it. It is a
    // local of the test, and the wait on finished below lets the coroutine end first.
    auto run = [&]() -> QCoro::Task<void> {
        co_await showNotificationsSheet(opener);
        finished = true;
    };
    runDetached(run(), QStringLiteral("test: "));
    NotificationsSheet* sheet =
        world.waitFor<NotificationsSheet>(QStringLiteral("NotificationsSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return !sheet->tiles().isEmpty(); }));
    // Deleted before closing, so the failed report comes back when there is no opener left to show
    // a message from.
    delete opener;
    closeWithButton(sheet);
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    // The 503 reply has no message in its body, so the line ends with a fallback text in place of
    // the service's words.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("Marking quote approvals as read failed: ")),
              QStringList{"Marking quote approvals as read failed: Bildirim okundu bilgisi "
                          "kaydedilemedi."});
    EXPECT_EQ(world.visible(QStringLiteral("notifications-read-failed")), nullptr);
    EXPECT_EQ(SnackBarMessenger::of(&world.app())->current(), nullptr);
}
