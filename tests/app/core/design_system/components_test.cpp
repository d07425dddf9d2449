/*
 * Drives the design system's widgets the way a user and the toolkit do: real clicks, keys, wheel
 * turns, resizes, and switches of theme, locale and translator, then reads back sizes, texts,
 * colours and pixels. The fixture loads the fonts once and resets the application-wide theme
 * around a test, since that theme is shared state. Layout and language changes arrive through the
 * event loop, so many checks first process events or wait for a condition. Widgets mostly live on
 * the stack as hosts and own the heap-made children under test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_text.h"
#include "app/core/design_system/button_row.h"
#include "app/core/design_system/clamped_text.h"
#include "app/core/design_system/components/app_avatar.h"
#include "app/core/design_system/components/app_badge.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_card.h"
#include "app/core/design_system/components/app_empty_state.h"
#include "app/core/design_system/components/app_search_bar.h"
#include "app/core/design_system/components/app_section_header.h"
#include "app/core/design_system/components/app_skeleton.h"
#include "app/core/design_system/components/quote_status_badge.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/sideways_scroll_area.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/app_typography.h"
#include "tests/support/app_world.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

class ComponentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppTypography::loadFonts(test::binDir() + QStringLiteral("/data/assets"));
    }
    // The theme is global, so it is set before a widget is built and put back afterwards; tests
    // that end in the dark theme would otherwise hand it on to the next one.
    void SetUp() override { AppTheme::apply(AppTheme::light()); }
    void TearDown() override { AppTheme::apply(AppTheme::light()); }
};

// Counts the pixels that are not fully transparent, whatever their colour, so black glyphs on a
// clear ground count and the ground does not.
int coloredPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// The colour of an icon's most opaque pixel: its glyph's own colour.
QColor glyphColour(const QIcon& icon) {
    const QImage image = icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts at alpha 0, so a wholly transparent icon comes back as black. The comparison below is
    // strict: among equally opaque pixels the first one found wins.
    QRgb best = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > qAlpha(best))
                best = image.pixel(x, y);
        }
    }
    // The alpha is dropped so that the result compares equal to an opaque theme colour even where
    // the glyph's strongest pixel is not quite solid.
    return QColor(qRed(best), qGreen(best), qBlue(best));
}

}  // namespace

TEST_F(ComponentsTest, IconsAreDrawnFromTheIconFontByName) {
    const QImage add = AppIcons::pixmap(QStringLiteral("add"), 24, Qt::black, 1).toImage();
    const QImage close = AppIcons::pixmap(QStringLiteral("close"), 24, Qt::black, 1).toImage();
    EXPECT_GT(coloredPixels(add), 20);
    EXPECT_GT(coloredPixels(close), 20);
    // An unknown name could still draw some fallback shape; two names giving different pictures
    // shows that the name picks the glyph.
    EXPECT_NE(add, close);
    // One glyph, not the letters of the name.
    QFont font(QString::fromLatin1(AppTypography::kIconFontFamily));
    font.setPixelSize(24);
    // The name has nine characters. Drawn letter by letter at 24 pixels they would run far past
    // 30, while a single ligature glyph is about as wide as the font size.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(QStringLiteral("cloud_off")), 30);
}

TEST_F(ComponentsTest, AvatarShowsTheFirstGraphemeOfTheFirstWordInUpperCase) {
    // Rows that give two values take Turkish from the default of the third member. Names of blanks
    // alone, and empty ones, must give an empty initial, and a letter with a combining accent must
    // stay together as one grapheme.
    const struct {
        QString name;
        QString initial;
        QString language = QStringLiteral("tr");
    } cases[] = {
        {QStringLiteral("  ayşe   yılmaz "), QStringLiteral("A")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
        {QStringLiteral("\tçınar\nusta"), QStringLiteral("Ç")},
        {QStringLiteral("e\u0301lodie martin"), QStringLiteral("E\u0301")},
        {QStringLiteral("ıspanak"), QStringLiteral("I")},
        // Upper case as the screens' language writes it.
        {QStringLiteral("ismail usta"), QStringLiteral("İ"), QStringLiteral("tr")},
        {QStringLiteral("ismail usta"), QStringLiteral("I"), QStringLiteral("en")},
        {QStringLiteral("ismail usta"), QStringLiteral("I"), QStringLiteral("de")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppAvatar::initialOf(c.name, QLocale(c.language)), c.initial)
            << c.name.toStdString() << " in " << c.language.toStdString();
    }
    // A shown avatar takes the language of the screens it is on.
    QWidget turkish;
    // QWidget passes its locale on to children that have none of their own, which is how the
    // avatar learns it without being told.
    turkish.setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto* avatar = new AppAvatar(QStringLiteral("ismail"), 40, &turkish);
    EXPECT_EQ(avatar->initial(), QStringLiteral("İ"));
    turkish.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(avatar->initial(), QStringLiteral("I"));
}

TEST_F(ComponentsTest, ButtonIsDisabledWithoutActionAndWhileLoading) {
    int pressed = 0;
    AppButton loading(
        QStringLiteral("Kaydet"), [&] { ++pressed; }, QStringLiteral("save"), true);
    // No layout sizes this button, so it takes its hint by hand before it is clicked.
    loading.resize(loading.sizeHint());
    loading.show();
    EXPECT_FALSE(loading.isEnabled());
    // The click is sent although the button is disabled; the count staying at 0 shows that the
    // action is held back while loading.
    QTest::mouseClick(&loading, Qt::LeftButton);
    EXPECT_EQ(pressed, 0);
    // While loading the indicator alone is shown: the button is 18 + 2 x 24 wide.
    EXPECT_EQ(loading.sizeHint().width(), 66);
    // Ending the loading state must both enable the button, as it has an action, and bring back
    // the label, which makes the hint wider than the bare indicator's 66.
    loading.setLoading(false);
    EXPECT_TRUE(loading.isEnabled());
    EXPECT_GT(loading.sizeHint().width(), 66);
    QTest::mouseClick(&loading, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);

    // An empty function counts as no action, so this button stays disabled even though it is not
    // loading.
    AppButton noAction(QStringLiteral("Kaydet"), {});
    EXPECT_FALSE(noAction.isEnabled());
    AppButton outlined(
        QStringLiteral("İptal"), [] {}, QString(), false, true);
    EXPECT_EQ(outlined.property("variant").toString(), "outlined");
    // Height and width have floors, 52 and 64, that hold however short the label is.
    EXPECT_GE(outlined.sizeHint().height(), 52);
    EXPECT_GE(outlined.minimumSizeHint().width(), 64);
}

TEST_F(ComponentsTest, SectionHeaderPutsItsActionUnderTheTitleBelow560) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    // Without margins the header gets exactly the host's width, which the test needs to hit 559
    // and 560 to the pixel.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* action = new QPushButton(QStringLiteral("Tümü"));
    auto* header =
        new AppSectionHeader(QStringLiteral("Son teklifler"), QStringLiteral("description"),
                             QStringLiteral("Bu ay"), action);
    layout->addWidget(header);
    layout->addStretch(1);
    host.show();
    // 559 and 560 are the two sides of the limit. 400 comes last so that the header also has to go
    // back from the side-by-side form to the stacked one.
    for (const auto& [width, below] :
         {std::pair{559, true}, std::pair{560, false}, std::pair{400, true}}) {
        host.resize(width, 300);
        // Lets the resize and the layout it causes take effect before positions are read.
        QCoreApplication::processEvents();
        ASSERT_EQ(header->width(), width);
        EXPECT_EQ(header->actionBelow(), below) << width;
        auto* title = header->findChild<QLabel*>(QStringLiteral("section-title"));
        // The title may sit deeper inside the header, so its corner is mapped into the header's
        // coordinates before it is compared with the action's place.
        const QRect titleRect(title->mapTo(header, QPoint(0, 0)), title->size());
        const QRect actionRect = action->geometry();
        if (below) {
            EXPECT_GE(actionRect.top(), titleRect.bottom()) << width;
            EXPECT_EQ(actionRect.left(), 0) << width;
        } else {
            EXPECT_GT(actionRect.left(), titleRect.right()) << width;
        }
    }
    EXPECT_EQ(header->findChild<QLabel*>(QStringLiteral("section-subtitle"))->text(), "Bu ay");
}

TEST_F(ComponentsTest, AButtonRowKeepsItsLabelsWholeWhereTheRoomRunsShort) {
    // A row scrolling sideways in a window narrower than it, and a header
    // row whose title gives way to its button.
    QWidget window;
    window.resize(240, 200);
    auto* column = new QVBoxLayout(&window);
    auto* scroll = new QScrollArea(&window);
    // Lets the row follow the viewport but not shrink below its own minimum. It is also what makes
    // the row grow when its labels get longer later.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Hidden bars take no room from the buttons, yet the horizontal one still keeps its range and
    // value, which the checks below read and set.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* pdf = new QPushButton(QStringLiteral("PDF"));
    auto* share = new QPushButton(QStringLiteral("Paylaş"));
    auto* email = new QPushButton(QStringLiteral("E-posta gönder"));
    scroll->setWidget(makeButtonRow({pdf, share, email}, 8));
    column->addWidget(scroll);
    auto* header = new QHBoxLayout;
    auto* title = new ElidedLabel(QStringLiteral("Kunde auswählen"));
    // The title has the stretch and the button row has none, so the title takes up what is left
    // and is the one to be shortened.
    header->addWidget(title, 1);
    auto* add = new QPushButton(QStringLiteral("Kunde hinzufügen"));
    header->addWidget(makeButtonRow({add}, 0));
    column->addLayout(header);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // True when the row is wider than its viewport and can be scrolled by exactly the excess. With
    // a row of 340 in a viewport of 220, for instance, the maximum must be 120. The second
    // condition keeps a row that fits from passing with 0 equal to 0.
    const auto rowOverflows = [&] {
        return scroll->horizontalScrollBar()->maximum() ==
                   scroll->widget()->width() - scroll->viewport()->width() &&
               scroll->horizontalScrollBar()->maximum() > 0;
    };
    EXPECT_EQ(test::cutButtons(&window), QStringList());
    EXPECT_TRUE(rowOverflows()) << scroll->widget()->width();
    // The shown text differing from the full one proves that the title was cut, so the add button
    // did not get its room for free.
    EXPECT_NE(title->text(), title->fullText());
    // A short label keeps the theme's least width.
    EXPECT_EQ(pdf->width(), pdf->sizeHint().width());
    EXPECT_GE(pdf->width(), AppThemeData::kButtonMinWidth);

    // Longer labels later (another language) widen the rows with them.
    email->setText(QStringLiteral("E-posta ile gönder"));
    add->setText(QStringLiteral("Neuen Kunden hinzufügen"));
    // New labels only ask for a new layout, which happens later in the event loop, so the check
    // polls instead of looking once. On failure the message names the buttons still cut.
    EXPECT_TRUE(test::waitUntil([&] { return test::cutButtons(&window).isEmpty(); }))
        << test::cutButtons(&window).join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(test::waitUntil(rowOverflows));
    // Scrolled to its end, the row shows its last button whole.
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    // Taken in viewport coordinates, where the scroll offset is already included, so containment
    // means that the button is really in sight.
    const QRect shown(email->mapTo(scroll->viewport(), QPoint(0, 0)), email->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
}

TEST_F(ComponentsTest, ASidewaysRowKeepsItsChipsWholeAndAnyWheelMovesIt) {
    // A chip row on a page that scrolls down, in a window narrower than
    // the row.
    QWidget window;
    window.resize(220, 200);
    auto* column = new QVBoxLayout(&window);
    auto* page = new QScrollArea(&window);
    page->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    auto* row = new SidewaysScrollArea;
    auto* strip = new QWidget;
    auto* chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, 0, 0, 0);
    QList<QPushButton*> buttons;
    for (const char* label : {"Tümü", "Taslak", "Gönderildi", "Kabul edilen", "Reddedildi"}) {
        auto* chip = new QPushButton(QString::fromUtf8(label));
        chip->setProperty("variant", "chip");
        chips->addWidget(chip);
        buttons.append(chip);
    }
    row->setStrip(strip);
    row->setFixedHeight(40);
    contentColumn->addWidget(row);
    // Makes the page far taller than the 200 pixel window. Without something to scroll, the later
    // check that the page stayed at 0 would prove nothing.
    contentColumn->addSpacing(600);
    page->setWidget(content);
    column->addWidget(page);
    window.show();
    window.activateWindow();
    // Keyboard focus reaches a widget only in the active window, and a later step relies on
    // setFocus to scroll the row.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Tells whether a chip lies entirely within the visible part of the row; one that is partly
    // scrolled out gives false.
    const auto whole = [&](QWidget* chip) {
        const QRect at(chip->mapTo(row->viewport(), QPoint(0, 0)), chip->size());
        return row->viewport()->rect().contains(at);
    };
    EXPECT_EQ(test::cutButtons(&window), QStringList());
    // The last chip has to begin out of sight, or the wheel and focus steps would pass without the
    // row ever moving. ASSERT stops the test here in that case.
    ASSERT_FALSE(whole(buttons.last()));
    // An up-and-down wheel over a chip moves the row, not the page.
    for (int i = 0; i < 10; ++i)
        test::wheelOver(buttons.first(), QPoint(0, -120));
    EXPECT_TRUE(whole(buttons.last()));
    // The row must swallow the wheel turns even after it has reached its end; any turn passed on
    // would have moved the page off 0.
    EXPECT_EQ(page->verticalScrollBar()->value(), 0);
    // A sideways one too, back to the start.
    for (int i = 0; i < 10; ++i)
        test::wheelOver(buttons.last(), QPoint(120, 0));
    EXPECT_TRUE(whole(buttons.first()));
    // The focus brings a chip into view.
    buttons.last()->setFocus();
    // The sideways turns left the row at its start, so this chip can be whole again only if taking
    // the focus scrolled to it.
    EXPECT_TRUE(whole(buttons.last()));

    // A longer label later (another language) widens the row with it.
    buttons[1]->setText(QStringLiteral("Entwurf und mehr"));
    // Cut buttons are those whose label lacks room, not those scrolled out of view, so the list
    // can be empty while the row still overflows.
    EXPECT_TRUE(test::waitUntil([&] { return test::cutButtons(&window).isEmpty(); }))
        << test::cutButtons(&window).join(QStringLiteral(", ")).toStdString();

    // Where the row fits, the wheel over it scrolls the page.
    window.resize(1200, 200);
    // The range drops to 0 once the wider window has been laid out. Waiting for that is needed
    // because a row that can still scroll would take the wheel itself.
    ASSERT_TRUE(test::waitUntil([&] { return row->horizontalScrollBar()->maximum() == 0; }));
    test::wheelOver(buttons.first(), QPoint(0, -120));
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
}

TEST_F(ComponentsTest, SearchBarReportsEditsAndClearingEmptiesThenReportsTheEmptyText) {
    std::vector<QString> changes;
    AppSearchBar bar(QStringLiteral("Müşteri ara"),
                     [&](const QString& text) { changes.push_back(text); });
    // Sized and shown first, as isVisible is false for a child of a hidden window and the checks
    // on the clear button would mean nothing.
    bar.resize(400, 60);
    bar.show();
    EXPECT_FALSE(bar.clearButton()->isVisible());
    // The bar was given no filter function, so it makes no filter button at all, and callers must
    // expect a null pointer.
    EXPECT_EQ(bar.filterButton(), nullptr);
    QTest::keyClicks(bar.field(), QStringLiteral("ab"));
    // A report follows each key typed, with the whole text so far and not just the new letter.
    EXPECT_EQ(changes, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("ab")}));
    EXPECT_TRUE(bar.clearButton()->isVisible());
    EXPECT_FALSE(bar.clearButton()->toolTip().isEmpty());
    QTest::mouseClick(bar.clearButton(), Qt::LeftButton);
    EXPECT_EQ(bar.text(), QString());
    // Two keys and one clearing make three reports, so clearing may not report twice. The size is
    // asserted because back() needs a list that is not empty.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back(), QString());
    EXPECT_FALSE(bar.clearButton()->isVisible());

    int filtered = 0;
    // Here the search callback is empty and the filter one is set; the two are independent of one
    // another.
    AppSearchBar withFilter(
        QStringLiteral("Ara"), {}, [&] { ++filtered; }, QStringLiteral("Filtrele"));
    ASSERT_NE(withFilter.filterButton(), nullptr);
    EXPECT_EQ(withFilter.filterButton()->toolTip(), "Filtrele");
    withFilter.show();
    QTest::mouseClick(withFilter.filterButton(), Qt::LeftButton);
    EXPECT_EQ(filtered, 1);
}

// The quote and service-form lists keep their search bar when the user
// switches the look or the language in the settings.
TEST_F(ComponentsTest, SearchBarThatStaysFollowsASwitchOfTheThemeAndTheLanguage) {
    AppSearchBar kept(
        QStringLiteral("Ara"), {}, [] {}, QStringLiteral("Filtrele"));
    kept.resize(600, 60);
    kept.show();
    QCoreApplication::processEvents();
    AppTheme::apply(AppTheme::dark());
    QCoreApplication::processEvents();
    // Built after the switch, so it has the dark theme's icons from the start and serves as the
    // measure for the bar that lived through the change.
    AppSearchBar fresh(
        QStringLiteral("Ara"), {}, [] {}, QStringLiteral("Filtrele"));
    const struct {
        const char* what;
        QIcon kept;
        QIcon fresh;
    } icons[] = {
        {"search", kept.field()->actions().value(0)->icon(),
         fresh.field()->actions().value(0)->icon()},
        {"clear", kept.clearButton()->icon(), fresh.clearButton()->icon()},
        {"filter", kept.filterButton()->icon(), fresh.filterButton()->icon()},
    };
    for (const auto& icon : icons)
        EXPECT_EQ(glyphColour(icon.kept), glyphColour(icon.fresh)) << icon.what;
    // Agreement between the two bars is not enough, as both could be wrong in the same way, so two
    // of the colours are also checked against the theme itself.
    EXPECT_EQ(glyphColour(kept.filterButton()->icon()),
              AppTheme::current().colorScheme.onSecondaryContainer);
    EXPECT_EQ(glyphColour(kept.clearButton()->icon()), AppTheme::current().palette.muted);

    // The toolkit's words for deleting, in the language installed now.
    class German : public QTranslator {
    public:
        // A translator without a loaded file counts as empty, and installing an empty one sends no
        // language change event, so the bar would never hear of it.
        bool isEmpty() const override { return false; }
        // Answers for a single text of QLineEdit and returns a null string for the rest, which
        // makes Qt go on looking elsewhere and finally use the source text.
        QString translate(const char* context, const char* source, const char*,
                          int) const override {
            return QLatin1String(context) == QLatin1String("QLineEdit") &&
                           QLatin1String(source) == QLatin1String("&Delete")
                       ? QStringLiteral("&Löschen")
                       : QString();
        }
    } german;
    QCoreApplication::installTranslator(&german);
    QCoreApplication::processEvents();
    // The toolkit's word carries a mnemonic ampersand, which must be gone in a tooltip: &Löschen
    // becomes Löschen.
    EXPECT_EQ(kept.clearButton()->toolTip(), QStringLiteral("Löschen"));
    // Taking the translator out is a language change as well, so the tooltip has to return to the
    // default wording. It also happens before the local translator goes out of scope.
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::processEvents();
    EXPECT_EQ(kept.clearButton()->toolTip(), AppSearchBar::deleteTooltip());
}

TEST_F(ComponentsTest, CardCastsAShadowInTheLightThemeOnlyAndRunsItsTap) {
    for (const bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::dark() : AppTheme::light());
        QWidget host;
        // Makes the host paint its own ground, so that a pixel beside the card has the theme's
        // background to be compared with.
        host.setAutoFillBackground(true);
        host.resize(300, 200);
        int taps = 0;
        auto* card = new AppCard(
            new QLabel(QStringLiteral("İçerik")), QMargins(16, 16, 16, 16), [&] { ++taps; },
            std::nullopt, &host);
        // The card covers x 40 to 239 and y 40 to 139 of the host. The point (140, 145) is
        // therefore six rows below its last one, within reach of a shadow, and (140, 90) is its
        // middle.
        card->setGeometry(40, 40, 200, 100);
        host.show();
        EXPECT_EQ(card->hasShadow(), !dark);
        const QImage shot = host.grab().toImage();
        const QColor below(shot.pixel(140, 145));  // just under the card's bottom edge
        const QColor background = AppTheme::current().palette.background;
        if (dark) {
            EXPECT_EQ(below, background);
        } else {
            EXPECT_NE(below, background);
        }
        EXPECT_EQ(QColor(shot.pixel(140, 90)), AppTheme::current().colorScheme.surface);
        // The position is in the card's own coordinates, its centre. This click and the Return key
        // below must run the tap once each, giving 2.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(100, 50));
        card->setFocus();
        QTest::keyClick(card, Qt::Key_Return);
        EXPECT_EQ(taps, 2);
    }
    // Without a tap function the card is plain content: it is not tappable and the keyboard skips
    // it.
    AppCard plain(new QLabel(QStringLiteral("x")));
    EXPECT_FALSE(plain.isTappable());
    EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);
}

// A stored text can be as long as the store allows (a name of 375,000
// characters); a line or a few lines show its start, cut with an ellipsis,
// the same as a text just longer than the room would show.
TEST_F(ComponentsTest, ATextOfAnyLengthShowsItsStartCutWithAnEllipsis) {
    const QFont font = AppTheme::current().textTheme.bodyMedium.font();
    // The first text has 15 characters, repeated to 375,000. The bold letter takes two UTF-16
    // units, so it is 400,000 units long and shows whether a cut falls inside a pair.
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"words", QStringLiteral("Uzun Firma Adı ").repeated(25000)},
        {"a run without blanks", QString(375000, QLatin1Char('x'))},
        {"letters outside the basic plane", QStringLiteral("𝐀").repeated(200000)},
        {"line breaks", QStringLiteral("Satır\n").repeated(60000)},
    };
    for (const auto& c : cases) {
        for (const int width : {40, 180, 900}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
            // One line: what eliding a part far longer than any line shows.
            const QString line = elidedLine(c.text, font, width);
            // 6000 units are far more than fit in 900 pixels, so eliding this part gives the same
            // line as the whole would. The number is even, so it does not split the two-unit
            // letters. A single line shows line breaks as blanks.
            QString part = c.text.left(6000);
            part.replace(QLatin1Char('\n'), QLatin1Char(' '));
            EXPECT_EQ(line, QFontMetrics(font).elidedText(part, Qt::ElideRight, width));
            EXPECT_TRUE(line.endsWith(QChar(0x2026)));
            // A few lines: the first ones as the text wraps, the last cut.
            const QStringList lines = clampText(c.text, font, width, 3);
            ASSERT_EQ(lines.size(), 3);
            EXPECT_TRUE(lines.last().endsWith(QChar(0x2026)));
            QString flowing = c.text.left(6000);
            // QTextLayout breaks a line at this separator but not at a newline. One character
            // replaces one, so positions in the text stay the same.
            flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
            QTextLayout layout(flowing, font);
            QTextOption option;
            // Words are kept whole where possible, but the run without blanks has to break
            // anywhere or it would never wrap.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            // Just the first two of the three lines are compared with plain wrapping, as the third
            // ends in the ellipsis instead.
            for (int i = 0; i < 2; ++i) {
                QTextLine wrapped = layout.createLine();
                wrapped.setLineWidth(width);
                // The range of a wrapped line includes the separator that ended it, which is not
                // part of the text shown, so it is removed before comparing.
                EXPECT_EQ(lines[i], flowing.mid(wrapped.textStart(), wrapped.textLength())
                                        .remove(QChar::LineSeparator));
            }
            layout.endLayout();
            for (const QString& shown : lines)
                EXPECT_FALSE(shown.contains(QChar(0xFFFD))) << "a letter split in two";
        }
    }
    // A label's size hint measures a part wider than any screen, not the whole.
    ElidedLabel label(cases[0].text);
    EXPECT_GT(label.sizeHint().width(), kWidestLine);
    label.resize(300, label.sizeHint().height());
    label.show();
    // text() is what the label shows at its present width, so it must match the same cut made
    // directly for 300 pixels.
    EXPECT_EQ(label.text(), elidedLine(cases[0].text, label.font(), 300));
    EXPECT_TRUE(label.text().startsWith(QStringLiteral("Uzun Firma")));
}

TEST_F(ComponentsTest, BadgeCutsItsLabelWithAnEllipsisWhenNarrow) {
    AppBadge badge(QStringLiteral("Görüntülendi"), QColor(0x6941C6), QColor(0xF4F3FF),
                   QStringLiteral("visibility"));
    // At its hint the badge has room for icon and whole label; this is the uncut state that the
    // narrow one below is set against.
    badge.resize(badge.sizeHint());
    EXPECT_EQ(badge.shownLabel(), "Görüntülendi");
    badge.resize(60, badge.sizeHint().height());
    EXPECT_TRUE(badge.shownLabel().endsWith(QChar(0x2026))) << badge.shownLabel().toStdString();
    // Narrowing costs label width, never height: the smallest size is as tall as the preferred
    // one.
    EXPECT_EQ(badge.sizeHint().height(), badge.minimumSizeHint().height());
}

TEST_F(ComponentsTest, SkeletonPulsesOnlyWhileShown) {
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* skeleton = new AppSkeleton(72);
    layout->addWidget(skeleton);
    EXPECT_FALSE(skeleton->isAnimating());
    host.resize(300, 120);
    host.show();
    EXPECT_TRUE(skeleton->isAnimating());
    EXPECT_EQ(skeleton->height(), 72);
    // The skeleton fills the width the layout offers, the host's less the two margins, while its
    // height stays at the 72 it was made with.
    EXPECT_EQ(skeleton->width(),
              host.width() - layout->contentsMargins().left() - layout->contentsMargins().right());
    const double first = skeleton->currentOpacity();
    // The pulse runs on a timer, so the test waits for any change from the first value rather than
    // for a given one.
    ASSERT_TRUE(test::waitUntil([&] { return skeleton->currentOpacity() != first; }));
    EXPECT_GE(skeleton->currentOpacity(), 0.45);
    EXPECT_LE(skeleton->currentOpacity(), 0.8);
    // Hiding the host hides the skeleton with it, and that alone must stop the animation, without
    // a call to the skeleton.
    host.hide();
    EXPECT_FALSE(skeleton->isAnimating());
}

TEST_F(ComponentsTest, EmptyStateOffersItsActionAndShowsTextsPlain) {
    int actions = 0;
    AppEmptyState empty(QStringLiteral("group"), QStringLiteral("<b>Henüz müşteri yok</b>"),
                        QStringLiteral("İlk müşterinizi ekleyin."), QStringLiteral("Müşteri ekle"),
                        [&] { ++actions; });
    empty.show();
    auto* title = empty.findChild<QLabel*>(QStringLiteral("empty-title"));
    ASSERT_NE(title, nullptr);
    // QLabel would otherwise guess the format and turn the tags into bold type; as plain text they
    // appear as they were given.
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), "<b>Henüz müşteri yok</b>");
    EXPECT_EQ(empty.button()->label(), "Müşteri ekle");
    EXPECT_EQ(empty.button()->iconName(), "add");
    QTest::mouseClick(empty.button(), Qt::LeftButton);
    EXPECT_EQ(actions, 1);
}

TEST_F(ComponentsTest, QuoteStatusBadgeSpeaksTheScreensLanguageWithFixedColours) {
    // One word per language but a single pair of colours per status: the colours must not follow
    // the theme.
    const struct {
        QuoteStatus status;
        const char* tr;
        const char* en;
        const char* de;
        QRgb foreground;
        QRgb background;
    } cases[] = {
        {QuoteStatus::draft, "Taslak", "Draft", "Entwurf", 0x60756E, 0xEAF3EF},
        {QuoteStatus::sent, "Gönderildi", "Sent", "Gesendet", 0x0E7490, 0xECFEFF},
        {QuoteStatus::viewed, "Görüntülendi", "Viewed", "Angesehen", 0x6941C6, 0xF4F3FF},
        {QuoteStatus::accepted, "Kabul edilen", "Accepted", "Angenommen", 0x15803D, 0xF0FDF4},
        {QuoteStatus::rejected, "Reddedildi", "Rejected", "Abgelehnt", 0xB42318, 0xFEF3F2},
        {QuoteStatus::expired, "Süresi doldu", "Expired", "Abgelaufen", 0xB54708, 0xFFFAEB},
        {QuoteStatus::cancelled, "İptal edildi", "Cancelled", "Storniert", 0x60756E, 0xEAF3EF},
    };
    // Two themes, seven statuses and three languages make 42 badges. The dark theme is applied
    // last and stays until TearDown.
    for (const bool dark : {false, true}) {
        AppTheme::apply(dark ? AppTheme::dark() : AppTheme::light());
        for (const auto& c : cases) {
            for (const auto& [language, label] :
                 {std::pair{QLocale::Turkish, c.tr}, std::pair{QLocale::English, c.en},
                  std::pair{QLocale::German, c.de}}) {
                QWidget screen;
                screen.setLocale(QLocale(language));
                // Made first, then placed: the word follows the screen it lands in.
                auto* badge = new QuoteStatusBadge(c.status);
                // Taking a parent hands the badge the screen's locale, and also its ownership, so
                // it is deleted when the screen goes out of scope.
                badge->setParent(&screen);
                EXPECT_EQ(badge->label(), QString::fromUtf8(label));
                // QColor made from an RGB value ignores the alpha byte, so the six-digit numbers
                // in the table stand for opaque colours.
                EXPECT_EQ(badge->foreground(), QColor(c.foreground));
                EXPECT_EQ(badge->background(), QColor(c.background));
                EXPECT_FALSE(badge->iconName().isEmpty());
            }
        }
    }
    // Cancelled shares its colours with draft, so the word and not the colour tells the two apart.
    EXPECT_EQ(QuoteStatusBadge::lookOf(QuoteStatus::cancelled).foreground,
              QuoteStatusBadge::lookOf(QuoteStatus::draft).foreground);
    // The language changing later re-labels it.
    QWidget screen;
    screen.setLocale(QLocale(QLocale::Turkish));
    auto* badge = new QuoteStatusBadge(QuoteStatus::sent, &screen);
    // The badge has already been given its Turkish word, so German here means that it takes up a
    // locale passed down after it was built.
    screen.setLocale(QLocale(QLocale::German));
    EXPECT_EQ(badge->label(), "Gesendet");
}
