// A business with years of data: the screens must keep the UI thread
// turning while the user opens them and works in them. Each test fills the
// real document store with realistic amounts and drives the screen as a user
// would. What made the time is asserted as it is (tiles kept, cards made in
// turns); the longest stretch the event loop did not turn is held to a bound
// far above what the screens need on a loaded machine and far below what
// they once took (a minute for one edit of a long quote, twenty seconds to
// open its detail). The reminder list once took ten seconds: there the
// cards made across turns are what shows it keeps turning, and the bound
// only catches a list made in one go again on a fast machine.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/app.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/domain/quote.h"
#include "app/features/price_reminders/presentation/price_reminders_screen.h"
#include "app/features/price_reminders/presentation/reminder_card.h"
#include "app/features/quotes/domain/quote_editor_state.h"
#include "app/features/quotes/presentation/quote_editor_components.h"
#include "app/features/quotes/presentation/quote_editor_screen.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"
#include "tests/support/event_loop_gap.h"
#include "tests/support/years_of_data.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// The longest the UI thread may go without a turn here: generous for a
// slow, loaded machine, far below what these screens once took.
constexpr qint64 kHeldLimitMs = 10000;

class LargeDataUiThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<test::AppWorld>();
        world->signInMember();
    }
    void TearDown() override { world->stop(); }

    std::unique_ptr<test::AppWorld> world;
};

// The reminder list holds every open reminder (it has no cap): with a few
// years of them it comes up a turn's worth of cards at a time, in order.
TEST_F(LargeDataUiThreadTest, OpeningTheReminderListOfYearsKeepsTheUiThreadTurning) {
    test::addOpenReminders(*world, 2000);
    world->start(QStringLiteral("/dashboard"));
    ASSERT_TRUE(world->waitFor(QStringLiteral("DashboardScreen")));
    int fewestSeen = 2000;
    const qint64 heldMs = test::longestEventLoopGapMs([&] {
        world->go(QStringLiteral("/price-reminders"));
        // Found once: looking through the window's tens of thousands of
        // widgets between every two turns would hold the thread itself.
        QPointer<PriceRemindersScreen> screen;
        test::waitUntil([&] {
            screen = world->visible<PriceRemindersScreen>(QStringLiteral("PriceRemindersScreen"));
            return screen != nullptr;
        });
        test::waitUntil(
            [&] {
                if (!screen)
                    return false;
                const qsizetype shown = screen->cards().size();
                if (shown > 0)
                    fewestSeen = std::min(fewestSeen, static_cast<int>(shown));
                return shown == 2000;
            },
            std::chrono::seconds(60));
    });
    auto* screen = world->visible<PriceRemindersScreen>(QStringLiteral("PriceRemindersScreen"));
    ASSERT_TRUE(screen);
    const QList<ReminderCard*> cards = screen->cards();
    ASSERT_EQ(cards.size(), 2000);
    // The first cards were up before the rest were made.
    EXPECT_LT(fewestSeen, 2000);
    // Soonest due first, as always.
    for (int i : {0, 1, 999, 1999})
        EXPECT_EQ(cards[i]->reminder().title, QStringLiteral("Fiyatlanacak iş %1").arg(i));
    EXPECT_LE(heldMs, kHeldLimitMs)
        << "opening the list of 2000 reminders held the UI thread " << heldMs << " ms";
}

// A filter chosen while the cards of a long list are still being made: the
// turns still due for the older list make nothing, and the list chosen
// again comes up whole and in order.
TEST_F(LargeDataUiThreadTest, ANewerFilterStopsTheCardsStillDueForTheOlderList) {
    test::addOpenReminders(*world, 2000);
    world->start(QStringLiteral("/price-reminders"));
    QPointer<PriceRemindersScreen> screen;
    ASSERT_TRUE(test::waitUntil([&] {
        screen = world->visible<PriceRemindersScreen>(QStringLiteral("PriceRemindersScreen"));
        return screen != nullptr;
    }));
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const qsizetype shown = screen ? screen->cards().size() : 0;
            return shown > 0 && shown < 2000;
        },
        std::chrono::seconds(60)));

    screen->setFilter(ReminderFilter::completed);
    // Turns enough for the rest of the older list's cards.
    for (int turn = 0; turn < 200; ++turn)
        QCoreApplication::processEvents();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->cards().isEmpty());
    ASSERT_TRUE(screen->emptyState());
    EXPECT_TRUE(screen->emptyState()->isVisible());

    screen->setFilter(ReminderFilter::pending);
    ASSERT_TRUE(test::waitUntil([&] { return screen && screen->cards().size() == 2000; },
                                std::chrono::seconds(60)));
    for (int i = 0; i < 200; ++i)
        QCoreApplication::processEvents();
    const QList<ReminderCard*> cards = screen->cards();
    ASSERT_EQ(cards.size(), 2000);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(cards[i]->reminder().title, QStringLiteral("Fiyatlanacak iş %1").arg(i));
    EXPECT_FALSE(screen->emptyState() && screen->emptyState()->isVisible());
}

// A quote of 500 lines in the editor: deleting one line, changing one
// line's quantity or moving a line keeps the tiles of the lines, which
// made every one of them anew (a minute for one tap).
TEST_F(LargeDataUiThreadTest, EditingOneLineOfALongQuoteKeepsTheOtherTiles) {
    const Quote quote = test::addLongQuote(*world, 500);
    world->start(QStringLiteral("/dashboard"), {}, QSize(1280, 900));
    ASSERT_TRUE(world->waitFor(QStringLiteral("DashboardScreen")));
    QPointer<QuoteEditorScreen> editor;
    const qint64 openMs = test::longestEventLoopGapMs([&] {
        editor = new QuoteEditorScreen(quote);
        world->router().view()->push(editor.data());
        test::waitUntil(
            [&] {
                return editor && editor->isVisible() && editor->itemList()->tiles().size() == 500;
            },
            std::chrono::seconds(60));
    });
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->itemList()->tiles().size(), 500);
    const auto tileNames = [&] {
        QStringList names;
        for (QuoteItemTile* tile : editor->itemList()->tiles())
            names << tile->nameText();
        return names;
    };

    // Deleting the last line: one tap.
    QList<QuoteItemTile*> before = editor->itemList()->tiles();
    const qint64 deleteMs = test::longestEventLoopGapMs([&] {
        before.last()->deleteButton()->click();
        test::waitUntil([&] { return editor->itemList()->tiles().size() == 499; },
                        std::chrono::seconds(60));
    });
    ASSERT_EQ(editor->itemList()->tiles().size(), 499);
    before.removeLast();
    EXPECT_EQ(editor->itemList()->tiles(), before);

    // Deleting the first: the others move up, and each tile's buttons act
    // on its line where it now stands.
    const QString second = editor->state()->items[1].name;
    editor->itemList()->tiles().first()->deleteButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return editor->itemList()->tiles().size() == 498; }));
    before.removeFirst();
    EXPECT_EQ(editor->itemList()->tiles(), before);
    EXPECT_EQ(editor->itemList()->tiles().first()->nameText(), second);
    for (int i = 0; i < 498; ++i)
        ASSERT_EQ(editor->itemList()->tiles()[i]->index(), i);

    // A new quantity for the first line, through its edit dialog.
    editor->itemList()->tiles().first()->editButton()->click();
    auto* quantity = world->waitFor<QLineEdit>(QStringLiteral("quote-item-edit-quantity"));
    ASSERT_TRUE(quantity);
    quantity->selectAll();
    test::typeInto(quantity, QStringLiteral("7"));
    QWidget* save = world->waitFor(QStringLiteral("quote-item-edit-save"));
    ASSERT_TRUE(save);
    const qint64 quantityMs = test::longestEventLoopGapMs([&] {
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
        test::waitUntil(
            [&] {
                return editor->state()->items.first().quantityMilli == 7000 &&
                       editor->itemList()->tiles().first()->detailText().startsWith(
                           QStringLiteral("7"));
            },
            std::chrono::seconds(60));
    });
    EXPECT_EQ(editor->state()->items.first().quantityMilli, 7000);
    EXPECT_TRUE(editor->itemList()->tiles().first()->detailText().startsWith(QStringLiteral("7")));
    EXPECT_EQ(editor->itemList()->tiles(), before);

    // A line moved from the top to the bottom, as a drop does.
    const QStringList names = tileNames();
    editor->state()->moveItem(0, 497);
    editor->refresh();
    QList<QuoteItemTile*> moved = before;
    moved.append(moved.takeFirst());
    EXPECT_EQ(editor->itemList()->tiles(), moved);
    QStringList movedNames = names;
    movedNames.append(movedNames.takeFirst());
    EXPECT_EQ(tileNames(), movedNames);
    for (int i = 0; i < 498; ++i)
        ASSERT_EQ(editor->itemList()->tiles()[i]->index(), i);

    EXPECT_LE(openMs, kHeldLimitMs)
        << "opening the editor on 500 lines held the UI thread " << openMs << " ms";
    EXPECT_LE(deleteMs, kHeldLimitMs)
        << "deleting one of 500 lines held the UI thread " << deleteMs << " ms";
    EXPECT_LE(quantityMs, kHeldLimitMs)
        << "saving a new quantity for one of 500 lines held the UI thread " << quantityMs << " ms";
}

// The detail of a 500-line quote: opening it, and the window drawn once the
// page is there (every row's wrapped texts laid out, the card's shadow).
TEST_F(LargeDataUiThreadTest, OpeningALongQuotesDetailKeepsTheUiThreadTurning) {
    const Quote quote = test::addLongQuote(*world, 500);
    world->start(QStringLiteral("/dashboard"), {}, QSize(1280, 900));
    ASSERT_TRUE(world->waitFor(QStringLiteral("DashboardScreen")));
    const qint64 openMs = test::longestEventLoopGapMs([&] {
        world->router().push(QStringLiteral("/quotes/detail"), quote);
        test::waitUntil(
            [&] { return world->allVisible(QStringLiteral("quote-item-row")).size() == 500; },
            std::chrono::seconds(60));
        // What the user sees next: the page drawn.
        QCoreApplication::processEvents();
        world->app().grab();
    });
    ASSERT_EQ(world->allVisible(QStringLiteral("quote-item-row")).size(), 500);
    EXPECT_LE(openMs, kHeldLimitMs)
        << "opening the detail of a 500-line quote held the UI thread " << openMs << " ms";
}

}  // namespace
