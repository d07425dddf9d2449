/*
 * Drives the landing page inside the running app at different window sizes and checks its layout,
 * navigation, analytics, link opening and scrolling. The fixture replaces two outward paths:
 * analytics events land in a recording list, and URLs land in a string list whose answer the test
 * chooses or holds back. A test calls start() first, then acts through real clicks or menu actions
 * and waits for the router, the lists or the message bar to change. Since much of that happens
 * through the event loop, the helpers process events around a click, and the tests wait on
 * conditions.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <mutex>

#include "app/app.h"
#include "app/core/config/app_assets.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/features/landing/domain/landing_layout.h"
#include "app/features/landing/presentation/landing_page.h"
#include "app/features/landing/presentation/landing_widgets.h"
#include "build_settings.h"
#include "platform/router/router.h"
#include "plugins/url_launcher/url_opener.h"
#include "tests/support/app_world.h"
#include "tests/support/narrow_layout_check.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Keeps what the page reports.
class RecordingAnalytics : public AnalyticsService {
public:
    // Missing parameters are kept as an empty set, so an event without any can still be counted by
    // name. Nothing is awaited here, so the task is done as soon as it is called.
    QCoro::Task<void> event(QString name, std::optional<AnalyticsParameters> parameters) override {
        events.append({name, parameters.value_or(AnalyticsParameters())});
        co_return;
    }
    // In order of arrival. Tests read the first or last entry, and clear the list before an action
    // to count only what that action reports.
    QList<std::pair<QString, AnalyticsParameters>> events;

    int count(const QString& name) const {
        int n = 0;
        for (const auto& e : events)
            n += e.first == name ? 1 : 0;
        return n;
    }
};

// Throws if the value is not held as a QString, which fails the running test rather than comparing
// a wrong type.
QString source(const AnalyticsParameters& parameters) {
    return std::get<QString>(parameters.value(QStringLiteral("source")));
}

}  // namespace

// The page at "/landing" in the app root with the program's routes; links
// reach the URL launcher plugin, whose opener the test plays.
class LandingPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any test starts the app, so that the logo is looked for beside the test
        // program.
        setAppAssetsFolder(test::binDir() + QStringLiteral("/data/assets"));
        // Plays the system's browser and mail program. The URL is kept in its encoded form, then
        // the answer is given at once, or the callback is stored in held when a test wants to
        // answer later.
        plugins::setUrlOpener([this](const QUrl& url, plugins::UrlOpenerDone done) {
            opened.append(url.toString(QUrl::FullyEncoded));
            if (holdAnswers)
                held.append(std::move(done));
            else
                done(openerAnswers);
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it is taken out again before the fixture is
        // destroyed; the asset folder is likewise reset for tests that follow.
        plugins::setUrlOpener({});
        setAppAssetsFolder(QString());
    }

    // The recorder has to be handed over as the app starts, before the page exists, or its first
    // report would be missed. ASSERT works only in functions returning void, which is why this and
    // the click helpers return nothing.
    void start(QSize size = QSize(1440, 900)) {
        world.start(QStringLiteral("/landing"),
                    {analyticsServiceProvider.overrideWithValue(analytics)}, size);
        ASSERT_NE(page(), nullptr);
    }

    // Looked up anew on each call rather than stored: going to another route and back builds a new
    // page, and an old pointer would dangle.
    LandingPage* page() { return world.waitFor<LandingPage>(QStringLiteral("LandingPage")); }

    void click(const QString& name) {
        auto* button = world.waitFor<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // Brought into view first, as a user would scroll to it.
        page()->scrollArea()->ensureWidgetVisible(button);
        // Lets the scrolling and any pending layout take effect before the click is aimed at the
        // button; the second call below lets work queued by the click run.
        QCoreApplication::processEvents();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Finds the button through its card's title, since the buttons are told apart by the card they
    // stand in.
    void clickDownload(const QString& title) {
        DownloadCard* card = page()->downloads()->card(title);
        ASSERT_NE(card, nullptr) << title.toStdString();
        page()->scrollArea()->ensureWidgetVisible(card->button());
        QCoreApplication::processEvents();
        QTest::mouseClick(card->button(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    int scrollValue() { return page()->scrollArea()->verticalScrollBar()->value(); }

    // Where a section's top comes when scrolled to: 4 % below the viewport's top.
    int expectedScroll(const QString& id) {
        QScrollArea* area = page()->scrollArea();
        // Measured against the scrolled content and not the viewport, so the result does not
        // depend on where the page is scrolled at the moment.
        const int top = page()->section(id)->mapTo(area->widget(), QPoint(0, 0)).y();
        // In a viewport 800 high the margin is 32, so a section at 1000 is expected at scroll
        // value 968. The bounds cover the page's ends: a section near the bottom cannot rise to
        // the top, and the bar then stops at its maximum.
        return qBound(0, top - qRound(area->viewport()->height() * 0.04),
                      area->verticalScrollBar()->maximum());
    }

    test::AppWorld world;
    // Built from world's messenger, so it must be declared after world; members are also destroyed
    // in reverse order, which ends this scope while world is still alive.
    test::DefaultMessengerScope messenger{world.signIn().engine().messenger()};
    // Shared with the app through the provider override, so the test reads the very object the
    // page writes to.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    QStringList opened;
    // The answer given to the page for an opened link; false stands for a refusal by the system.
    bool openerAnswers = true;
    // While true, openerAnswers is not used: callbacks wait in held until the test calls them.
    bool holdAnswers = false;
    QList<plugins::UrlOpenerDone> held;
};

TEST_F(LandingPageTest, HeaderAndHeroFollowTheScreenWidth) {
    start(QSize(1439, 900));
    EXPECT_FALSE(page()->header()->showsSectionLinks());
    EXPECT_TRUE(page()->header()->sectionsMenuButton()->isVisible());
    EXPECT_EQ(page()->header()->sectionsMenuButton()->toolTip(), "Sayfa bölümleri");
    // The same page is resized in place, so this checks that the header reacts to a resize and not
    // just to its size when built.
    world.app().resize(1440, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(page()->header()->showsSectionLinks());
    EXPECT_FALSE(page()->header()->sectionsMenuButton()->isVisible());
    for (const char* id : {"features", "workflow", "security", "downloads"})
        EXPECT_NE(world.visible(QStringLiteral("landing-link-") + QLatin1String(id)), nullptr)
            << id;

    const struct {
        int width;
        bool sideBySide;
    } cases[] = {{919, false}, {920, true}, {1280, true}, {700, false}};
    // The widths go up and down again, so the hero has to switch in both directions.
    for (const auto& c : cases) {
        world.app().resize(c.width, 900);
        QCoreApplication::processEvents();
        Hero* hero = page()->hero();
        EXPECT_EQ(hero->isSideBySide(), c.sideBySide) << c.width;
        const QRect text = hero->textColumn()->geometry();
        const QRect preview = hero->preview()->geometry();
        // Side by side, both columns start at the same height and share the width equally, with
        // one pixel allowed for an odd remainder. Otherwise the preview comes below the text.
        if (c.sideBySide) {
            EXPECT_EQ(preview.top(), text.top()) << c.width;
            EXPECT_GT(preview.left(), text.right()) << c.width;
            EXPECT_LE(std::abs(preview.width() - text.width()), 1) << c.width;
        } else {
            EXPECT_GT(preview.top(), text.bottom()) << c.width;
        }
    }
}

// On a phone-wide screen the header's two actions go to a line of their own
// rather than being squeezed: every text of the page shows whole and nothing
// stands past the window's edge, in light and in dark.
TEST_F(LandingPageTest, OnANarrowScreenNothingIsCutAndTheHeaderActionsTakeTheirOwnLine) {
    // Starts wide, so that the header is seen to change over when the window shrinks.
    start(QSize(1280, 900));
    EXPECT_FALSE(page()->header()->actionsOnOwnLine());
    for (const ThemeMode theme : {ThemeMode::Light, ThemeMode::Dark}) {
        world.setTheme(theme);
        world.app().resize(440, 900);
        // Waits until the layout has come to rest, as a wrapped text can change heights and move
        // what stands below it.
        test::settleLayout(&world.app());
        const char* name = theme == ThemeMode::Dark ? "dark" : "light";
        SCOPED_TRACE(name);
        EXPECT_TRUE(page()->header()->actionsOnOwnLine());
        QScrollBar* bar = page()->scrollArea()->verticalScrollBar();
        // The header's part of the page has to be in view for the picture and for the click below.
        bar->setValue(0);
        world.screenshot(QStringLiteral("landing-440-top-") + QLatin1String(name));
        // Compared with an empty list rather than by size, so a failure prints the texts that are
        // cut.
        EXPECT_EQ(test::cutTexts(page()->scrollArea()->viewport()), QStringList());
        // Still reached by a click.
        auto* signIn = world.visible<QPushButton>(QStringLiteral("landing-sign-in"));
        ASSERT_NE(signIn, nullptr);
        QTest::mouseClick(signIn, Qt::LeftButton);
        EXPECT_TRUE(test::waitUntil([&] { return world.router().location() == "/login"; }));
        // The click left the page, so it is opened again, and the window is widened: this shows
        // the actions returning to the header's line and gives the second theme the same starting
        // point.
        world.go(QStringLiteral("/landing"));
        ASSERT_NE(page(), nullptr);
        world.app().resize(1280, 900);
        test::settleLayout(&world.app());
        EXPECT_FALSE(page()->header()->actionsOnOwnLine());
    }
}

TEST_F(LandingPageTest, CardGridsLayRowsOfEqualCardsByTheirWidth) {
    // The cards are made without a parent; the grid they are given to takes them as its children,
    // which is how they are found below and freed with it.
    auto cards = [](int count) {
        QList<QWidget*> list;
        for (int i = 0; i < count; ++i)
            list << new DownloadCard(
                QStringLiteral("Kart %1").arg(i), QStringLiteral("Metin"),
                QStringLiteral("computer"), QColor(0x0B7A5C), QStringLiteral("İndir"), [] {},
                QStringLiteral("ETİKET"));
        return list;
    };
    const struct {
        int width;
        bool downloads;
        int perRow;
    } cases[] = {{980, true, 3},  {979, true, 2},  {620, true, 2},  {619, true, 1},
                 {900, false, 3}, {899, false, 2}, {580, false, 2}, {579, false, 1}};
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> grid;
        if (c.downloads)
            grid = std::make_unique<DownloadGrid>(cards(6));
        else
            grid = std::make_unique<ResponsiveCards>(cards(6));
        // The height follows from the width, since fewer columns make more rows.
        grid->resize(c.width, grid->heightForWidth(c.width));
        // The grid is never shown, so its layout has to be run by hand before positions can be
        // read.
        grid->layout()->activate();
        QList<QWidget*> laid = grid->findChildren<QWidget*>(QStringLiteral("DownloadCard"));
        ASSERT_EQ(laid.size(), 6);
        // Children are listed in the order they were added, which need not be the order on screen.
        // Sorting by row and then by x makes index i stand for row i / perRow and column i %
        // perRow.
        std::sort(laid.begin(), laid.end(), [](QWidget* a, QWidget* b) {
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
        // The share before rounding: 979 in two columns gives 481.5, so a card may be 481 or 482
        // wide.
        const double exact = (c.width - 16.0 * (c.perRow - 1)) / c.perRow;
        for (int i = 0; i < 6; ++i) {
            const int row = i / c.perRow;
            const int column = i % c.perRow;
            EXPECT_EQ(laid[i]->y(), laid[row * c.perRow]->y()) << c.width << " card " << i;
            // Edges rounded from the exact positions: within a pixel of the share.
            EXPECT_LT(std::abs(laid[i]->width() - exact), 1.0) << c.width << " card " << i;
            EXPECT_GE(laid[i]->height(), DownloadCard::kMinHeight);
            // QRect's right() and bottom() name the last pixel inside, hence the extra 1: a card
            // at 0 with width 316 ends at 315, and the next at 332 gives 332 - 315 - 1 = 16.
            // Sideways a pixel of rounding is allowed, between rows none.
            if (column > 0)
                EXPECT_NEAR(laid[i]->x() - laid[i - 1]->geometry().right() - 1, 16, 1) << c.width;
            if (row > 0)
                EXPECT_EQ(laid[i]->y() - laid[(row - 1) * c.perRow]->geometry().bottom() - 1, 16);
        }
        // (980 - 32) / 3 is exactly 316, so here no rounding may show.
        if (c.width == 980)
            EXPECT_EQ(laid[0]->width(), (980 - 32) / 3);
    }
}

TEST_F(LandingPageTest, TheViewIsReportedOncePerPage) {
    start();
    ASSERT_TRUE(test::waitUntil([&] { return analytics->count("landing_page_view") == 1; }));
    EXPECT_EQ(source(analytics->events.first().second), "web_landing");
    // Hiding, showing and resizing send the page events that must not count as a new view. The
    // short wait gives a wrong second report time to arrive.
    world.app().hide();
    world.app().show();
    world.app().resize(800, 700);
    QTest::qWait(30);
    EXPECT_EQ(analytics->count("landing_page_view"), 1);
    // A new page at the route: a new report.
    world.go(QStringLiteral("/login"));
    world.go(QStringLiteral("/landing"));
    EXPECT_TRUE(test::waitUntil([&] { return analytics->count("landing_page_view") == 2; }));
}

TEST_F(LandingPageTest, CallsToActionGoToTheirRoutesAndSignUpsAreReported) {
    const struct {
        const char* button;
        const char* route;
        bool signUp;
    } cases[] = {{"landing-header-cta", "/register", true},
                 {"landing-hero-cta", "/register", true},
                 {"landing-closing-cta", "/register", true},
                 {"landing-sign-in", "/login", false},
                 {"landing-hero-sign-in", "/login", false}};
    start();
    for (const auto& c : cases) {
        // The previous click led away from the page, so each case starts from a new one. Events
        // are cleared afterwards, to leave out what opening it reported.
        world.go(QStringLiteral("/landing"));
        analytics->events.clear();
        click(QString::fromLatin1(c.button));
        EXPECT_TRUE(test::waitUntil([&] {
            return world.router().location() == QLatin1String(c.route);
        })) << c.button;
        // Replaced, not pushed.
        EXPECT_EQ(world.router().view()->depth(), 1) << c.button;
        // The sign-in buttons must report nothing, so their count is checked as well, not just
        // that of the sign-up buttons.
        EXPECT_EQ(analytics->count("sign_up_started"), c.signUp ? 1 : 0) << c.button;
        if (c.signUp)
            EXPECT_EQ(source(analytics->events.last().second), "landing_cta");
    }
    // The Web card stays within the app: it leads to the login route, hands no URL to the opener
    // and does not count as a sign-up.
    world.go(QStringLiteral("/landing"));
    analytics->events.clear();
    clickDownload(QStringLiteral("Tarayıcıda kullan").isEmpty() ? QString()
                                                                : QStringLiteral("Web"));
    EXPECT_TRUE(test::waitUntil([&] { return world.router().location() == "/login"; }));
    EXPECT_EQ(analytics->count("sign_up_started"), 0);
    EXPECT_TRUE(opened.isEmpty());

    // Without a router above it the page goes nowhere, and still reports.
    auto* loose = new LandingPage(&world.app());
    // Placed directly under the app and not built by the router, so it finds no router among its
    // parents.
    loose->resize(1440, 900);
    loose->show();
    // Cleared once the page is shown, so that only events from open() onwards are counted.
    analytics->events.clear();
    const QString before = world.router().location();
    loose->open(QStringLiteral("/register"));
    QCoreApplication::processEvents();
    EXPECT_EQ(world.router().location(), before);
    EXPECT_EQ(analytics->count("sign_up_started"), 1);
    delete loose;
}

TEST_F(LandingPageTest, DownloadLinksOpenInTheBrowserAndARefusedOneIsTold) {
    start();
    // Expected addresses are derived from the build settings, so the test holds for a build with
    // another site.
    const QString site = QString::fromUtf8(build::kSiteUrl);
    const struct {
        const char* card;
        QString address;
    } cases[] = {
        {"Windows", LandingLayout::siteLink(site, "/downloads/dorvane-windows-x64.zip")},
        {"Linux", LandingLayout::siteLink(site, "/downloads/dorvane-linux-x64.tar.gz")},
        {"macOS", QString::fromUtf8(build::kMacosStoreUrl)},
        {"Android", QString::fromUtf8(build::kAndroidStoreUrl)},
    };
    for (const auto& c : cases) {
        opened.clear();
        clickDownload(QString::fromLatin1(c.card));
        ASSERT_TRUE(test::waitUntil([&] { return opened.size() == 1; })) << c.card;
        // Compared as parsed URLs, because the opener kept the encoded text while the settings may
        // be written differently.
        EXPECT_EQ(QUrl(opened.first()), QUrl(c.address)) << c.card;
        // Exactly one "/" between the site and its path.
        EXPECT_FALSE(opened.first().mid(QStringLiteral("https://").size()).contains("//"))
            << opened.first().toStdString();
    }
    EXPECT_EQ(world.visible(QStringLiteral("landing-launch-failed")), nullptr);
    DownloadCard* ios = page()->downloads()->card(QStringLiteral("iPhone & iPad"));
    EXPECT_FALSE(ios->button()->isEnabled());
    EXPECT_EQ(ios->button()->text(), "App Store · Yakında");
    opened.clear();
    // A click on the disabled button must reach no opener; the wait leaves time for one that comes
    // late.
    QTest::mouseClick(ios->button(), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(opened.isEmpty());

    // Refused twice: the newer message takes the place of the older one.
    openerAnswers = false;
    clickDownload(QStringLiteral("Windows"));
    SnackBar* bar = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        bar = world.visible<SnackBar>(QStringLiteral("landing-launch-failed"));
        return bar != nullptr;
    }));
    EXPECT_EQ(bar->message(), "İndirme bağlantısı açılamadı.");
    EXPECT_EQ(bar->timedDuration(), std::chrono::milliseconds(4000));
    // Becomes null when the first bar is deleted. The name alone could not tell the bars apart, as
    // both carry the same one.
    QPointer<SnackBar> first = bar;
    clickDownload(QStringLiteral("Linux"));
    ASSERT_TRUE(test::waitUntil([&] {
        // Objects given to deleteLater() go only when such events are delivered, so they are sent
        // here on each try; otherwise the first bar could outlive the wait.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return first.isNull() && world.visible(QStringLiteral("landing-launch-failed"));
    }));
    // The second message replaced the first and was not queued behind it.
    EXPECT_EQ(SnackBarMessenger::of(&world.app())->waiting(), 0);
    world.screenshots(QStringLiteral("landing-launch-failed"));
    // Removes the shown bar, so that the checks for no message further down are not met by this
    // one.
    SnackBarMessenger::of(&world.app())->clear();

    // The footer's links and mail open too; their outcome is not told.
    opened.clear();
    // The opener still refuses at this point, so these clicks show that a refusal goes unmentioned
    // for footer links and mail.
    QList<QPushButton*> footer =
        page()->findChildren<QPushButton*>(QStringLiteral("landing-footer-link"));
    ASSERT_EQ(footer.size(), 3);
    for (QPushButton* link : footer) {
        page()->scrollArea()->ensureWidgetVisible(link);
        QTest::mouseClick(link, Qt::LeftButton);
    }
    click(QStringLiteral("landing-support-mail"));
    ASSERT_TRUE(test::waitUntil([&] { return opened.size() == 4; }));
    // The three links are clicked in the order they are found, so this also fixes their order in
    // the footer; the mail, clicked last, is the fourth entry.
    EXPECT_EQ(opened.mid(0, 3),
              QStringList({LandingLayout::siteLink(site, "/fiyat-teklifi-programi/"),
                           LandingLayout::siteLink(site, "/servis-formu-programi/"),
                           LandingLayout::siteLink(site, "/rehber/")}));
    EXPECT_EQ(opened[3], QStringLiteral("mailto:") + QString::fromUtf8(build::kSupportEmail));
    QTest::qWait(20);
    EXPECT_EQ(world.visible(QStringLiteral("landing-launch-failed")), nullptr);

    // The page gone before the answer: nothing is shown.
    holdAnswers = true;
    clickDownload(QStringLiteral("Windows"));
    // The callback must be in hand before the page is left; the test then goes away, has the page
    // deleted and only then answers with a refusal.
    ASSERT_TRUE(test::waitUntil([&] { return held.size() == 1; }));
    world.go(QStringLiteral("/login"));
    // Without this the page might still be waiting for its deletion, and the answer would reach a
    // living page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    held.takeFirst()(false);
    QTest::qWait(30);
    EXPECT_EQ(SnackBarMessenger::of(&world.app())->current(), nullptr);
}

TEST_F(LandingPageTest, SectionLinksScrollTheSectionToTheTopOfTheView) {
    // Below 1440 the sections are reached through the menu rather than by links in the header.
    start(QSize(1200, 800));
    ASSERT_FALSE(page()->header()->showsSectionLinks());
    // Downloads stand before the features.
    EXPECT_LT(page()->section("downloads")->y(), page()->section("features")->y());
    QMenu* menu = page()->header()->sectionsMenuButton()->menu();
    const struct {
        const char* entry;
        const char* text;
        const char* section;
    } cases[] = {{"landing-menu-downloads", "Uygulamaları indir", "downloads"},
                 {"landing-menu-security", "Güvenlik", "security"},
                 {"landing-menu-features", "Özellikler", "features"},
                 {"landing-menu-workflow", "Nasıl çalışır?", "workflow"}};
    for (const auto& c : cases) {
        QAction* entry = menu->findChild<QAction*>(QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr) << c.entry;
        EXPECT_EQ(entry->text(), QString::fromUtf8(c.text));
        // Triggered directly, without opening the menu, whose popup would need handling of its
        // own.
        entry->trigger();
        // Both sides are read anew on each try, so a late layout change that moves the section
        // does not upset the comparison.
        EXPECT_TRUE(test::waitUntil([&] {
            return scrollValue() == expectedScroll(QString::fromLatin1(c.section));
        })) << c.entry
            << " " << scrollValue();
    }
    // Any other id: the features. With animations: 650 ms, then done.
    AppPageTransitionsBuilder::setAnimationsEnabled(true);
    // Starts from the top, so there is a distance to animate. The task ends when the scrolling
    // does, so the position can be checked right after without waiting.
    page()->scrollArea()->verticalScrollBar()->setValue(0);
    test::await(page()->navigateTo(QStringLiteral("pricing")));
    // The switch is shared by the whole program, so it is turned off again for the tests that
    // follow.
    AppPageTransitionsBuilder::setAnimationsEnabled(false);
    EXPECT_EQ(scrollValue(), expectedScroll(QStringLiteral("features")));
}

TEST_F(LandingPageTest, EveryTextCanBeSelectedAndTheStepsShowTheirShare) {
    start();
    int texts = 0;
    for (QLabel* label : page()->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;  // icons and the logo
        ++texts;
        EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse)
            << label->text().toStdString();
        // Plain text keeps characters such as "<" from being read as markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
    // Guards the loop above: had it found few labels or none, it would have passed without
    // checking much.
    EXPECT_GT(texts, 60);
    QList<double> shares;
    for (StepProgress* bar : page()->findChildren<StepProgress*>())
        shares << bar->value();
    // The bars are found in the order of the steps, so their shares must rise from one third to
    // full.
    ASSERT_EQ(shares.size(), 3);
    EXPECT_DOUBLE_EQ(shares[0], 1.0 / 3);
    EXPECT_DOUBLE_EQ(shares[1], 2.0 / 3);
    EXPECT_DOUBLE_EQ(shares[2], 1.0);
    EXPECT_EQ(page()->findChildren<FeatureCard*>().size(), 10);  // 7 features, 3 security
    // The product's logo, read from the assets.
    EXPECT_TRUE(
        test::waitUntil([&] { return page()->header()->logo()->property("loaded").toBool(); }));
}

// Pictures for review: build/screenshots/landing-*.png.
TEST_F(LandingPageTest, WritesScreenshots) {
    start();
    // Returns a function for screenshots() to call, rather than scrolling now. The inner lambda
    // copies section, as the parameter is gone by the time it runs; a null section means the top
    // of the page.
    const auto at = [&](const char* section) {
        return [this, section] {
            if (section)
                test::await(page()->navigateTo(QString::fromLatin1(section)));
            else
                page()->scrollArea()->verticalScrollBar()->setValue(0);
        };
    };
    world.screenshots(QStringLiteral("landing-top"), at(nullptr));
    world.screenshots(QStringLiteral("landing-downloads"), at("downloads"));
    world.screenshots(QStringLiteral("landing-workflow"), at("workflow"));
    world.app().resize(800, 900);
    world.screenshots(QStringLiteral("landing-narrow-top"), at(nullptr));
    // The footer ends the page, so scrolling to the maximum brings it into view.
    page()->scrollArea()->verticalScrollBar()->setValue(
        page()->scrollArea()->verticalScrollBar()->maximum());
    world.screenshot(QStringLiteral("landing-narrow-footer"));
}
