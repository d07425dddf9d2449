/*
 * Drives the price reminder list and its editor in the running app with clicks and keys, then
 * checks both what the widgets show and what the store holds. The fixture signs a member in but
 * does not start the app, so a test can first write reminders, customers and faults and only then
 * call open(). Writes reach the list through the store's snapshots, so a check that depends on one
 * polls, while a change of filter is compared right after the click. Dates derive from one fixed
 * instant, which makes labels and stored timestamps exact. A few checks call layout and text
 * helpers directly, and one test mounts the screen by itself with overridden providers.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app.h"
#include "app/core/design_system/app_bottom_sheet.h"
#include "app/core/design_system/app_dialog.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/controlled_check_box.h"
#include "app/core/design_system/segmented_control.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/clock.h"
#include "app/core/services/providers.h"
#include "app/features/customers/data/customer_repository.h"
#include "app/features/price_reminders/application/price_reminders_providers.h"
#include "app/features/price_reminders/data/firestore_price_reminder_repository.h"
#include "app/features/price_reminders/presentation/price_reminders_screen.h"
#include "app/features/price_reminders/presentation/reminder_card.h"
#include "app/features/price_reminders/presentation/reminder_editor.h"
#include "app/features/price_reminders/presentation/summary.h"
#include "platform/cloud/timestamp.h"
#include "platform/firestore/firestore.h"
#include "platform/router/router.h"
#include "platform/state/provider_scope.h"
#include "tests/support/app_world.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using test::AppWorld;

namespace {

using P = PriceReminderPriority;

// Must stay above kNow, which is built from it: globals of one source file are initialised in the
// order they are written.
const QTimeZone kIstanbul(QByteArrayLiteral("Europe/Istanbul"));
// Tuesday, 20 May 2025, 10:00 in Istanbul.
const QDateTime kNow(QDate(2025, 5, 20), QTime(10, 0), kIstanbul);

// Sends a press and a release to the middle of the widget. ASSERT_TRUE returns from this helper
// only, so a null widget marks the test as failed but the caller runs on; callers that go on to
// use the widget need an assertion of their own.
void click(QWidget* widget) {
    ASSERT_TRUE(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Keeps the order of the cards, so comparing the result checks the sorting as well as the content.
QStringList titles(const QList<ReminderCard*>& cards) {
    QStringList out;
    for (const ReminderCard* card : cards)
        out << card->titleLabel()->text();
    return out;
}

// Each test gets its own signed-in world. Reminders go in through the repository and are read back
// as raw documents, so a wrong widget and a wrong write show up as separate failures.
class PriceRemindersScreenTest : public ::testing::Test {
protected:
    // The sign-in comes first because it yields the organisation and the uid that the later writes
    // carry. The app is not started here: open() does that, after the test has prepared the store.
    void SetUp() override {
        world = std::make_unique<AppWorld>();
        organizationId = world->signInMember();
        uid = world->uid();
        repository = std::make_unique<FirestorePriceReminderRepository>(world->db());
    }

    // Stops the app before the faults are lifted, then clears those a test planted but did not use
    // up.
    void TearDown() override {
        world->stop();
        test::clearFirestoreFaults(world->signIn().engine().messenger());
    }

    // The list at "/price-reminders" on the fixed clock.
    PriceRemindersScreen* open(QSize size = QSize(1280, 720),
                               const QString& location = QStringLiteral("/price-reminders")) {
        // The clock is overridden at the start, so "now" in the app is kNow, the same instant
        // add() counts from. A test may call this again for another window size; it must then use
        // the newly returned screen. Check the result before use, since the wait can fail.
        world->start(location, {clockProvider.overrideWithValue(AppClock::fixed(kNow, kIstanbul))},
                     size);
        return world->waitFor<PriceRemindersScreen>(QStringLiteral("PriceRemindersScreen"));
    }

    // A reminder of the member's organisation, stored under `id`.
    PriceReminder add(const QString& id, const QString& title, P priority, qint64 dueInHours,
                      bool completed = false, const QString& customerName = QString(),
                      const QString& notes = QString()) {
        // Returns the reminder as it was saved, so a test can change a field and save it again
        // under the same id.
        PriceReminder r;
        r.id = id;
        r.organizationId = organizationId;
        r.title = title;
        r.priority = priority;
        // Hours count from kNow and may be negative for an overdue reminder: 24 gives 21 May
        // 10:00, -30 gives 19 May 04:00.
        r.dueDate = kNow.addSecs(dueInHours * 3600);
        r.completed = completed;
        r.customerName = customerName;
        r.notes = notes;
        // Waits for the write, so the document exists when the test goes on. The list may still
        // need a snapshot to show it.
        test::await(repository->save(r, uid));
        return r;
    }

    QString addCustomer(const QString& name) {
        Customer c;
        c.organizationId = organizationId;
        c.name = name;
        // The awaited result is the new customer's id, which the linking test compares with the
        // editor's customerId.
        return test::await(CustomerRepository(world->db()).save(c, uid));
    }

    // Reads the document itself, not the screen. A field the document lacks comes back as
    // undefined rather than null, so an isNull() check on the result also demands that the field
    // is there.
    QCborMap stored(const QString& id) {
        return test::await(world->db().doc(QStringLiteral("priceReminders/") + id).get()).data();
    }
    // Every stored reminder document (of any organisation: read back through
    // the privileged handle).
    QList<QCborMap> storedReminders() {
        // Deleting only sets deletedAt, so a deleted reminder would still be counted here. The
        // query asks for no order; callers use the size or the sole document.
        QList<QCborMap> all;
        const auto snapshot =
            test::await(world->privileged().db().collection("priceReminders").get());
        for (const auto& doc : snapshot.docs())
            all << doc.data();
        return all;
    }

    // Polls until the titles match exactly, order included, and returns false when the time runs
    // out. It succeeds at once if the list already matches, so it cannot prove that nothing
    // changes; tests for that wait a moment and compare directly.
    bool showsTitles(PriceRemindersScreen* screen, const QStringList& expected) {
        return test::waitUntil([&] { return titles(screen->cards()) == expected; });
    }
    // Finds the first card with this title, or nullptr, so titles should be unique within a test.
    // Tests look a card up again after the list has changed instead of keeping the old pointer.
    ReminderCard* card(PriceRemindersScreen* screen, const QString& title) {
        for (ReminderCard* c : screen->cards()) {
            if (c->titleLabel()->text() == title)
                return c;
        }
        return nullptr;
    }
    // The order is pending, completed, urgent, the same as in highlighted().
    QStringList tileValues(PriceRemindersScreen* screen) {
        Summary* s = screen->summary();
        return {s->pendingTile()->value(), s->completedTile()->value(), s->urgentTile()->value()};
    }
    // Which tiles are highlighted: pending, completed, urgent.
    QList<bool> highlighted(PriceRemindersScreen* screen) {
        Summary* s = screen->summary();
        return {s->pendingTile()->isSelected(), s->completedTile()->isSelected(),
                s->urgentTile()->isSelected()};
    }

    // The editor appears only after the customers have been read, so the click is followed by a
    // wait. The result is null if no editor comes.
    ReminderEditor* openEditorWith(QWidget* button) {
        click(button);
        return world->waitFor<ReminderEditor>(QStringLiteral("price-reminder-editor"));
    }
    // Counts visible sheets only, because a closed one can stay in the object tree until its
    // deferred deletion runs.
    int openSheets() {
        int count = 0;
        for (auto* sheet : world->app().findChildren<AppBottomSheet*>()) {
            if (sheet->isVisible())
                ++count;
        }
        return count;
    }
    // An empty string stands for no snack bar, which lets a test check that nothing was reported.
    QString snackBarText() {
        SnackBar* bar = SnackBarMessenger::of(&world->app())->current();
        return bar ? bar->message() : QString();
    }
    // The messenger on which faults are planted and which TearDown clears. A fault is used up by
    // the first operation it matches; the retry tests rely on that, since their second attempt
    // goes through with no clean-up in between.
    engine::BinaryMessenger* plugins() { return world->signIn().engine().messenger(); }

    std::unique_ptr<AppWorld> world;
    // Built on the world's database, so it is declared after the world: members are destroyed in
    // reverse order and the repository goes first.
    std::unique_ptr<FirestorePriceReminderRepository> repository;
    QString organizationId;
    QString uid;
};

TEST_F(PriceRemindersScreenTest, AnEmptyStoreShowsZeroCountsAndTheEmptyStateOfEachFilter) {
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(screen);
    // The list arrives asynchronously and the screen shows its loading view until then, so the
    // counts are read only once the content view is there.
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    EXPECT_EQ(tileValues(screen), (QStringList{"0", "0", "0"}));
    EXPECT_TRUE(screen->cards().isEmpty());
    // Segments are 0 for pending, 1 for completed and 2 for both. Only the completed filter has a
    // title of its own.
    const struct {
        int segment;
        const char* title;
    } cases[] = {{0, "No jobs waiting for pricing"},
                 {1, "No completed jobs yet"},
                 {2, "No jobs waiting for pricing"}};
    for (const auto& c : cases) {
        // The filter is applied within the click, so the empty state is checked without waiting.
        click(screen->filterControl()->segment(c.segment));
        ASSERT_TRUE(screen->emptyState());
        EXPECT_EQ(screen->emptyState()->findChild<QLabel*>("empty-title")->text(), c.title);
        EXPECT_EQ(screen->emptyState()->findChild<QLabel*>("empty-message")->text(),
                  "Add notes during customer conversations so no pricing request is missed.");
    }
    // Its button opens the editor for a new reminder.
    ReminderEditor* editor = openEditorWith(screen->emptyState()->button());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QLabel*>("price-reminder-editor-heading")->text(),
              "Add job to price");
}

TEST_F(PriceRemindersScreenTest, CountsFiltersAndOrderFollowTheStore) {
    // Three open reminders and two completed ones, saved in an order that differs from the
    // expected one, so the list cannot pass by keeping the order of writing.
    add("r1", "Çatı aktarma", P::normal, 48, false, "Baran Yapı", "Üç katlı bina");
    add("r2", "Kombi bakımı", P::urgent, 24);
    add("r3", "Boya teklifi", P::high, -30);
    add("r4", "Eski iş", P::urgent, -100, true);
    add("r5", "Kapı", P::normal, 5, true);
    PriceRemindersScreen* screen = open();
    // Priority outranks the due date: "Boya teklifi" is 30 hours overdue, yet as high it stands
    // below the urgent "Kombi bakımı", which is due in 24 hours. The normal one comes last.
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı", "Boya teklifi", "Çatı aktarma"}));
    // The completed urgent reminder counts as completed, not as urgent.
    EXPECT_EQ(tileValues(screen), (QStringList{"3", "2", "1"}));
    // The list starts on the pending filter, so that tile is the highlighted one.
    EXPECT_EQ(highlighted(screen), (QList<bool>{true, false, false}));

    // A card without customer and notes shows the title and the two badges.
    ReminderCard* bare = card(screen, "Kombi bakımı");
    EXPECT_FALSE(bare->customerLabel()->isVisible());
    EXPECT_FALSE(bare->notesLabel()->isVisible());
    EXPECT_EQ(bare->priorityBadge()->label(), "Urgent");
    // QColor built from a plain RGB number is fully opaque, so this compares with an opaque red.
    EXPECT_EQ(bare->priorityBadge()->foreground(), QColor(0xB42318));
    // 24 hours after 20 May 10:00 is 21 May 10:00.
    EXPECT_EQ(bare->dueBadge()->label(), "May 21, 2025");
    ReminderCard* full = card(screen, "Çatı aktarma");
    EXPECT_EQ(full->customerLabel()->text(), "Baran Yapı");
    EXPECT_TRUE(full->customerLabel()->isVisible());
    EXPECT_EQ(full->notesLabel()->text(), "Üç katlı bina");
    EXPECT_EQ(full->priorityBadge()->label(), "Normal");
    EXPECT_FALSE(full->titleLabel()->font().strikeOut());

    // A tile and the segmented control drive the same filter, so the click on the tile must also
    // move the control to segment 1.
    click(screen->summary()->completedTile());
    EXPECT_EQ(screen->filter(), ReminderFilter::completed);
    EXPECT_EQ(screen->filterControl()->selectedIndex(), 1);
    EXPECT_EQ(highlighted(screen), (QList<bool>{false, true, false}));
    // The urgent reminder leads here too, ahead of the normal one.
    EXPECT_EQ(titles(screen->cards()), (QStringList{"Eski iş", "Kapı"}));

    // "Urgent" leads to the open reminders and highlights "Pending jobs".
    click(screen->summary()->urgentTile());
    EXPECT_EQ(screen->filter(), ReminderFilter::pending);
    EXPECT_EQ(highlighted(screen), (QList<bool>{true, false, false}));

    click(screen->filterControl()->segment(2));
    // Open reminders form the first block and completed ones the second, each sorted by itself.
    // "Eski iş" is urgent but completed, so it stands below even the normal open one.
    EXPECT_EQ(titles(screen->cards()),
              (QStringList{"Kombi bakımı", "Boya teklifi", "Çatı aktarma", "Eski iş", "Kapı"}));
    // No tile stands for the unfiltered list, so none is highlighted.
    EXPECT_EQ(highlighted(screen), (QList<bool>{false, false, false}));
    for (ReminderCard* c : screen->cards())
        EXPECT_EQ(c->titleLabel()->font().strikeOut(), c->reminder().completed)
            << c->reminder().title.toStdString();

    // A reminder written elsewhere joins the list with the next snapshot.
    add("r6", "Yeni", P::urgent, 1);
    // "Yeni" and "Kombi bakımı" are both urgent, but the first is due in 1 hour and the second in
    // 24, so the new one goes on top.
    EXPECT_TRUE(showsTitles(
        screen, {"Yeni", "Kombi bakımı", "Boya teklifi", "Çatı aktarma", "Eski iş", "Kapı"}));
    // The sixth reminder is open and urgent: pending goes from 3 to 4 and urgent from 1 to 2,
    // while completed stays at 2.
    EXPECT_EQ(tileValues(screen), (QStringList{"4", "2", "2"}));
}

// The box shows what the store holds: a click asks the store, and the box
// (and the card's place) change when the store's next list arrives.
TEST_F(PriceRemindersScreenTest, TickingGoesThroughTheStoreAndBack) {
    // Two reminders, so that the list still shows one after the first is ticked and the wait below
    // has a positive result to look for.
    add("r1", "Kombi bakımı", P::urgent, 24);
    add("r2", "Boya", P::normal, 48);
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı", "Boya"}));
    ReminderCard* kombi = card(screen, "Kombi bakımı");
    // The store answers a moment later.
    test::injectFirestoreFault(plugins(), {.operation = "commit",
                                           .path = "priceReminders/r1",
                                           .delay = std::chrono::milliseconds(300)});
    click(kombi->checkBox());
    // Runs directly after the click, while the write is still held back for 300 ms, so a box that
    // changed ahead of the store would be caught here.
    EXPECT_FALSE(kombi->checkBox()->isChecked()) << "the box changed on the click";
    ASSERT_TRUE(showsTitles(screen, {"Boya"}));
    EXPECT_EQ(stored("r1").value("completed"), QCborValue(true));
    // The conversion yields a value only for a real timestamp, so this checks that the completion
    // time was written together with the flag.
    EXPECT_TRUE(cloud::Timestamp::fromCbor(stored("r1").value("completedAt")));
    // Of the two open reminders one is left, the normal one, so the urgent count drops to 0.
    EXPECT_EQ(tileValues(screen), (QStringList{"1", "1", "0"}));

    click(screen->filterControl()->segment(1));
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı"}));
    // Looked up anew: the card from the pending list is not reused after the list has been
    // rebuilt.
    ReminderCard* done = card(screen, "Kombi bakımı");
    EXPECT_TRUE(done->checkBox()->isChecked());
    EXPECT_TRUE(done->titleLabel()->font().strikeOut());

    // Unticking opens it again and clears its completion time.
    click(done->checkBox());
    ASSERT_TRUE(showsTitles(screen, {}));
    EXPECT_EQ(stored("r1").value("completed"), QCborValue(false));
    // The field must still be in the document and hold null; a removed field would be undefined
    // and fail this check.
    EXPECT_TRUE(stored("r1").value("completedAt").isNull());
    EXPECT_EQ(screen->emptyState()->findChild<QLabel*>("empty-title")->text(),
              "No completed jobs yet");
}

// Ticking and deleting report no failure on the list; each leaves one line
// in the debug output and the list keeps what the store holds.
TEST_F(PriceRemindersScreenTest, AFailedTickOrDeleteShowsNothingAndLeavesOneDebugLine) {
    add("r1", "Kombi bakımı", P::urgent, 24);
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı"}));
    // Each case names the debug line to expect, the action that fails, and one stored field with
    // the value it must keep.
    const struct {
        const char* line;
        std::function<void()> act;
        const char* unchangedKey;
        QCborValue unchanged;
    } cases[] = {
        {"Changing the price reminder's completion failed:",
         [&] { click(card(screen, "Kombi bakımı")->checkBox()); }, "completed", QCborValue(false)},
        {"Deleting the price reminder failed:",
         [&] {
             ReminderCard* c = card(screen, "Kombi bakımı");
             // Picks the entry by its name without opening the menu; the way through the visible
             // menu is covered by the delete test below.
             c->chooseMenuEntry(QStringLiteral("delete"));
             auto* dialog = world->waitFor<AppDialog>("price-reminder-delete-dialog");
             // Ends only this lambda. The case then fails at the wait for its debug line.
             ASSERT_TRUE(dialog);
             click(dialog->findChild<QPushButton*>("price-reminder-delete-confirm"));
         },
         "deletedAt", QCborValue(nullptr)},
    };
    for (const auto& c : cases) {
        // A new capture for each case, started before the action, so the count of lines covers
        // this failure alone.
        test::DebugLogCapture log;
        // Planted inside the loop because each action uses its fault up.
        test::injectFirestoreFault(
            plugins(),
            {.operation = "commit", .path = "priceReminders/r1", .code = "permission-denied"});
        c.act();
        ASSERT_TRUE(test::waitUntil([&] { return !log.linesStartingWith(c.line).isEmpty(); }))
            << c.line;
        // Gives a second debug line or a late snack bar time to appear before the checks that
        // there is none.
        QTest::qWait(50);
        EXPECT_EQ(log.linesStartingWith(c.line).size(), 1) << c.line;
        EXPECT_TRUE(log.linesStartingWith(c.line).first().contains("permission-denied"))
            << log.linesStartingWith(c.line).first().toStdString();
        EXPECT_TRUE(snackBarText().isEmpty()) << c.line;
        EXPECT_EQ(titles(screen->cards()), (QStringList{"Kombi bakımı"})) << c.line;
        EXPECT_FALSE(card(screen, "Kombi bakımı")->checkBox()->isChecked()) << c.line;
        // The value for deletedAt is an explicit null. A missing field reads as undefined, which
        // does not equal null, so the field has to be present and empty.
        EXPECT_EQ(stored("r1").value(QString::fromLatin1(c.unchangedKey)), c.unchanged) << c.line;
    }
}

TEST_F(PriceRemindersScreenTest, DeleteAsksFirstAndOnlyTheConfirmButtonDeletes) {
    add("r1", "Kombi bakımı", P::urgent, 24);
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı"}));
    // Opens the card's real menu, clicks "Delete" and returns the dialog that follows. The lambda
    // returns a pointer, and ASSERT macros need a void function, so it uses EXPECT and returns
    // nullptr itself; callers assert on the result.
    auto chooseDelete = [&]() -> AppDialog* {
        ReminderCard* c = card(screen, "Kombi bakımı");
        click(c->menuButton());
        // Read after the click on the button, and null-checked before use.
        QMenu* menu = c->menu();
        EXPECT_TRUE(menu && test::waitUntil([&] { return menu->isVisible(); }));
        if (!menu)
            return nullptr;
        const QList<QAction*> actions = menu->actions();
        EXPECT_EQ(actions.size(), 2);
        EXPECT_EQ(actions[0]->text(), "Edit");
        EXPECT_EQ(actions[1]->text(), "Delete");
        EXPECT_EQ(menu->actionGeometry(actions[0]).height(), 48);
        // A menu entry is not a widget of its own, so the click goes to the menu at the middle of
        // the entry's rectangle.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(actions[1]).center());
        return world->waitFor<AppDialog>("price-reminder-delete-dialog");
    };
    // Two ways of saying no: closing the dialog with Escape and pressing its cancel button. Each
    // runs on a newly opened dialog, and the reminder has to survive both before the confirm
    // button is tried.
    const struct {
        const char* name;
        std::function<void(AppDialog*)> answer;
    } refusals[] = {
        {"dismissed", [](AppDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"cancelled",
         [](AppDialog* d) { click(d->findChild<QPushButton*>("price-reminder-delete-cancel")); }},
    };
    for (const auto& r : refusals) {
        AppDialog* dialog = chooseDelete();
        ASSERT_TRUE(dialog) << r.name;
        EXPECT_EQ(dialog->findChild<QLabel*>("dialog-title")->text(), "Delete note");
        EXPECT_EQ(dialog->findChild<QLabel*>("dialog-message")->text(),
                  "Are you sure you want to delete this pricing note?");
        r.answer(dialog);
        ASSERT_TRUE(test::waitUntil(
            [&] { return !world->visible<AppDialog>("price-reminder-delete-dialog"); }));
        // The dialog is gone by now; the pause gives a wrongly started delete time to reach the
        // store and the list.
        QTest::qWait(50);
        EXPECT_TRUE(stored("r1").value("deletedAt").isNull()) << r.name;
        EXPECT_EQ(titles(screen->cards()), (QStringList{"Kombi bakımı"})) << r.name;
    }
    AppDialog* dialog = chooseDelete();
    ASSERT_TRUE(dialog);
    auto* confirm = dialog->findChild<QPushButton*>("price-reminder-delete-confirm");
    EXPECT_EQ(confirm->text(), "Delete note");
    click(confirm);
    ASSERT_TRUE(showsTitles(screen, {}));
    // The document stays in the store with a deletion time, and the list leaves it out.
    EXPECT_TRUE(cloud::Timestamp::fromCbor(stored("r1").value("deletedAt")));
    // The counts leave a deleted reminder out as well, so the urgent tile falls back to 0.
    EXPECT_EQ(tileValues(screen), (QStringList{"0", "0", "0"}));
}

TEST_F(PriceRemindersScreenTest, LoadingAndAFailedListOfferARetryWithTheAddButtonAlwaysThere) {
    add("r1", "Kombi bakımı", P::urgent, 24);
    // The fault both delays and fails the first listen. The 400 ms keep the loading view up long
    // enough for the checks right after open(), and the error view follows.
    test::injectFirestoreFault(plugins(), {.operation = "listen",
                                           .path = "priceReminders",
                                           .code = "unavailable",
                                           .delay = std::chrono::milliseconds(400)});
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(screen);
    // Compared without polling, since it has to hold before the delayed answer arrives.
    EXPECT_EQ(screen->view(), PriceRemindersScreen::View::loading);
    EXPECT_TRUE(screen->addButton()->isVisible());
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::error; }));
    AppEmptyState* error = screen->errorState();
    EXPECT_TRUE(error->isVisible());
    // Title and message carry the same text in this state, so both labels are checked.
    EXPECT_EQ(error->findChild<QLabel*>("empty-title")->text(),
              "Something went wrong. Please try again.");
    EXPECT_EQ(error->findChild<QLabel*>("empty-message")->text(),
              "Something went wrong. Please try again.");
    EXPECT_EQ(error->button()->label(), "Retry");
    EXPECT_TRUE(screen->addButton()->isVisible());
    // The fault was spent on the first listen, so the retry gets the real list.
    click(error->button());
    EXPECT_TRUE(showsTitles(screen, {"Kombi bakımı"}));
}

TEST_F(PriceRemindersScreenTest, BackClosesThePushedScreenOrGoesToTheDashboard) {
    PriceRemindersScreen* direct = open();
    ASSERT_TRUE(direct);
    // The app was started at this location, so no screen lies below it and the back button has to
    // navigate to the dashboard instead of closing.
    click(world->visible<QToolButton>("price-reminders-back"));
    EXPECT_TRUE(test::waitUntil([&] { return world->router().location() == "/dashboard"; }));

    // Puts the dashboard at the bottom of the stack, so that the pushed screen has something to
    // return to.
    world->go(QStringLiteral("/dashboard"));
    auto pushed = world->router().push(QStringLiteral("/price-reminders"));
    ASSERT_TRUE(world->waitFor<PriceRemindersScreen>("PriceRemindersScreen"));
    // Confirms that the second half takes the other branch: here the back button can pop.
    EXPECT_TRUE(world->router().canPop());
    click(world->visible<QToolButton>("price-reminders-back"));
    // Waits for the screen itself to go; the location is compared after that.
    EXPECT_TRUE(test::waitUntil(
        [&] { return !world->visible<PriceRemindersScreen>("PriceRemindersScreen"); }));
    EXPECT_EQ(world->router().location(), "/dashboard");
}

TEST_F(PriceRemindersScreenTest, TheTilesTakeOneTwoOrThreeColumnsByWidth) {
    // Widths on both sides of the two limits: three rows turn into two at 360, and two into one at
    // 700.
    const struct {
        int width;
        int rows;
        bool urgentAlone;  // in a row of its own
    } cases[] = {{359, 3, true}, {360, 2, true}, {699, 2, true}, {700, 1, false}};
    for (const auto& c : cases) {
        const QList<QRect> rects = Summary::tileRects(c.width, 100);
        // Tiles in one row share their top edge, so the number of different tops is the number of
        // rows.
        QSet<int> tops;
        for (const QRect& r : rects)
            tops << r.top();
        EXPECT_EQ(tops.size(), c.rows) << c.width;
        EXPECT_EQ(rects[2].top() != rects[1].top(), c.urgentAlone) << c.width;
        // QRect::right() is left + width - 1, so a tile that fills the width ends at width - 1.
        EXPECT_LE(rects.last().right(), c.width - 1) << c.width;
    }
    // With a gap of 12, two columns in 360 are (360 - 12) / 2 = 174 wide, and the second row
    // starts at 100 + 12 = 112. In 700, three columns share 700 - 24 = 676, about 225 each, so the
    // second starts at 237.
    EXPECT_EQ(Summary::tileRects(360, 100)[0], QRect(0, 0, 174, 100));
    EXPECT_EQ(Summary::tileRects(360, 100)[2], QRect(0, 112, 174, 100));
    EXPECT_EQ(Summary::tileRects(700, 100)[1], QRect(237, 0, 225, 100));

    // The widget places its tiles so, with rows as high as their tallest tile.
    Summary summary({}, ReminderFilter::pending, {});
    summary.show();
    for (const auto& c : cases) {
        // The height comes from the widget's own answer for this width, so a wrong
        // heightForWidth() shows as a tile reaching past the bottom edge.
        summary.resize(c.width, summary.heightForWidth(c.width));
        // Lets pending layout events run before the positions are read.
        QCoreApplication::processEvents();
        QSet<int> tops;
        for (const QWidget* tile : {static_cast<QWidget*>(summary.pendingTile()),
                                    static_cast<QWidget*>(summary.completedTile()),
                                    static_cast<QWidget*>(summary.urgentTile())}) {
            tops << tile->y();
            EXPECT_LE(tile->geometry().bottom(), summary.height() - 1) << c.width;
        }
        EXPECT_EQ(tops.size(), c.rows) << c.width;
    }

    // On the screen the content is at most 820 wide: one row.
    PriceRemindersScreen* wide = open(QSize(1280, 720));
    ASSERT_TRUE(
        test::waitUntil([&] { return wide->view() == PriceRemindersScreen::View::content; }));
    // The window is 1280 wide, but the content stops at 820. That is above the limit of 700, so
    // the three tiles share one row.
    EXPECT_EQ(wide->summary()->width(), 820);
    EXPECT_EQ(wide->summary()->urgentTile()->y(), wide->summary()->pendingTile()->y());
}

TEST_F(PriceRemindersScreenTest, NotesAreCutAfterThreeLines) {
    QFont font;
    font.setPixelSize(14);
    // 1400 characters, far more than three lines of 200 pixels can hold at this font size.
    const QString longText = QString(QStringLiteral("kelime ")).repeated(200);
    const QStringList lines = clampText(longText, font, 200, 3);
    // Fatal on purpose, because last() below needs a list that is not empty.
    ASSERT_EQ(lines.size(), 3);
    // U+2026 is the ellipsis that marks the cut. The two short texts that follow come back without
    // it.
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
    EXPECT_EQ(clampText(QStringLiteral("kısa"), font, 200, 3), QStringList{"kısa"});
    // A line break in the text starts a new line even though both words would fit on one.
    EXPECT_EQ(clampText(QStringLiteral("bir\niki"), font, 200, 3), (QStringList{"bir", "iki"}));
}

// --- The editor ---

TEST_F(PriceRemindersScreenTest, ANewReminderStartsEmptyDueIn72HoursAndIsStoredWithItsFields) {
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    ReminderEditor* editor = openEditorWith(screen->addButton());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QLabel*>("price-reminder-editor-heading")->text(),
              "Add job to price");
    EXPECT_TRUE(editor->titleField()->hasFocus());
    EXPECT_EQ(editor->titleField()->placeholderText(), "e.g. Annual maintenance quote");
    EXPECT_EQ(editor->customerDropdown()->currentText(), "Select customer (Optional)");
    EXPECT_EQ(editor->customerNameField()->placeholderText(), "Optional");
    // 72 hours after 20 May 10:00 is 23 May 10:00.
    EXPECT_EQ(editor->dueDateButton()->text(), "Pricing due date: May 23, 2025");
    // Index 0 is normal; the tests that save with another segment show that 1 is stored as "high"
    // and 2 as "urgent".
    EXPECT_EQ(editor->priorityControl()->selectedIndex(), 0);

    // A title of blanks is refused under the field, and nothing is written.
    QTest::keyClicks(editor->titleField(), "   ");
    click(editor->saveButton());
    EXPECT_TRUE(editor->titleError()->isVisible());
    EXPECT_EQ(editor->titleError()->text(), "This field is required");
    // Leaves time for a write that should not happen, so the empty store below means something.
    QTest::qWait(50);
    EXPECT_TRUE(storedReminders().isEmpty());

    // The blanks and line breaks around these three inputs are there to be trimmed: the document
    // must hold "Kombi bakımı", "Serbest Ad" and "10 daire".
    editor->titleField()->setText(QStringLiteral("  Kombi bakımı  "));
    QTest::keyClicks(editor->customerNameField(), " Serbest Ad ");
    editor->notesField()->setPlainText(QStringLiteral("\n10 daire\n"));
    click(editor->priorityControl()->segment(2));
    click(editor->saveButton());
    // The sheet closes once the save has succeeded, so the document can be read right after.
    ASSERT_TRUE(test::waitUntil([&] { return openSheets() == 0; }));
    const QList<QCborMap> all = storedReminders();
    ASSERT_EQ(all.size(), 1);
    const QCborMap doc = all.first();
    EXPECT_EQ(doc.value("organizationId"), QCborValue(organizationId));
    EXPECT_EQ(doc.value("title"), QCborValue("Kombi bakımı"));
    EXPECT_EQ(doc.value("customerId"), QCborValue(""));
    EXPECT_EQ(doc.value("customerName"), QCborValue("Serbest Ad"));
    EXPECT_EQ(doc.value("notes"), QCborValue("10 daire"));
    EXPECT_EQ(doc.value("priority"), QCborValue("urgent"));
    EXPECT_EQ(doc.value("completed"), QCborValue(false));
    // An untouched due date keeps its time of day, here 10:00. Picking a day in the calendar
    // stores its midnight instead, as the date picker test shows.
    EXPECT_EQ(doc.value("dueDate"),
              cloud::Timestamp::fromDateTime(kNow.addSecs(72 * 3600)).toCbor());
    EXPECT_EQ(doc.value("createdBy"), QCborValue(uid));
    EXPECT_EQ(doc.value("updatedBy"), QCborValue(uid));
    EXPECT_TRUE(showsTitles(screen, {"Kombi bakımı"}));
}

TEST_F(PriceRemindersScreenTest, ChoosingACustomerLinksItEvenWithBlanksAroundItsStoredName) {
    // The blanks stay in the stored name. The ids are kept to check which customer the editor
    // links.
    const QString baran = addCustomer(QStringLiteral("  Baran Yapı  "));
    const QString acar = addCustomer(QStringLiteral("acar Ltd"));
    addCustomer(QStringLiteral("Çelik Usta"));
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    ReminderEditor* editor = openEditorWith(screen->addButton());
    ASSERT_TRUE(editor);
    QComboBox* dropdown = world->visible<QComboBox>("price-reminder-customer");
    QLineEdit* name = world->visible<QLineEdit>("price-reminder-customer-name");
    ASSERT_TRUE(dropdown && name);
    // Entry 0 is the one without a customer, so the customers begin at index 1: 1 is "Baran Yapı",
    // 2 is "acar Ltd" and 3 is "Çelik Usta". The calls of choose() below use these indexes.
    QStringList entries;
    for (int i = 0; i < dropdown->count(); ++i)
        entries << dropdown->itemText(i);
    // By lower-cased name: the blanks come first in code-unit order.
    EXPECT_EQ(entries, (QStringList{"Select customer (Optional)", "  Baran Yapı  ", "acar Ltd",
                                    "Çelik Usta"}));
    // As a click in the dropdown's list does.
    auto choose = [&](int index) {
        // Goes through the open list instead of setCurrentIndex(), so the dropdown reacts as it
        // does to a user's choice.
        dropdown->showPopup();
        QAbstractItemView* list = dropdown->view();
        ASSERT_TRUE(test::waitUntil([&] { return list->isVisible(); }));
        // visualRect() answers in the coordinates of the viewport, which is why the click is sent
        // to the viewport and not to the list.
        const QRect item = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        // Waits for the list to close, so the next choose() starts from a closed dropdown.
        ASSERT_TRUE(test::waitUntil([&] { return !list->isVisible(); }));
        ASSERT_EQ(dropdown->currentIndex(), index);
    };

    choose(1);
    EXPECT_EQ(name->text(), "  Baran Yapı  ");
    EXPECT_EQ(editor->values().customerId, baran) << "the stored name's blanks unlinked it";
    // One more letter makes it a free name.
    QTest::keyClicks(name, "x");
    EXPECT_EQ(editor->values().customerId, "");
    EXPECT_EQ(dropdown->currentIndex(), 0);
    EXPECT_EQ(name->text(), "  Baran Yapı  x");
    // Choosing again links it and overwrites the name.
    choose(2);
    EXPECT_EQ(name->text(), "acar Ltd");
    EXPECT_EQ(editor->values().customerId, acar);
    // The first entry keeps the name without the link.
    choose(0);
    EXPECT_EQ(name->text(), "acar Ltd");
    EXPECT_EQ(editor->values().customerId, "");

    // Saves with the customer whose name has blanks: the link must survive although the name is
    // trimmed on its way to the store.
    choose(1);
    editor->titleField()->setText(QStringLiteral("Cephe"));
    click(editor->saveButton());
    ASSERT_TRUE(test::waitUntil([&] { return openSheets() == 0; }));
    const QCborMap doc = storedReminders().value(0);
    EXPECT_EQ(doc.value("customerId"), QCborValue(baran));
    EXPECT_EQ(doc.value("customerName"), QCborValue("Baran Yapı"));
}

TEST_F(PriceRemindersScreenTest, EditingKeepsTheReminderAndDropsAMissingCustomersLink) {
    // Completed, overdue, high and with a free customer name, so that a field which editing loses
    // or resets to its default is noticed.
    PriceReminder original = add("r1", "Kombi bakımı", P::high, -60, true, "Eski Müşteri", "not");
    // A customer id that no longer belongs to any customer.
    original.customerId = QStringLiteral("gone");
    // The second save uses the same id and therefore replaces the first document. The state to
    // compare with is read only after it.
    test::await(repository->save(original, uid));
    const QCborMap before = stored("r1");
    PriceRemindersScreen* screen = open();
    // The reminder is completed, so the pending list that opens first does not show it.
    click(screen->filterControl()->segment(1));
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı"}));
    ReminderCard* c = card(screen, "Kombi bakımı");
    click(c->menuButton());
    ASSERT_TRUE(c->menu());
    // Entry 0 of the menu is "Edit".
    QTest::mouseClick(c->menu(), Qt::LeftButton, {},
                      c->menu()->actionGeometry(c->menu()->actions()[0]).center());
    ReminderEditor* editor = world->waitFor<ReminderEditor>("price-reminder-editor");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->findChild<QLabel*>("price-reminder-editor-heading")->text(), "Edit note");
    EXPECT_EQ(editor->titleField()->text(), "Kombi bakımı");
    // The stored id matches no customer, so the dropdown falls back to its first entry, while the
    // name field keeps the stored name.
    EXPECT_EQ(editor->customerDropdown()->currentIndex(), 0);
    EXPECT_EQ(editor->customerNameField()->text(), "Eski Müşteri");
    EXPECT_EQ(editor->notesField()->toPlainText(), "not");
    EXPECT_EQ(editor->priorityControl()->selectedIndex(), 1);
    // 60 hours before 20 May 10:00 is 17 May 22:00.
    EXPECT_EQ(editor->dueDateButton()->text(), "Pricing due date: May 17, 2025");

    editor->titleField()->setText(QStringLiteral("Kombi bakımı 2"));
    click(editor->saveButton());
    ASSERT_TRUE(test::waitUntil([&] { return openSheets() == 0; }));
    const QCborMap after = stored("r1");
    // Saving must update the document in place, not add a second one.
    EXPECT_EQ(storedReminders().size(), 1);
    EXPECT_EQ(after.value("title"), QCborValue("Kombi bakımı 2"));
    // The dead link is dropped by the save itself, without the customer fields having been
    // touched.
    EXPECT_EQ(after.value("customerId"), QCborValue(""));
    EXPECT_EQ(after.value("customerName"), QCborValue("Eski Müşteri"));
    EXPECT_EQ(after.value("completed"), QCborValue(true));
    // The date was not picked again, so its time of 22:00 must survive and not turn into midnight.
    EXPECT_EQ(after.value("dueDate"), before.value("dueDate"));
    EXPECT_EQ(after.value("createdAt"), before.value("createdAt"));
    EXPECT_EQ(after.value("organizationId"), QCborValue(organizationId));
}

TEST_F(PriceRemindersScreenTest,
       TheDatePickerOffersYesterdayTo730DaysAheadAndKeepsTheDateOnCancel) {
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    ReminderEditor* editor = openEditorWith(screen->addButton());
    ASSERT_TRUE(editor);
    // Opens the picker and returns its calendar. Each opening is looked up anew, so a caller must
    // not go on using the calendar of a closed picker.
    auto pick = [&]() -> QCalendarWidget* {
        // The last picker's answer arrives on the turn after it closed.
        QCoreApplication::processEvents();
        click(editor->dueDateButton());
        return world->waitFor<QCalendarWidget>("date-picker-calendar");
    };
    QCalendarWidget* calendar = pick();
    ASSERT_TRUE(calendar);
    // The range runs from the day before kNow to 730 days after it. No 29 February lies in
    // between, so 730 days are exactly two years and end on 20 May 2027.
    EXPECT_EQ(calendar->minimumDate(), QDate(2025, 5, 19));
    EXPECT_EQ(calendar->maximumDate(), QDate(2027, 5, 20));
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 5, 23));
    // The highlighted cell is that day (not the one the day had before the
    // week was laid out in the screen's language).
    auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_TRUE(days);
    const QModelIndexList selected = days->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data().toString(), "23");
    // A day outside the range cannot be selected.
    calendar->setSelectedDate(QDate(2025, 5, 18));
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 5, 19));
    click(world->visible<QPushButton>("date-picker-cancel"));
    ASSERT_TRUE(test::waitUntil([&] { return !world->visible<QWidget>("date-picker"); }));
    EXPECT_EQ(editor->dueDateButton()->text(), "Pricing due date: May 23, 2025");

    // Both ends of the range must be accepted. 19 May comes last on purpose of the check after the
    // loop: it is the day that gets saved, as midnight in Istanbul, which is 21:00 UTC on 18 May.
    const struct {
        QDate day;
        const char* shown;
    } edges[] = {{QDate(2027, 5, 20), "Pricing due date: May 20, 2027"},
                 {QDate(2025, 5, 19), "Pricing due date: May 19, 2025"}};
    for (const auto& e : edges) {
        calendar = pick();
        ASSERT_TRUE(calendar);
        calendar->setSelectedDate(e.day);
        click(world->visible<QPushButton>("date-picker-confirm"));
        // Polls because the picker hands its answer over only after it has closed.
        ASSERT_TRUE(test::waitUntil([&] { return editor->dueDateButton()->text() == e.shown; }))
            << editor->dueDateButton()->text().toStdString();
    }
    editor->titleField()->setText(QStringLiteral("Dün gelen talep"));
    click(editor->saveButton());
    ASSERT_TRUE(test::waitUntil([&] { return openSheets() == 0; }));
    // The start of the picked day in Istanbul.
    EXPECT_EQ(storedReminders().value(0).value("dueDate"),
              cloud::Timestamp::fromDateTime(QDateTime(QDate(2025, 5, 19), QTime(0, 0), kIstanbul))
                  .toCbor());
}

TEST_F(PriceRemindersScreenTest, AFailedSaveKeepsTheSheetAndEverythingTyped) {
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    ReminderEditor* editor = openEditorWith(screen->addButton());
    ASSERT_TRUE(editor);
    editor->titleField()->setText(QStringLiteral("Kombi bakımı"));
    QTest::keyClicks(editor->customerNameField(), "Acar");
    QTest::keyClicks(editor->notesField(), "3 kat");
    click(editor->priorityControl()->segment(1));
    // The path names the collection because the id of a new reminder is not known beforehand. The
    // 200 ms leave time to look at the saving state.
    test::injectFirestoreFault(plugins(), {.operation = "commit",
                                           .path = "priceReminders",
                                           .code = "unavailable",
                                           .delay = std::chrono::milliseconds(200)});
    click(editor->saveButton());
    EXPECT_TRUE(editor->isSaving());
    EXPECT_TRUE(editor->saveButton()->isLoading());
    // A second press while it saves starts nothing.
    click(editor->saveButton());
    ASSERT_TRUE(test::waitUntil(
        [&] { return snackBarText() == "Something went wrong. Please try again."; }));
    // The sheet stays open and its button becomes usable again, so the user can retry with the
    // input still in place.
    EXPECT_EQ(openSheets(), 1);
    EXPECT_FALSE(editor->isSaving());
    EXPECT_FALSE(editor->saveButton()->isLoading());
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_EQ(editor->titleField()->text(), "Kombi bakımı");
    EXPECT_EQ(editor->customerNameField()->text(), "Acar");
    EXPECT_EQ(editor->notesField()->toPlainText(), "3 kat");
    EXPECT_EQ(editor->priorityControl()->selectedIndex(), 1);
    EXPECT_TRUE(storedReminders().isEmpty());

    // The same input saves once the store takes it.
    click(editor->saveButton());
    ASSERT_TRUE(test::waitUntil([&] { return openSheets() == 0; }));
    ASSERT_EQ(storedReminders().size(), 1);
    // Segment 1 is stored as "high", so the priority chosen before the failure is the one saved.
    EXPECT_EQ(storedReminders().value(0).value("priority"), QCborValue("high"));
}

TEST_F(PriceRemindersScreenTest, ASheetClosedWhileSavingStillSavesAndShowsNothing) {
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    ReminderEditor* editor = openEditorWith(screen->addButton());
    ASSERT_TRUE(editor);
    editor->titleField()->setText(QStringLiteral("Kombi bakımı"));
    // A delay without an error code: the write succeeds, only later than the sheet is closed.
    test::injectFirestoreFault(
        plugins(),
        {.operation = "commit", .path = "priceReminders", .delay = std::chrono::milliseconds(300)});
    click(editor->saveButton());
    // QPointer turns null when the editor is destroyed, so the wait below can watch for that
    // without touching a dead object.
    QPointer<ReminderEditor> gone = editor;
    QTest::keyClick(editor->titleField(), Qt::Key_Escape);
    // The sheet and its editor go while the store still works on the write.
    ASSERT_TRUE(test::waitUntil([&] {
        // Objects passed to deleteLater() are removed by a deferred-delete event, which nested
        // event processing may leave in the queue, so it is sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.isNull();
    }));
    // Shows that the editor was destroyed before the write finished. Without this, the rest would
    // not cover a save that outlives its sheet.
    EXPECT_TRUE(storedReminders().isEmpty());
    EXPECT_TRUE(showsTitles(screen, {"Kombi bakımı"}));
    EXPECT_EQ(storedReminders().size(), 1);
    EXPECT_TRUE(snackBarText().isEmpty());
    EXPECT_EQ(openSheets(), 0);
    // The list opens the next sheet as usual.
    EXPECT_TRUE(openEditorWith(screen->addButton()));
}

TEST_F(PriceRemindersScreenTest, CustomersThatCannotBeReadOpenNoSheetAndLeaveOneDebugLine) {
    // Planted before the app starts and still there for the first click: the list itself does not
    // read the customers, only opening the editor does.
    test::injectFirestoreFault(
        plugins(), {.operation = "listen", .path = "customers", .code = "permission-denied"});
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    // Started after the list has loaded, so it holds what the click causes.
    test::DebugLogCapture log;
    const QString line = QStringLiteral("Opening the price reminder editor failed:");
    click(screen->addButton());
    ASSERT_TRUE(test::waitUntil([&] { return !log.linesStartingWith(line).isEmpty(); }));
    // Time for a second line or a late sheet to show up.
    QTest::qWait(50);
    EXPECT_EQ(log.linesStartingWith(line).size(), 1);
    EXPECT_EQ(openSheets(), 0);
    EXPECT_TRUE(snackBarText().isEmpty());
    // The next click reads them again.
    EXPECT_TRUE(openEditorWith(screen->addButton()));
}

TEST_F(PriceRemindersScreenTest, QuickClicksOpenOneSheet) {
    addCustomer(QStringLiteral("Acar"));
    // The customers arrive late, so the second click comes while the first waits.
    test::injectFirestoreFault(
        plugins(),
        {.operation = "listen", .path = "customers", .delay = std::chrono::milliseconds(300)});
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    // Three presses through two different buttons, all within the 300 ms, so the guard must hold
    // for the screen and not just for one button.
    click(screen->addButton());
    click(screen->headerAddButton());
    click(screen->addButton());
    ASSERT_TRUE(world->waitFor<ReminderEditor>("price-reminder-editor"));
    QTest::qWait(100);
    // Counts visible sheets first and then editors, hidden or not, so a second one stacked out of
    // sight is found too.
    EXPECT_EQ(openSheets(), 1);
    EXPECT_EQ(world->app().findChildren<ReminderEditor*>().size(), 1);
    // Once it is closed, the next click opens it again.
    QTest::keyClick(world->visible<ReminderEditor>("price-reminder-editor")->titleField(),
                    Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return openSheets() == 0; }));
    // Lets what the closing sheet has posted run before the next click, which might otherwise
    // still count as a press on an open sheet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(openEditorWith(screen->addButton()));
}

// The route shows the list only inside an organisation; on its own, without
// one, its add buttons open nothing.
TEST(PriceRemindersScreenAlone, WithoutAnActiveOrganisationTheAddButtonsDoNothing) {
    // Replaces the organisation with none, the reminders with an empty list and the clock with the
    // fixed one, so the screen runs without a store or sign-in.
    platform::ProviderContainer container(
        {organizationProvider.overrideWith([](platform::Ref) {
             return platform::Stream<std::optional<Organization>>::value(std::nullopt);
         }),
         priceRemindersProvider.overrideWith(
             [](platform::Ref) { return platform::Stream<QList<PriceReminder>>::value({}); }),
         clockProvider.overrideWithValue(AppClock::fixed(kNow, kIstanbul))});
    QWidget root;
    // Declared after root on purpose: the scope is a child of root but lives on the stack, so it
    // has to be destroyed first, or root would try to delete it.
    platform::ProviderScope scope(container, &root);
    auto* layout = new QVBoxLayout(&root);
    auto* screen = new PriceRemindersScreen;
    // The layout hands the screen to root, which deletes it.
    layout->addWidget(screen);
    root.resize(1000, 700);
    root.show();
    ASSERT_TRUE(
        test::waitUntil([&] { return screen->view() == PriceRemindersScreen::View::content; }));
    // The casts give the braced list a single element type, which the range-for needs.
    for (QWidget* button : {static_cast<QWidget*>(screen->addButton()),
                            static_cast<QWidget*>(screen->headerAddButton()),
                            static_cast<QWidget*>(screen->emptyState()->button())}) {
        click(button);
        QTest::qWait(20);
        // No overlay of whatever kind may be open, which covers more than the search for editors
        // after it.
        EXPECT_EQ(AppOverlay::topmost(), nullptr);
        EXPECT_TRUE(root.findChildren<ReminderEditor*>().isEmpty());
    }
}

// Pictures for review: the list in three languages, the editor, in light
// and dark.
TEST_F(PriceRemindersScreenTest, WritesScreenshotsOfTheListAndTheEditor) {
    addCustomer(QStringLiteral("Baran Yapı"));
    add("r1", "Çatı aktarma teklifi", P::normal, 48, false, "Baran Yapı",
        "Üç katlı bina, yaklaşık 180 m² kiremit değişimi; oluklar da yenilenecek. Müşteri "
        "hafta sonu ölçü alınmasını istiyor, ayrıca izolasyon seçenekleri sorulacak ve iki ayrı "
        "fiyat hazırlanacak.");
    add("r2", "Kombi bakımı", P::urgent, 24);
    add("r3", "Boya teklifi", P::high, -30, false, "Acar Ltd");
    add("r4", "Eski iş", P::urgent, -100, true);
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı", "Boya teklifi", "Çatı aktarma teklifi"}));
    world->screenshots(QStringLiteral("price-reminders-list"), {}, {"en", "tr", "de"});
    // Sets English again after the pictures in three languages, because the title is compared with
    // its English text.
    world->setLanguage(QStringLiteral("en"));
    EXPECT_EQ(world->visible<QLabel>("price-reminders-app-bar-title")->text(), "Quotes to Prepare");

    click(screen->filterControl()->segment(1));
    world->screenshots(QStringLiteral("price-reminders-completed"));
    click(screen->filterControl()->segment(0));

    // Starts the app again in a smaller window. At 640 the content is below the limit of 700, so
    // the tiles no longer fit in one row.
    PriceRemindersScreen* narrow = open(QSize(640, 760));
    ASSERT_TRUE(showsTitles(narrow, {"Kombi bakımı", "Boya teklifi", "Çatı aktarma teklifi"}));
    world->screenshots(QStringLiteral("price-reminders-narrow"));

    screen = open();
    ASSERT_TRUE(showsTitles(screen, {"Kombi bakımı", "Boya teklifi", "Çatı aktarma teklifi"}));
    ReminderEditor* editor = nullptr;
    // English comes last, so the editor left open by the loop is the English one used for the
    // remaining pictures.
    for (const QString language : {"tr", "de", "en"}) {
        world->setLanguage(language);
        // From the second round on, the sheet of the previous language is closed first, so that
        // the click below opens a new one in the current language.
        if (editor) {
            QTest::keyClick(editor->titleField(), Qt::Key_Escape);
            ASSERT_TRUE(test::waitUntil([&] { return openSheets() == 0; }));
            QCoreApplication::processEvents();
        }
        editor = openEditorWith(screen->addButton());
        ASSERT_TRUE(editor);
        // Filled in, with the title left out: the form as Save refuses it.
        editor->customerNameField()->setText(QStringLiteral("Baran Yapı"));
        editor->notesField()->setPlainText(
            QStringLiteral("Cephe boyası, iki kat; iskele kurulumu dahil edilecek."));
        click(editor->priorityControl()->segment(1));
        click(editor->saveButton());
        ASSERT_TRUE(editor->titleError()->isVisible());
        world->screenshots(QStringLiteral("price-reminder-editor-") + language);
    }
    // The end of the form, with the Save button.
    auto* form = editor->findChild<QScrollArea*>();
    ASSERT_TRUE(form);
    world->screenshots(QStringLiteral("price-reminder-editor-end"), [&] {
        // The maximum depends on the layout, so it is read when the picture is being prepared and
        // not beforehand.
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
    });
    click(editor->dueDateButton());
    ASSERT_TRUE(world->waitFor<QCalendarWidget>("date-picker-calendar"));
    world->screenshots(QStringLiteral("price-reminder-date-picker"));
}

}  // namespace

// A short list opened on a fresh start fits the window: no scroll bar
// until some later relayout takes it away.
TEST_F(PriceRemindersScreenTest, AShortListOpenedFreshShowsNoScrollBar) {
    add(QStringLiteral("r1"), QStringLiteral("Cati onarimi fiyati"), P::high, 24);
    PriceRemindersScreen* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(test::waitUntil([&] { return screen->cards().size() == 1; }));
    // The scroll bar is judged only once the layout has come to rest, since its visibility follows
    // from the final sizes.
    test::settleLayout(&world->app());
    auto* area = screen->findChild<QScrollArea*>(QStringLiteral("price-reminders-scroll"));
    ASSERT_TRUE(area);
    // Makes sure the list really is short: if the content did not fit, a scroll bar would be right
    // and the test would prove nothing.
    ASSERT_LT(area->widget()->layout()->totalHeightForWidth(area->viewport()->width()),
              area->viewport()->height());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // The content widget is stretched to exactly the viewport's height, so nothing is left over to
    // scroll.
    EXPECT_EQ(area->widget()->height(), area->viewport()->height());
}
