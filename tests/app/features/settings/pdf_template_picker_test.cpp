/*
 * Drives the PDF design picker through real widgets, from opening it to the quote drawn in the
 * chosen design. The fixture starts the picker as a coroutine and keeps its answer, while the
 * tests tap cards and press buttons in between. Two plain tests build the grid and the card alone,
 * to check their layout at set widths. The last test goes through the settings page, waits for
 * each choice to be stored and reads the ribbon title back from the generated PDF.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/pdf/pdf_asset_fonts.h"
#include "app/core/pdf/pdf_quote_service.h"
#include "app/features/settings/presentation/pdf_template_picker_dialog.h"
#include "app/features/settings/presentation/settings_screen.h"
#include "app/features/settings/presentation/template_card.h"
#include "tests/app/features/settings/settings_world.h"
#include "tests/support/pdf_read_back.h"
#include "tests/support/pdf_samples.h"

using namespace dorvane;
using namespace dorvane::app;
using test::SettingsTest;

namespace {

class PdfTemplatePickerTest : public SettingsTest {
protected:
    // Opens the picker over the settings page with `currentId`; its answer
    // lands in `answer` once it closes.
    void openPicker(const QString& currentId) {
        // An answer left from an earlier opening would let awaitAnswer return at once, so it is
        // cleared before the picker starts.
        answer.reset();
        // The lambda captures nothing and gets all it needs as parameters. The closure is gone
        // after this statement, while the parameters are kept in the coroutine's own frame for as
        // long as it is suspended.
        m_running = [](QPointer<QWidget> page, QString id,
                       std::optional<std::optional<QString>>* out) -> QCoro::Task<void> {
            *out = co_await showPdfTemplatePicker(page, id);
        }(screen(), currentId, &answer);
        ASSERT_NE(picker(), nullptr);
    }
    PdfTemplatePickerDialog* picker() const {
        return world->waitFor<PdfTemplatePickerDialog>(QStringLiteral("PdfTemplatePickerDialog"));
    }
    TemplateCard* card(const char* id) const {
        return world->visible<TemplateCard>(QStringLiteral("template-card-") +
                                            QString::fromLatin1(id));
    }
    // Scrolls the card into the dialog's view and clicks it.
    void tapCard(const char* id) {
        TemplateCard* target = card(id);
        ASSERT_NE(target, nullptr) << id;
        auto* body = world->visible<QScrollArea>(QStringLiteral("picker-body"));
        ASSERT_NE(body, nullptr);
        body->ensureWidgetVisible(target);
        // Lets the scrolling and any pending layout settle, so that the click meets the card at
        // its final place.
        QCoreApplication::processEvents();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }
    // Looks at all cards rather than stopping at the first hit, so two cards selected together
    // show up as a list of two.
    QStringList selectedCards() const {
        QStringList ids;
        for (TemplateCard* c : picker()->cards()) {
            if (c->isSelected())
                ids << c->presentation().pdfTemplate.id();
        }
        return ids;
    }
    // Waits for the picker to close. If it never does, the result is none as well, but the failed
    // expectation has already marked the test.
    std::optional<QString> awaitAnswer() {
        EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    }

    // The outer optional is empty while the picker is open. An inner none means that it closed
    // without a choice, so the two states stay apart.
    std::optional<std::optional<QString>> answer;

private:
    // Holds the task of the latest opening; the next openPicker replaces it.
    std::optional<QCoro::Task<void>> m_running;
};

}  // namespace

TEST_F(PdfTemplatePickerTest, OpensOnTheStoredDesignAndAnswersTheChosenId) {
    ASSERT_NE(open(), nullptr);
    // "modern" is no design's id but still leads to emerald. Ids match by exact case, so "Plumber"
    // falls back to signature just as an unknown id does.
    const struct {
        const char* stored;
        const char* selected;
    } cases[] = {{"atelier", "atelier"},
                 {"modern", "emerald"},
                 {"no-such-design", "signature"},
                 {"", "signature"},
                 {"Plumber", "signature"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        openPicker(QString::fromLatin1(c.stored));
        EXPECT_EQ(selectedCards(), QStringList{QString::fromLatin1(c.selected)});
        press(QStringLiteral("picker-use"));
        // Nothing was tapped, so the answer is the preselected card: opening with "modern" and
        // accepting gives "emerald", not the id that was passed in.
        EXPECT_EQ(awaitAnswer(), QString::fromLatin1(c.selected));
    }
}

TEST_F(PdfTemplatePickerTest, OneCardIsSelectedAndOnlyTheFilledButtonAnswers) {
    ASSERT_NE(open(), nullptr);
    // Set before the dialog opens, so that its texts are made under German and the Turkish ones
    // prove to be fixed.
    world->setLanguage(QStringLiteral("de"));
    openPicker(QStringLiteral("atelier"));
    // Turkish whatever the language, but for the close button's tooltip.
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("picker-title"))->text(),
              QString::fromUtf8("Profesyonel PDF şablonları"));
    EXPECT_EQ(world->visible<QToolButton>(QStringLiteral("picker-close"))->toolTip(),
              QString::fromUtf8("Schließen"));
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("picker-note"))->text(),
              QString::fromUtf8("Seçim yeni oluşturulan ve tekrar indirilen PDF’lere uygulanır."));
    EXPECT_EQ(picker()->cards().size(), 9);
    EXPECT_TRUE(card("atelier")->isSelected());
    world->screenshots(QStringLiteral("pdf-template-picker-top"));

    tapCard("plumber");
    EXPECT_EQ(selectedCards(), QStringList{"plumber"});
    EXPECT_FALSE(card("atelier")->isSelected());
    tapCard("midnight");
    EXPECT_EQ(selectedCards(), QStringList{"midnight"});
    world->screenshots(QStringLiteral("pdf-template-picker"), {}, {"tr"});

    // "Vazgeç", the close button and a dismissal answer nothing, whatever
    // was tapped before.
    press(QStringLiteral("picker-cancel"));
    // "midnight" was still selected when the button was pressed, so a selection alone never
    // becomes an answer.
    EXPECT_EQ(awaitAnswer(), std::nullopt);
    openPicker(QStringLiteral("signature"));
    tapCard("blueprint");
    QTest::mouseClick(world->visible<QToolButton>(QStringLiteral("picker-close")), Qt::LeftButton);
    EXPECT_EQ(awaitAnswer(), std::nullopt);
    openPicker(QStringLiteral("signature"));
    tapCard("emerald");
    world->waitFor<AppOverlay>(QStringLiteral("pdf-template-picker"))->dismiss();
    EXPECT_EQ(awaitAnswer(), std::nullopt);
    // Keyboard: a focused card takes Space.
    openPicker(QStringLiteral("signature"));
    card("painter")->setFocus();
    // Only the key is sent, with no click, so the "painter" answered below comes from the keyboard
    // alone.
    QTest::keyClick(card("painter"), Qt::Key_Space);
    press(QStringLiteral("picker-use"));
    EXPECT_EQ(awaitAnswer(), QStringLiteral("painter"));
}

TEST_F(PdfTemplatePickerTest, TheGridFollowsTheDialogsWidth) {
    ASSERT_NE(open(), nullptr);
    openPicker(QStringLiteral("signature"));
    // The widest dialog: 980 wide; each grid has its 948 px less the body's
    // scroll bar, and three columns.
    EXPECT_EQ(picker()->width(), 980);
    const QList<TemplateGrid*> grids = picker()->grids();
    ASSERT_EQ(grids.size(), 3);
    // The scroll bar's width depends on the style, so the real width is read and only bounded. It
    // also serves as the measure for the narrower window further down.
    const int gridWidth = grids[2]->width();
    EXPECT_LE(gridWidth, 948);
    EXPECT_GE(gridWidth, 930);
    EXPECT_EQ(grids[2]->columns(), 3);
    // Two gaps of 14 px are taken off first: a grid of 940 px gives cards of (940 - 28) / 3 = 304
    // px.
    EXPECT_DOUBLE_EQ(grids[2]->cardWidth(), (gridWidth - 28) / 3.0);
    // Five corporate cards: three, then two at the left.
    const QList<TemplateCard*> corporate = grids[2]->cards();
    EXPECT_EQ(corporate[3]->x(), 0);
    EXPECT_GT(corporate[3]->y(), corporate[0]->y());
    EXPECT_EQ(corporate[4]->y(), corporate[3]->y());
    // Positions are whole pixels with the fraction cut off: a card width of 306.67 plus the gap of
    // 14 gives a step of 320.
    EXPECT_EQ(corporate[1]->x() - corporate[0]->x(), int(grids[2]->cardWidth() + 14));
    EXPECT_EQ(corporate[0]->width(), int(grids[2]->cardWidth()));

    // A narrower window (as narrow as the shell lets it be): the dialog
    // keeps 16 px from its sides and the grid takes the columns its width
    // allows.
    world->app().resize(700, 720);
    // A resize reaches the dialog and its grid through events, so both are awaited together. The
    // window's real width is read instead of the 700 asked for, as the shell may hold it wider; 32
    // is the 16 px on both sides.
    ASSERT_TRUE(test::waitUntil([&] {
        return picker()->width() == world->app().width() - 32 &&
               grids[2]->columns() == template_grid::columns(grids[2]->width());
    })) << world->app().width()
        << " " << picker()->width() << " " << grids[2]->width();
    EXPECT_LT(grids[2]->width(), gridWidth);
    world->screenshot(QStringLiteral("pdf-template-picker-narrow-light"));
    world->app().resize(1280, 720);
    press(QStringLiteral("picker-cancel"));
    EXPECT_EQ(awaitAnswer(), std::nullopt);
}

TEST(TemplateGridTest, CardsFlowInThreeTwoOrOneColumnsByTheGridsWidth) {
    QList<TemplateCard*> cards;
    // The third group has five designs, enough to leave the last line unfilled with three or two
    // columns.
    for (const PdfQuoteTemplate design : templateGroups()[2].designs)
        cards << new TemplateCard(TemplatePresentation::of(design), false, [] {});
    TemplateGrid grid(cards);
    grid.show();
    // The lines are five cards divided by the columns, rounded up: 5 / 3 gives 2, 5 / 2 gives 3
    // and 5 / 1 gives 5.
    const struct {
        int width;
        int columns;
        int lines;
    } cases[] = {{948, 3, 2}, {760, 3, 2}, {759, 2, 3}, {470, 2, 3}, {469, 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The grid stands alone here, with no layout around it to ask for its height, so the test
        // passes on the height that fits the width.
        grid.resize(c.width, grid.heightForWidth(c.width));
        QCoreApplication::processEvents();
        EXPECT_EQ(grid.columns(), c.columns);
        // Cards of one line share the same y, so the number of different values is the number of
        // lines.
        QSet<int> rows;
        for (TemplateCard* card : cards) {
            rows.insert(card->y());
            // A card is a whole number of pixels wide while cardWidth keeps the fraction, hence
            // the tolerance of one pixel.
            EXPECT_NEAR(card->width(), grid.cardWidth(), 1.0);
            // QRect::right() is the last pixel inside the rectangle, so a card that fills its line
            // ends at the width minus one.
            EXPECT_LE(card->geometry().right(), c.width - 1);
        }
        EXPECT_EQ(rows.size(), c.lines);
        // There is one gap fewer than lines and no margin at top or bottom: three lines take three
        // card heights plus 28 px.
        EXPECT_EQ(grid.height(), c.lines * cards.first()->height() + (c.lines - 1) * 14);
    }
}

TEST(TemplateCardTest, ALongDescriptionIsCutAfterItsSecondLine) {
    const TemplatePresentation& record = TemplatePresentation::of(PdfQuoteTemplate::electrician);
    TemplateCard card(record, false, [] {});
    card.resize(150, card.heightForWidth(150));
    const QStringList lines = card.descriptionLines();
    ASSERT_EQ(lines.size(), 2);
    // The cut is marked by the single character U+2026, not by three full stops.
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
    EXPECT_TRUE(record.description.startsWith(lines[0]));
    // Wide enough, the whole text in at most two lines without a cut.
    card.resize(600, card.heightForWidth(600));
    // A line break takes the place of one space, so joining with a space gives back the stored
    // text. If it all fits on one line, the join adds nothing.
    EXPECT_EQ(card.descriptionLines().join(QLatin1Char(' ')), record.description);
}

// Each design chosen in the picker is stored, and the next quote PDF of the
// organisation is drawn in it.
TEST_F(PdfTemplatePickerTest, EachChosenDesignIsStoredAndDrawsTheNextQuote) {
    // The quotes below are really drawn, so the fonts' folder is set before the first one is
    // generated.
    PdfAssetFonts::setAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
    ASSERT_NE(open(), nullptr);
    // Spaces are taken out of the titles and of the text read back, so the way the PDF sets its
    // words apart does not matter.
    QStringList ribbons;
    for (const PdfQuoteTemplate design : PdfQuoteTemplate::values())
        ribbons << test::withoutSpaces(
            PdfQuoteService::styleFor(design, QStringLiteral("tr")).ribbonTitle);
    // The design is recognised by its ribbon title alone, so two equal titles would make the
    // search below meaningless. The test stops here in that case.
    ASSERT_EQ(QSet<QString>(ribbons.begin(), ribbons.end()).size(), 9) << "designs tell apart";

    // From the last to the first, so that every choice is a change.
    const auto& designs = PdfQuoteTemplate::values();
    for (auto it = designs.rbegin(); it != designs.rend(); ++it) {
        const QString id = it->id();
        SCOPED_TRACE(id.toStdString());
        // Each round ends with the same message, so one left from the round before could pass for
        // this one's.
        clearSnacks();
        tap(QStringLiteral("settings-row-pdf-design"));
        ASSERT_NE(picker(), nullptr);
        tapCard(id.toLatin1().constData());
        press(QStringLiteral("picker-use"));
        ASSERT_TRUE(snackShows(QStringLiteral("Değişiklikler kaydedildi.")));
        EXPECT_EQ(organizationDocument().value(QStringLiteral("pdfTemplate")).toString(), id);
        // The quote is drawn from organization(), so the new id has to arrive there first;
        // otherwise the PDF could still show the previous design.
        ASSERT_TRUE(
            organizationBecomes([&](const Organization& o) { return o.pdfTemplate == id; }));

        const QByteArray pdf = test::await(PdfQuoteService::generate(
            test::pdfCustomer(), true, QStringLiteral("tr"), organization(),
            test::pdfQuote({test::pdfItem(QStringLiteral("Kombi bakımı"), 1000, 150000)})));
        const test::PdfReadBack document(pdf);
        ASSERT_TRUE(document.isValid());
        const QString text = test::withoutSpaces(document.allText());
        // All nine titles are looked for, so a PDF that also carries another design's ribbon fails
        // too.
        QStringList found;
        for (const QString& ribbon : ribbons) {
            if (text.contains(ribbon))
                found << ribbon;
        }
        // The titles were gathered in the order of values(), so the design's index picks out its
        // own.
        EXPECT_EQ(found, QStringList{ribbons[it->index()]});
    }
}
