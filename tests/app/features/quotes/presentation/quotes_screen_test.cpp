/*
 * Drives the quote list through the running app: its tiles, search, status filters, empty and
 * error states, narrow layouts and the way to the detail. Tests seed quotes, open the list and
 * then wait for the tile numbers to match, because records reach the screen asynchronously. Search
 * has one more step: a typed text takes effect only when the test fires the manual search timer.
 * The last test also lays out a tile on its own to check the width at which it changes shape.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/detail_page_frame.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/fit_label.h"
#include "app/features/quotes/presentation/quote_detail_screen.h"
#include "app/features/quotes/presentation/quote_list_components.h"
#include "app/features/quotes/presentation/quotes_screen.h"
#include "platform/router/router.h"
#include "tests/app/features/quotes/presentation/quote_screens_world.h"
#include "tests/support/firestore_faults.h"
#include "tests/support/narrow_layout_check.h"

using namespace dorvane;
using namespace dorvane::app;
using namespace std::chrono_literals;

namespace {

// Reads the numbers in tile order, so comparing the result with a list checks the order as well as
// the content.
QStringList shownNumbers(QuotesScreen* screen) {
    QStringList out;
    for (QuoteTile* tile : screen->tiles())
        out << tile->numberLabel()->text();
    return out;
}

// Adds seeding and shortcuts for the list to the shared fixture. The seeded texts, amounts and
// days are what the tests below expect to see, so a change to them must be carried through to
// those expectations.
class QuotesScreenTest : public test::QuoteScreensTest {
protected:
    // Six quotes, newest first by issue date, one of each status a user
    // works with and a viewed one.
    void addSix() {
        // The day offsets all differ, which gives one definite order by issue date: 2 June, then 1
        // June, 31 May, 30 May, 29 May and, 40 days back, 23 April 2025.
        addQuote("DNV-2025-00006", "Acar Tesisat", QuoteStatus::draft, 0, {}, 1250000,
                 "Kombi değişimi");
        addQuote("DNV-2025-00005", "Yıldız Boya", QuoteStatus::sent, 1, {}, 480000, "Cephe boyası");
        addQuote("DNV-2025-00004", "Müller GmbH", QuoteStatus::viewed, 2, {}, 99990,
                 "Elektrik panosu");
        addQuote("DNV-2025-00003", "Deniz Ltd", QuoteStatus::accepted, 3, {}, 2345678,
                 "Banyo tadilatı");
        addQuote("DNV-2025-00002", "ACAR İnşaat", QuoteStatus::rejected, 4, {}, 15000, "Su kaçağı");
        addQuote("DNV-2024-00001", "Kaya Yapı", QuoteStatus::expired, 40, {}, 700000,
                 "Çatı onarımı");
    }
    // Polls until the tiles show exactly these numbers in this order. A timeout answers false
    // instead of failing, so the caller chooses between ASSERT and EXPECT.
    bool shows(QuotesScreen* screen, const QStringList& numbers) {
        return test::waitUntil([&] { return shownNumbers(screen) == numbers; });
    }
    void type(QuotesScreen* screen, const QString& text) {
        QLineEdit* field = screen->searchBar()->field();
        field->setFocus();
        // Sends one key event per character, so that each one restarts the search pause. Only
        // Latin-1 characters can be typed this way; toLatin1 gives 0 for others, such as ş.
        for (const QChar c : text)
            QTest::keyClick(field, c.toLatin1());
    }
    QPushButton* chip(QuotesScreen* screen, const char* name) {
        // Looks only inside the screen's own filter row, because the chips in the filter sheet
        // carry the same object names.
        return screen->statusFilters()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

const QStringList kAllSix = {"DNV-2025-00006", "DNV-2025-00005", "DNV-2025-00004",
                             "DNV-2025-00003", "DNV-2025-00002", "DNV-2024-00001"};

TEST_F(QuotesScreenTest, TheListShowsEachQuoteNewestFirstWithItsCustomerTotalDateAndStatus) {
    addSix();
    QuotesScreen* screen = openList(QStringLiteral("tr"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(shows(screen, kAllSix));
    EXPECT_EQ(screen->view(), QuotesScreen::View::tiles);
    // The newest quote, DNV-2025-00006: its 1250000 minor units read ₺12.500,00, and its issue
    // date is the fixture's day, 2 June 2025.
    QuoteTile* first = screen->tiles().first();
    EXPECT_EQ(first->nameLabel()->fullText(), "Acar Tesisat");
    EXPECT_EQ(first->totalLabel()->text(), "₺12.500,00");
    EXPECT_EQ(first->dateLabel()->text(), "2 Haz 2025");
    EXPECT_EQ(first->badge()->status(), QuoteStatus::draft);
    EXPECT_EQ(screen->tiles()[3]->badge()->status(), QuoteStatus::accepted);
    // The page's texts.
    EXPECT_EQ(world->visible<QLabel>("page-title")->text(), "Teklifler");
    EXPECT_EQ(world->visible<QLabel>("page-subtitle")->text(),
              "Tüm tekliflerinizi yönetin ve durumlarını takip edin.");
    EXPECT_EQ(screen->searchBar()->field()->placeholderText(), "Teklif veya müşteri ara");
    EXPECT_EQ(screen->searchBar()->filterButton()->toolTip(), "Filtreler");
    QStringList chips;
    for (QPushButton* c : screen->statusFilters()->chips())
        chips << c->text();
    // Five chips for six seeded statuses: viewed and expired have none, so those quotes are listed
    // only under the first chip.
    EXPECT_EQ(chips, (QStringList{"Tümü", "Taslak", "Gönderildi", "Kabul edilen", "Reddedildi"}));
    EXPECT_TRUE(screen->statusFilters()->chips().first()->isChecked());
    EXPECT_TRUE(screen->headerButton()->isVisible());
    EXPECT_EQ(screen->headerButton()->label(), "Yeni teklif");
    // Centred and at most 1000 wide.
    EXPECT_EQ(screen->column()->width(), QuotesScreen::kMaxContentWidth);

    // In English the amounts and dates follow the language.
    world->setLanguage("en");
    // The language change reaches the tiles with a delay, so the date is awaited first and the
    // other texts are read after it.
    ASSERT_TRUE(test::waitUntil(
        [&] { return screen->tiles().first()->dateLabel()->text() == "Jun 2, 2025"; }));
    EXPECT_EQ(screen->tiles().first()->totalLabel()->text(), "₺12,500.00");
    EXPECT_EQ(world->visible<QLabel>("page-title")->text(), "Quotes");
    EXPECT_EQ(screen->statusFilters()->chips()[3]->text(), "Accepted");

    world->screenshots("quotes-list-filled", {}, {"tr", "en", "de"});
}

TEST_F(QuotesScreenTest, TypingChangesTheListOnce300MsAfterTheLastKeyInNumberCustomerOrTitle) {
    addSix();
    QuotesScreen* screen = openList();
    ASSERT_TRUE(shows(screen, kAllSix));
    // Pauses may have been started before the typing, so the test counts from here rather than
    // from zero.
    const int before = searchTimer.startedCount();
    type(screen, "AcAr");
    // Four keys, four pauses started; only the last one counts.
    EXPECT_EQ(searchTimer.startedCount(), before + 4);
    EXPECT_EQ(searchTimer.latest().delay, 300ms);
    // Until the timer fires, neither the list nor the query may change, however many keys have
    // been pressed.
    EXPECT_EQ(shownNumbers(screen), kAllSix);
    EXPECT_EQ(screen->query(), "");
    searchTimer.fireLatest();
    // The query is kept in lower case: AcAr becomes acar and finds both Acar Tesisat and ACAR
    // İnşaat.
    EXPECT_EQ(screen->query(), "acar");
    EXPECT_TRUE(shows(screen, {"DNV-2025-00006", "DNV-2025-00002"}));

    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"2024", {"DNV-2024-00001"}},    // anywhere in the number
        {"boya", {"DNV-2025-00005"}},    // the title
        {"MÜLLER", {"DNV-2025-00004"}},  // the customer, in capitals
        {"   ", kAllSix},                // only spaces: no query
        {"", kAllSix},
    };
    // Each case hands its whole text to onSearch instead of typing it, then ends the pause by
    // hand. The cases build on each other: the last two must bring back the full list after a
    // narrowed one.
    for (const Case& c : cases) {
        screen->searchBar()->setText(QString::fromUtf8(c.text));
        screen->onSearch(QString::fromUtf8(c.text));
        searchTimer.fireLatest();
        EXPECT_TRUE(shows(screen, c.expected)) << c.text;
    }

    // A search that finds nothing in a list that has quotes.
    screen->onSearch(QStringLiteral("zzz"));
    searchTimer.fireLatest();
    // The view is the same one that an organisation without quotes gets, but here its title is the
    // search hint instead of the text about having no quotes.
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == QuotesScreen::View::empty; }));
    AppEmptyState* empty = screen->emptyState();
    EXPECT_EQ(empty->findChild<QLabel*>("empty-title")->text(), "Teklif veya müşteri ara");
    EXPECT_EQ(empty->findChild<QLabel*>("empty-message")->text(),
              "İlk profesyonel teklifinizi dakikalar içinde oluşturun.");
    EXPECT_EQ(empty->button()->label(), "Yeni teklif");
    world->screenshots("quotes-list-no-match", [&] { screen->searchBar()->setText("zzz"); });

    // A snapshot that arrives meanwhile is shown with the query applied.
    screen->onSearch(QStringLiteral("acar"));
    searchTimer.fireLatest();
    ASSERT_TRUE(shows(screen, {"DNV-2025-00006", "DNV-2025-00002"}));
    // The search above went through onSearch, so the field is given the matching text before the
    // picture is taken.
    screen->searchBar()->setText("acar");
    world->screenshots("quotes-list-filtered");
    addQuote("DNV-2025-00007", "Acar Isı", QuoteStatus::draft, 0, {}, 100, "Radyatör");
    // The new quote has the same issue date as DNV-2025-00006, so either may come first and both
    // orders are accepted. If the second order is the one shown, the first wait runs to its time
    // limit before the other is tried.
    EXPECT_TRUE(shows(screen, {"DNV-2025-00007", "DNV-2025-00006", "DNV-2025-00002"}) ||
                shows(screen, {"DNV-2025-00006", "DNV-2025-00007", "DNV-2025-00002"}));
}

TEST_F(QuotesScreenTest, EachChipListsItsStatusAndTheSheetSetsTheFilterToo) {
    addSix();
    QuotesScreen* screen = openList(QStringLiteral("en"));
    ASSERT_TRUE(shows(screen, kAllSix));
    struct Case {
        const char* chip;
        // No value means no filter, which is what the "all" chip sets.
        std::optional<QuoteStatus> filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"quote-filter-draft", QuoteStatus::draft, {"DNV-2025-00006"}},
        {"quote-filter-sent", QuoteStatus::sent, {"DNV-2025-00005"}},
        // The viewed quote is not an accepted one.
        {"quote-filter-accepted", QuoteStatus::accepted, {"DNV-2025-00003"}},
        {"quote-filter-rejected", QuoteStatus::rejected, {"DNV-2025-00002"}},
        {"quote-filter-all", std::nullopt, kAllSix},
    };
    for (const Case& c : cases) {
        // The cases run on one screen without a reset, so each click also has to replace the
        // filter of the case before.
        click(chip(screen, c.chip));
        EXPECT_EQ(screen->statusFilter(), c.filter) << c.chip;
        EXPECT_TRUE(shows(screen, c.expected)) << c.chip;
        // A tap on the selected chip keeps it selected.
        click(chip(screen, c.chip));
        EXPECT_TRUE(chip(screen, c.chip)->isChecked()) << c.chip;
        EXPECT_EQ(screen->statusFilter(), c.filter) << c.chip;
        // Counting the checked chips shows that choosing one releases the others; checking the
        // chosen chip alone would miss a second one left on.
        int checked = 0;
        for (QPushButton* other : screen->statusFilters()->chips())
            checked += other->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1) << c.chip;
    }

    // The filter sheet: a chip sets the filter and closes the sheet.
    click(screen->searchBar()->filterButton());
    AppOverlay* sheet = waitForOverlay("quote-filters-overlay");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLabel*>("quote-filters-title")->text(), "Filters");
    click(sheet->findChild<QPushButton*>("quote-filter-accepted"));
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->statusFilter(), QuoteStatus::accepted);
    // The choice was made in the sheet, yet the chip in the screen's own row has to follow, since
    // both show the same filter.
    EXPECT_TRUE(chip(screen, "quote-filter-accepted")->isChecked());
    EXPECT_TRUE(shows(screen, {"DNV-2025-00003"}));
    // Closed without a choice: nothing changes.
    click(screen->searchBar()->filterButton());
    sheet = waitForOverlay("quote-filters-overlay");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->findChild<QPushButton*>("quote-filter-accepted")->isChecked());
    // Escape closes the sheet with no choice made, so the accepted filter set before must survive.
    QTest::keyClick(sheet, Qt::Key_Escape);
    ASSERT_TRUE(noOverlay());
    EXPECT_EQ(screen->statusFilter(), QuoteStatus::accepted);
    // "All" in the sheet is a choice of its own.
    click(screen->searchBar()->filterButton());
    sheet = waitForOverlay("quote-filters-overlay");
    click(sheet->findChild<QPushButton*>("quote-filter-all"));
    ASSERT_TRUE(noOverlay());
    // The filter is cleared here although it was kept after Escape, so an empty filter chosen in
    // the sheet must be told apart from a sheet closed without a choice.
    EXPECT_EQ(screen->statusFilter(), std::nullopt);
    EXPECT_TRUE(shows(screen, kAllSix));
}

// In a phone-wide window the chips keep their labels whole, on the screen
// and in the filter sheet; the row scrolls sideways instead, also under an
// ordinary up-and-down mouse wheel.
TEST_F(QuotesScreenTest, At400TheChipsStayWholeAndTheWheelScrollsTheirRow) {
    addQuote("DNV-2025-00001", "Acar Tesisat", QuoteStatus::rejected);
    QuotesScreen* screen = openList(QStringLiteral("tr"), QSize(400, 800));
    ASSERT_TRUE(shows(screen, {"DNV-2025-00001"}));
    // The language changes in the running app, so each pass also checks that the row is laid out
    // again for labels of other lengths.
    for (const char* language : {"tr", "de"}) {
        SCOPED_TRACE(language);
        world->setLanguage(QString::fromLatin1(language));
        test::settleLayout(&world->app());
        world->screenshot(QStringLiteral("quotes-list-400-chips-") + QLatin1String(language));
        StatusFilters* row = screen->statusFilters();
        EXPECT_EQ(test::cutTexts(row), QStringList());
        auto* scroll = row->findChild<QScrollArea*>(QStringLiteral("quote-status-filters-scroll"));
        ASSERT_NE(scroll, nullptr);
        // Tells whether a chip lies completely inside the visible part of the row. The chip's
        // corner is mapped to the viewport first: in a viewport 360 wide, a chip 80 wide at x 300
        // ends beyond the edge and does not count.
        const auto whole = [&](QWidget* chip) {
            const QRect at(chip->mapTo(scroll->viewport(), QPoint(0, 0)), chip->size());
            return scroll->viewport()->rect().contains(at);
        };
        QPushButton* first = row->chips().first();
        QPushButton* last = row->chips().last();
        // Guards the checks below: if all the chips fitted, there would be nothing to scroll and
        // the wheel would prove nothing.
        ASSERT_FALSE(whole(last)) << "the row fits; the window is not narrow enough";
        // Down over a chip brings the last chip into view, up the first again.
        for (int i = 0; i < 5; ++i)
            test::wheelOver(first, QPoint(0, -120));
        EXPECT_TRUE(whole(last));
        EXPECT_FALSE(whole(first));
        // Turning back checks the other direction and also leaves the row at its start, where the
        // next language's pass expects it.
        for (int i = 0; i < 5; ++i)
            test::wheelOver(last, QPoint(0, 120));
        EXPECT_TRUE(whole(first));

        // The same row in the filter sheet.
        click(screen->searchBar()->filterButton());
        AppOverlay* sheet = waitForOverlay("quote-filters-overlay");
        ASSERT_TRUE(sheet);
        // Searched from the sheet and not from the app, so that the row found is not the one on
        // the screen behind it.
        auto* sheetRow = sheet->findChild<StatusFilters*>(QStringLiteral("quote-status-filters"));
        ASSERT_NE(sheetRow, nullptr);
        test::settleLayout(&world->app());
        EXPECT_EQ(test::cutTexts(sheetRow), QStringList());
        // The sheet must be gone before the next pass, which uses the wheel and the filter button
        // on the screen below.
        QTest::keyClick(sheet, Qt::Key_Escape);
        ASSERT_TRUE(noOverlay());
    }
}

TEST_F(QuotesScreenTest, AnOrganisationWithoutQuotesIsOfferedItsFirstQuote) {
    QuotesScreen* screen = openList(QStringLiteral("de"));
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == QuotesScreen::View::empty; }));
    AppEmptyState* empty = screen->emptyState();
    EXPECT_EQ(empty->findChild<QLabel*>("empty-title")->text(), "Noch keine Angebote");
    EXPECT_EQ(empty->findChild<QLabel*>("empty-message")->text(),
              "Erstellen Sie Ihr erstes professionelles Angebot in wenigen Minuten.");
    EXPECT_EQ(empty->button()->label(), "Neues Angebot");
    EXPECT_EQ(screen->headerButton()->label(), "Neues Angebot");
    world->screenshots("quotes-list-empty", {}, {"tr", "de"});

    // The empty state was made again in each language.
    click(screen->emptyState()->button());
    EXPECT_TRUE(test::waitUntil([&] { return world->router().location() == "/quotes/new"; }));
}

TEST_F(QuotesScreenTest, BelowA560WideWindowOnlyTheEmptyStateOffersANewQuote) {
    // One pixel below the limit. The same window is widened to exactly 560 at the end, so both
    // sides of the boundary are covered.
    QuotesScreen* screen = openList(QStringLiteral("tr"), QSize(559, 800));
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == QuotesScreen::View::empty; }));
    EXPECT_FALSE(screen->headerButton()->isVisible());
    EXPECT_TRUE(screen->emptyState()->button()->isVisible());
    world->screenshot("quotes-list-narrow-empty-light");
    addQuote("DNV-2025-00001", "Çok Uzun Adlı Bir Müşteri Ticaret Limited Şirketi",
             QuoteStatus::accepted, 0, {}, 123456789);
    addQuote("DNV-2025-00002", "Acar Tesisat", QuoteStatus::sent, 1);
    ASSERT_TRUE(shows(screen, {"DNV-2025-00001", "DNV-2025-00002"}));
    // Tiles of 519 are one row; in a window of 440 they take two.
    EXPECT_EQ(screen->tiles().first()->width(), 519);
    EXPECT_TRUE(screen->tiles().first()->isOneRow());
    world->app().resize(440, 800);
    ASSERT_TRUE(test::waitUntil([&] { return !screen->tiles().first()->isOneRow(); }));
    world->screenshots("quotes-list-narrow");
    world->app().resize(560, 800);
    EXPECT_TRUE(test::waitUntil([&] { return screen->headerButton()->isVisible(); }));
    click(screen->headerButton());
    EXPECT_TRUE(test::waitUntil([&] { return world->router().location() == "/quotes/new"; }));
}

TEST_F(QuotesScreenTest, AFailedListOffersARetryThatSubscribesAgain) {
    addSix();
    // The fault is set before the list opens, so that its first subscription meets it. The delay
    // of 400 ms keeps the loading view up long enough to be checked before the error arrives.
    test::injectFirestoreFault(
        world->signIn().engine().messenger(),
        {.operation = "listen", .path = "quotes", .code = "unavailable", .delay = 400ms});
    QuotesScreen* screen = openList(QStringLiteral("en"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->view(), QuotesScreen::View::loading);
    EXPECT_TRUE(screen->skeleton()->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return screen->view() == QuotesScreen::View::error; }));
    AppEmptyState* error = screen->errorState();
    ASSERT_TRUE(error->isVisible());
    EXPECT_EQ(error->findChild<QLabel*>("empty-title")->text(),
              "Something went wrong. Please try again.");
    EXPECT_EQ(error->findChild<QLabel*>("empty-message")->text(),
              "Something went wrong. Please try again.");
    EXPECT_EQ(error->button()->label(), "Retry");
    world->screenshot("quotes-list-error-light");
    click(error->button());
    // The faults are cleared only after this wait, so the list comes back through the new
    // subscription and not because the test removed the fault first.
    EXPECT_TRUE(shows(screen, kAllSix));
    test::clearFirestoreFaults(world->signIn().engine().messenger());
}

TEST_F(QuotesScreenTest, ATileOpensTheDetailOfItsQuote) {
    addSix();
    QuotesScreen* screen = openList();
    ASSERT_TRUE(shows(screen, kAllSix));
    // The third tile is the viewed quote, DNV-2025-00004; its number and status below show that
    // the tile passes on its own quote and not the first one.
    click(screen->tiles()[2]);
    QuoteDetailScreen* opened =
        world->waitFor<QuoteDetailScreen>(QStringLiteral("QuoteDetailScreen"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(world->router().location(), "/quotes/detail");
    EXPECT_EQ(opened->shownQuote().number, "DNV-2025-00004");
    EXPECT_EQ(opened->shownQuote().status, QuoteStatus::viewed);
    // Back returns to the list as it was.
    ASSERT_TRUE(test::waitUntil([&] { return opened->frame()->backButton()->isVisible(); }));
    click(opened->frame()->backButton());
    EXPECT_TRUE(test::waitUntil([&] { return world->router().location() == "/quotes"; }));
    // Read at once, without waiting: the list stayed alive under the detail, so its tiles are
    // still there and `screen` is still valid.
    EXPECT_EQ(shownNumbers(screen), kAllSix);
}

TEST_F(QuotesScreenTest, ATileIsOneRowFrom480WideAndTwoRowsBelow) {
    openList();
    Quote quote = addQuote("DNV-2025-00042", "Çok Uzun Adlı Bir Müşteri Ticaret Limited Şirketi",
                           QuoteStatus::sent, 0, {}, 123456789);
    // The tile has no parent, so no other widget deletes it and the test does so at the end.
    auto* tile = new QuoteTile(quote, QStringLiteral("tr"), {});
    // Lets the tile be shown and laid out as a visible widget without a window appearing on the
    // screen.
    tile->setAttribute(Qt::WA_DontShowOnScreen);
    tile->show();
    // The first two widths sit on either side of the limit, and the later ones cross it again in
    // both directions, so one tile has to change its shape back and forth.
    for (const int width : {480, 479, 640, 320}) {
        tile->resize(width, 120);
        // The height is set in a second step because the size hint depends on the shape that the
        // new width has just chosen.
        tile->resize(width, tile->sizeHint().height());
        QCoreApplication::processEvents();
        const bool oneRow = width >= 480;
        EXPECT_EQ(tile->isOneRow(), oneRow) << width;
        const QRect badge = tile->badge()->geometry();
        const QRect chevron = tile->chevron()->geometry();
        // The box around the total is measured, since the label's own geometry is relative to that
        // box and could not be compared with the badge and the chevron.
        const QRect total = tile->totalLabel()->parentWidget()->geometry();
        if (oneRow) {
            // Total and chevron at the end, on one line with the names.
            EXPECT_LT(total.right(), chevron.left()) << width;
            EXPECT_GT(total.left(), badge.right()) << width;
        } else {
            // The badge and the amounts on a row of their own, under the chevron.
            EXPECT_GT(badge.top(), chevron.bottom()) << width;
            EXPECT_GT(total.top(), chevron.bottom()) << width;
        }
        // The total is never cut: it draws smaller when it has to.
        EXPECT_LE(tile->totalLabel()->scale(), 1.0);
    }
    delete tile;
}

}  // namespace
