/*
 * Drives the command palette with real clicks and keys over a running app, and checks what it
 * lists, what closes it and what its commands do. The fixture signs in, starts on /dashboard in
 * English and owns the world the tests act on. Its helpers carry the rest: open() clicks the
 * search field and hands back the palette, shownLabels() reads the rows the query left, and
 * closed() waits until the overlay is gone. A test that opens the palette again waits for closed()
 * first, since the next lookup goes by the same object name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/shell/presentation/app_shell.h"
#include "app/features/shell/presentation/command_palette.h"
#include "platform/router/navigation_shell.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"

using namespace dorvane;
using namespace dorvane::app;

// The palette as the top bar opens it, over the whole app of a signed-in
// member.
class CommandPaletteTest : public ::testing::Test {
protected:
    // A failed assertion in here makes gtest skip the test body, so the tests can rely on the
    // shell being on screen.
    void SetUp() override {
        world.signInMember();
        world.start(QStringLiteral("/dashboard"));
        world.setLanguage(QStringLiteral("en"));
        ASSERT_NE(world.waitFor(QStringLiteral("AppShellBody")), nullptr);
    }

    // Opens it with a click on the top bar's search field.
    CommandPalette* open() {
        auto* field = world.waitFor(QStringLiteral("shell-search-field"));
        // ASSERT_NE needs a function that returns void, so a missing field is recorded as a
        // failure here and null is returned.
        EXPECT_NE(field, nullptr);
        if (!field)
            return nullptr;
        QTest::mouseClick(field, Qt::LeftButton);
        return world.waitFor<CommandPalette>(QStringLiteral("CommandPalette"));
    }

    // Labels come in the order of rows(), so comparing the list checks the order as well as the
    // choice.
    static QStringList shownLabels(CommandPalette* palette) {
        QStringList labels;
        for (CommandPaletteRow* row : palette->rows())
            labels << row->command().label;
        return labels;
    }

    // Waits for both signs of closing: no overlay is topmost and no visible widget carries the
    // palette's name. A palette still on screen could otherwise be taken for the new one by the
    // next open().
    bool closed() {
        return test::waitUntil([&] {
            return AppOverlay::topmost() == nullptr &&
                   world.visible(QStringLiteral("CommandPalette")) == nullptr;
        });
    }

    test::AppWorld world;
};

TEST_F(CommandPaletteTest, TypingNarrowsTheCommandsInTheirOrder) {
    const struct {
        const char* language;
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"en", " QUO ", {"New quote", "Quotes"}},
        {"de", "Service", {"New Service Form", "Service Forms"}},
        {"en", "nothing like it", {}},
    };
    for (const auto& c : cases) {
        world.setLanguage(QString::fromLatin1(c.language));
        CommandPalette* palette = open();
        ASSERT_NE(palette, nullptr) << c.typed;
        // The field has the keyboard at once and shows the top bar's hint.
        EXPECT_TRUE(test::waitUntil([&] { return palette->field()->hasFocus(); }));
        EXPECT_EQ(palette->field()->placeholderText(), QString::fromLatin1(c.language) == "de"
                                                           ? "Angebote, Kunden, Produkte..."
                                                           : "Quotes, Customers, Products...");
        // Two commands that create something and six that select a section. The count also shows
        // that the query of the case before no longer filters.
        EXPECT_EQ(palette->rows().size(), 8);
        QTest::keyClicks(palette->field(), QString::fromLatin1(c.typed));
        EXPECT_EQ(shownLabels(palette), c.shown) << c.typed;
        if (c.shown.isEmpty()) {
            // An empty list, and no message in its place.
            QStringList texts;
            for (QLabel* label : palette->findChildren<QLabel*>())
                if (label->isVisible())
                    texts << label->text();
            EXPECT_TRUE(texts.isEmpty()) << texts.join(", ").toStdString();
        }
        auto* close = palette->findChild<QToolButton*>(QStringLiteral("command-palette-close"));
        EXPECT_EQ(close->toolTip(),
                  QString::fromLatin1(c.language) == "de" ? "Abbrechen" : "Cancel");
        QTest::mouseClick(close, Qt::LeftButton);
        ASSERT_TRUE(closed());
        // The query is not kept between openings.
    }
    EXPECT_EQ(open()->query(), "");
}

TEST_F(CommandPaletteTest, EnterEscapeOutsideClickAndCloseRunNothing) {
    platform::NavigationShell* nav = world.app().findChild<platform::NavigationShell*>();
    ASSERT_NE(nav, nullptr);
    // A command that ran would show here: selecting another section changes the location and the
    // index, and a new quote raises the depth to 2.
    const auto nothingRan = [&] {
        EXPECT_EQ(world.router().location(), "/dashboard");
        EXPECT_EQ(nav->currentIndex(), 0);
        EXPECT_EQ(world.router().view()->depth(), 1);
    };

    CommandPalette* palette = open();
    ASSERT_NE(palette, nullptr);
    // "quotes" matches "Quotes" but not "New quote", so one row is left: the case where Enter
    // would have an obvious command to run.
    QTest::keyClicks(palette->field(), QStringLiteral("quotes"));
    ASSERT_EQ(palette->rows().size(), 1);
    // Qt gives the main key and the keypad key different codes, so both are pressed.
    QTest::keyClick(palette->field(), Qt::Key_Return);
    QTest::keyClick(palette->field(), Qt::Key_Enter);
    // Anything the keys queued gets its turn before the checks; without this a late action could
    // go unseen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(palette->isVisible());
    nothingRan();

    QTest::keyClick(palette->field(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    nothingRan();

    palette = open();
    ASSERT_NE(palette, nullptr);
    AppOverlay* overlay = AppOverlay::of(palette);
    // The point is 5 pixels in from the left and 5 up from the bottom, so at a height of 800 it is
    // (5, 795): on the overlay, away from the dialog.
    QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, overlay->height() - 5));
    ASSERT_TRUE(closed());
    nothingRan();

    palette = open();
    ASSERT_NE(palette, nullptr);
    QTest::mouseClick(palette->findChild<QToolButton*>(QStringLiteral("command-palette-close")),
                      Qt::LeftButton);
    ASSERT_TRUE(closed());
    nothingRan();
}

TEST_F(CommandPaletteTest, APickedCommandClosesThePaletteBeforeItRuns) {
    // What each action found when it ran.
    QStringList ran;
    auto* anchor = world.waitFor(QStringLiteral("DesktopTopBar"));
    ASSERT_NE(anchor, nullptr);
    // Called from inside each action, so the word tells the state at that moment and not after the
    // click is over.
    const auto paletteGone = [&] {
        return AppOverlay::topmost() == nullptr ? QStringLiteral("closed") : QStringLiteral("open");
    };
    CommandPalette::Actions actions{
        [&](int index) { ran << QStringLiteral("select %1 %2").arg(index).arg(paletteGone()); },
        [&] { ran << QStringLiteral("new quote ") + paletteGone(); },
        [&] { ran << QStringLiteral("new service form ") + paletteGone(); }};
    const struct {
        // The number expected is the destination's index, not the row's: "Customers" is
        // destination 3 but stands at row 5, behind the two creating commands.
        const char* label;
        const char* expected;
    } cases[] = {{"Customers", "select 3 closed"},
                 {"Settings", "select 5 closed"},
                 {"New quote", "new quote closed"},
                 {"New Service Form", "new service form closed"}};
    for (const auto& c : cases) {
        ran.clear();
        // Shown directly and not through the top bar, so that the recording actions take the place
        // of the shell's.
        AppOverlay* overlay = CommandPalette::show(anchor, actions);
        auto* palette = overlay->findChild<CommandPalette*>();
        ASSERT_NE(palette, nullptr);
        CommandPaletteRow* target = nullptr;
        for (CommandPaletteRow* row : palette->rows())
            if (row->command().label == QString::fromLatin1(c.label))
                target = row;
        ASSERT_NE(target, nullptr) << c.label;
        QTest::mouseClick(target, Qt::LeftButton);
        // Comparing the whole list also catches a command that runs twice. No wait comes before
        // it, so the action must have run by the time the click returns.
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(c.expected)});
        ASSERT_TRUE(closed());
    }

    // Through the shell: the section changes, and a new quote opens on top.
    CommandPalette* palette = open();
    ASSERT_NE(palette, nullptr);
    QTest::keyClicks(palette->field(), QStringLiteral("cust"));
    ASSERT_EQ(palette->rows().size(), 1);
    QTest::mouseClick(palette->rows().first(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(test::waitUntil([&] { return world.router().location() == "/customers"; }));
    palette = open();
    ASSERT_NE(palette, nullptr);
    QTest::mouseClick(palette->rows().first(), Qt::LeftButton);  // "New quote"
    ASSERT_TRUE(closed());
    EXPECT_TRUE(test::waitUntil([&] { return world.router().location() == "/quotes/new"; }));
    // Depth 2 means the new quote lies on top of the page below and does not replace it.
    EXPECT_EQ(world.router().view()->depth(), 2);
}

// What the typed query leaves is shown in the dialog, where a person can see
// and tap it: each row lies wholly inside the visible list.
TEST_F(CommandPaletteTest, TheRowsAQueryLeavesStayInView) {
    // The Turkish "a" leaves the third, fifth and eighth of the eight commands, so rows from far
    // down the full list have to move up into view.
    const struct {
        const char* language;
        const char* typed;
        QStringList labels;
    } cases[] = {{"en", " QUO ", {"New quote", "Quotes"}},
                 {"de", "Service", {"New Service Form", "Service Forms"}},
                 {"tr", "a", {"Ana Sayfa", "Servis Formları", "Ayarlar"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        world.setLanguage(QString::fromLatin1(c.language));
        CommandPalette* palette = open();
        ASSERT_NE(palette, nullptr);
        QTest::keyClicks(palette->field(), QString::fromUtf8(c.typed));
        // Narrowing the list moves rows, so the layout has to settle before their visible regions
        // are read.
        test::settleLayout(&world.app());
        world.screenshot(QStringLiteral("command-palette-query-") + QLatin1String(c.language));
        QStringList inView;
        for (CommandPaletteRow* row : palette->rows()) {
            // visibleRegion() leaves out what parent widgets clip, so a row cut by the list's edge
            // has a smaller bounding rectangle than its own and is not counted.
            if (row->visibleRegion().boundingRect() == row->rect())
                inView << row->command().label;
        }
        EXPECT_EQ(inView, c.labels);
        QTest::mouseClick(palette->findChild<QToolButton*>(QStringLiteral("command-palette-close")),
                          Qt::LeftButton);
        ASSERT_TRUE(closed());
    }
}

// A palette left open while the theme changes is drawn as one opened in the
// new theme, its field's and close button's icons included.
TEST_F(CommandPaletteTest, AnOpenPaletteTakesANewThemeAsAFreshOneHasIt) {
    // A steady text cursor: the two pictures are taken at other moments.
    QApplication::setCursorFlashTime(0);
    const auto picture = [](CommandPalette* palette) {
        test::settleLayout(palette);
        return palette->grab().toImage();
    };
    // Each pass starts in the opposite theme, so the switch happens under an open palette in both
    // directions.
    for (const ThemeMode to : {ThemeMode::Dark, ThemeMode::Light}) {
        world.setTheme(to == ThemeMode::Dark ? ThemeMode::Light : ThemeMode::Dark);
        CommandPalette* palette = open();
        ASSERT_NE(palette, nullptr);
        world.setTheme(to);
        // Taken before Escape closes this palette; the image outlives the widget it shows.
        const QImage live = picture(palette);
        QTest::keyClick(palette->field(), Qt::Key_Escape);
        ASSERT_TRUE(closed());
        palette = open();
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(live == picture(palette)) << (to == ThemeMode::Dark ? "dark" : "light");
        QTest::keyClick(palette->field(), Qt::Key_Escape);
        ASSERT_TRUE(closed());
    }
    // The flash time belongs to the whole application, so blinking is turned on again, with a
    // cycle of 1000 ms.
    QApplication::setCursorFlashTime(1000);
}
