/*
 * Tests the frame around the app's sections (sidebar and top bar, or bottom bar and floating
 * button) by running the whole app and driving it with window sizes, clicks and navigation. The
 * fixture signs a member in; a test then calls start() with a location and size, and only after
 * that looks widgets up by object name. shown() sees just the present moment, so whatever finishes
 * later is polled with waitUntil. Changing the layout can replace bars and buttons, so their
 * pointers are fetched again afterwards. Tests outside the fixture build their own AppWorld, for a
 * new session per case or another organisation.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/data/organization_repository.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/elided_label.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/theme/theme_mode.h"
#include "app/features/quotes/application/quotes_providers.h"
#include "app/features/shell/presentation/app_shell.h"
#include "app/features/shell/presentation/command_palette.h"
#include "app/features/shell/presentation/desktop_sidebar.h"
#include "app/features/shell/presentation/desktop_top_bar.h"
#include "app/features/shell/presentation/mobile_navigation.h"
#include "platform/auth/firebase_auth.h"
#include "platform/router/navigation_shell.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Numbers run from 1 and are padded to five digits: the third entry is "approval-3" for "quote-3",
// numbered "TKL-2025-00003". A count of 0 gives an empty list.
QList<test::WebServiceStandIn::Approval> approvals(int count) {
    QList<test::WebServiceStandIn::Approval> list;
    for (int i = 1; i <= count; ++i) {
        list.append({QStringLiteral("approval-%1").arg(i), QStringLiteral("quote-%1").arg(i),
                     QStringLiteral("TKL-2025-%1").arg(i, 5, 10, QLatin1Char('0')),
                     QStringLiteral("Müşteri %1").arg(i)});
    }
    return list;
}

}  // namespace

// The shell over the whole app: a signed-in member of "Acar Tesisat"
// (contact "Ayşe Acar") in the routed shell or at "/".
class AppShellTest : public ::testing::Test {
protected:
    void SetUp() override { world.signInMember(); }

    // English is the default because most tests compare with English texts. A failed ASSERT in
    // here leaves only this helper; the test itself goes on, which is why tests check body() or
    // navigation() again before using them.
    void start(const QString& location, QSize size = QSize(1280, 720),
               const QString& language = QStringLiteral("en")) {
        world.start(location, {}, size);
        world.setLanguage(language);
        ASSERT_NE(body(), nullptr);
    }

    AppShellBody* body() { return world.waitFor<AppShellBody>(QStringLiteral("AppShellBody")); }

    // Null when the shell stands outside the routed shell, as it does at "/".
    platform::NavigationShell* navigation() {
        return body() ? body()->findChild<platform::NavigationShell*>() : nullptr;
    }

    // The events are processed here so that the new size has reached the shell before the caller's
    // next check.
    void resize(QSize size) {
        world.app().resize(size);
        QCoreApplication::processEvents();
    }

    // Does not wait, which makes it the right lookup for checking that something is absent;
    // waitFor would only run out its time there.
    template <typename T = QWidget>
    T* shown(const char* name) {
        return world.visible<T>(QString::fromLatin1(name));
    }

    // Takes null and reports it as a failure, so a lookup can be passed straight in without a
    // check of its own.
    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    bool locationIs(const char* location) {
        return test::waitUntil(
            [&] { return world.router().location() == QString::fromLatin1(location); });
    }

    test::AppWorld world;
};

TEST_F(AppShellTest, TheLayoutFollowsTheShellsOwnSizeInTurkishAndGerman) {
    struct Case {
        int width, height;
        ShellLayout layout;
    };
    // The sizes sit on both sides of each limit: 1180 wide is expanded and 1179 compact; 900x560
    // is still desktop, while one pixel less either way is mobile. Height counts as much as width:
    // a 1200 wide window is mobile at 520 high, and at 500 it takes the short form.
    const Case cases[] = {
        {1180, 720, ShellLayout::DesktopExpanded}, {1179, 720, ShellLayout::DesktopCompact},
        {1000, 600, ShellLayout::DesktopCompact},  {900, 560, ShellLayout::DesktopCompact},
        {899, 800, ShellLayout::Mobile},           {900, 559, ShellLayout::Mobile},
        {1200, 520, ShellLayout::Mobile},          {1200, 500, ShellLayout::MobileShort},
    };
    // The bottom bar has its own list, since some labels are shorter there ("Servis" for "Servis
    // Formları") and its last entry reads "Daha Fazla" instead of "Ayarlar". QString compares with
    // the char literals as UTF-8, so Turkish letters are fine in them; only the plain ASCII
    // language codes go through fromLatin1.
    const struct {
        const char* language;
        QStringList destinations;
        const char* newQuote;
        const char* newService;
        const char* business;
        QStringList mobile;
    } languages[] = {
        {"tr",
         {"Ana Sayfa", "Teklifler", "Servis Formları", "Müşteriler", "Ürünler", "Ayarlar"},
         "Yeni teklif",
         "Yeni Servis Formu",
         "İŞLETME",
         {"Ana Sayfa", "Teklifler", "Servis", "Müşteriler", "Ürünler", "Daha Fazla"}},
        {"de",
         {"Übersicht", "Angebote", "Service Forms", "Kunden", "Produkte", "Einstellungen"},
         "Neues Angebot",
         "New Service Form",
         "UNTERNEHMEN",
         {"Übersicht", "Angebote", "Service", "Kunden", "Produkte", "Mehr"}},
    };
    start(QStringLiteral("/dashboard"));
    for (const auto& language : languages) {
        world.setLanguage(QString::fromLatin1(language.language));
        for (const Case& c : cases) {
            resize(QSize(c.width, c.height));
            // Names the failing combination, such as "tr 1180x720", since the same checks run for
            // each language and size.
            const std::string where = std::string(language.language) + " " +
                                      std::to_string(c.width) + "x" + std::to_string(c.height);
            AppShellBody* shell = body();
            ASSERT_NE(shell, nullptr) << where;
            EXPECT_EQ(shell->size(), QSize(c.width, c.height)) << where;
            EXPECT_EQ(shell->shellLayout(), c.layout) << where;
            // The section's screen is shown in every layout.
            EXPECT_NE(shown("DashboardScreen"), nullptr) << where;

            if (isDesktopLayout(c.layout)) {
                const bool expanded = c.layout == ShellLayout::DesktopExpanded;
                auto* sidebar = shown<DesktopSidebar>("DesktopSidebar");
                ASSERT_NE(sidebar, nullptr) << where;
                EXPECT_EQ(sidebar->width(), expanded ? 272 : 88) << where;
                EXPECT_EQ(shown<DesktopTopBar>("DesktopTopBar")->height(), 76) << where;
                EXPECT_EQ(shown("MobileNavigation"), nullptr) << where;
                EXPECT_EQ(shown("shell-new-quote-fab"), nullptr) << where;
                QStringList labels;
                for (int i = 0; i < 6; ++i) {
                    // The temporary byte array lives until the end of this full expression, so the
                    // pointer stays valid throughout the shown() call but must not be kept beyond
                    // it.
                    auto* entry = shown<SidebarDestination>(
                        QStringLiteral("destination-%1").arg(i).toLatin1().constData());
                    ASSERT_NE(entry, nullptr) << where;
                    labels << entry->label();
                    EXPECT_EQ(entry->isSelected(), i == 0) << where;
                    // Compact: the icon alone, the label as its tooltip.
                    EXPECT_EQ(entry->toolTip(), expanded ? QString() : entry->label()) << where;
                }
                EXPECT_EQ(labels, language.destinations) << where;
                EXPECT_EQ(shown<QLabel>("shell-title")->text(), language.destinations[0]) << where;
                if (expanded) {
                    EXPECT_EQ(shown<WorkspaceCard>("WorkspaceCard")->name(), "Acar Tesisat");
                    EXPECT_EQ(shown<QPushButton>("sidebar-new-quote")->text(), language.newQuote);
                    EXPECT_EQ(shown<QPushButton>("sidebar-new-service-form")->text(),
                              language.newService);
                    EXPECT_EQ(shown<SidebarLabel>("SidebarLabel")->shownText(), language.business);
                    EXPECT_EQ(shown<QLabel>("shell-organization")->text(), "Acar Tesisat");
                    EXPECT_EQ(shown<QPushButton>("shell-new-quote")->text(), language.newQuote);
                } else {
                    EXPECT_EQ(shown("WorkspaceCard"), nullptr) << where;
                    EXPECT_EQ(shown("sidebar-new-service-form"), nullptr) << where;
                    EXPECT_EQ(shown("SidebarLabel"), nullptr) << where;
                    EXPECT_EQ(shown("shell-organization"), nullptr) << where;
                    // When compact, the same object names belong to tool buttons. The QPushButton
                    // lookup of the expanded branch would not find them, and the text to compare
                    // is in the tooltip.
                    auto* sideNew = shown<QToolButton>("sidebar-new-quote");
                    ASSERT_NE(sideNew, nullptr) << where;
                    EXPECT_EQ(sideNew->toolTip(), language.newQuote) << where;
                    auto* barNew = shown<QToolButton>("shell-new-quote");
                    ASSERT_NE(barNew, nullptr) << where;
                    EXPECT_EQ(barNew->toolTip(), language.newQuote) << where;
                }
            } else {
                const bool shortWindow = c.layout == ShellLayout::MobileShort;
                EXPECT_EQ(shown("DesktopSidebar"), nullptr) << where;
                EXPECT_EQ(shown("DesktopTopBar"), nullptr) << where;
                auto* bar = shown<MobileNavigation>("MobileNavigation");
                ASSERT_NE(bar, nullptr) << where;
                EXPECT_EQ(bar->height(), shortWindow ? 64 : 80) << where;
                QStringList labels;
                for (MobileNavigationItem* item : bar->items()) {
                    labels << item->label();
                    // At 1200x500 only the selected item, the dashboard, shows its label; at
                    // 1200x520 all of them do. label() still returns the text of a hidden one, so
                    // the list below is complete in both cases.
                    EXPECT_EQ(item->showsLabel(), !shortWindow || item->isSelected()) << where;
                }
                EXPECT_EQ(labels, language.mobile) << where;
                auto* fab = shown<ShellFab>("shell-new-quote-fab");
                ASSERT_NE(fab, nullptr) << where;
                EXPECT_EQ(fab->isExtended(), !shortWindow) << where;
                EXPECT_EQ(fab->label(), language.newQuote) << where;
                EXPECT_EQ(fab->property("heroTag").toString(), "shell-new-quote-fab");
                if (shortWindow) {
                    EXPECT_EQ(fab->size(), QSize(40, 40)) << where;
                    EXPECT_EQ(fab->toolTip(), language.newQuote) << where;
                } else {
                    EXPECT_EQ(fab->text(), language.newQuote) << where;
                    EXPECT_EQ(fab->height(), 56) << where;
                }
                // It floats above the bar, inside the window.
                EXPECT_TRUE(shell->rect().contains(fab->mapTo(shell, fab->rect().bottomRight())))
                    << where;
            }
        }
    }
}

TEST_F(AppShellTest, AWindowWithAPageOverTheShellNarrowsInOneStep) {
    // The wide layout's sidebar and top bar need more room than a narrow
    // window has; they must not hold the window at their width.
    // A page pushed over the shell (an editor) keeps the shell laid out
    // beneath it, so the shell alone decides how narrow the window may be.
    start(QStringLiteral("/dashboard"), QSize(1280, 720));
    AppShellBody* shell = body();
    ASSERT_EQ(shell->shellLayout(), ShellLayout::DesktopExpanded);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page-over-the-shell"));
    world.router().view()->push(page);
    ASSERT_NE(world.waitFor(QStringLiteral("page-over-the-shell")), nullptr);
    // A widget is never resized below its minimum size. If the wide layout's minimum still held at
    // this moment, the window would stop short of 620 and both checks below would see a larger
    // width.
    resize(QSize(620, 900));
    EXPECT_TRUE(test::waitUntil([&] { return page->width() == 620; }));
    EXPECT_EQ(world.app().width(), 620);
}

TEST_F(AppShellTest, TheBellShowsTheApprovalsCountAndOpensTheSheet) {
    // Set before the start, because the app makes its first approvals check by itself when it
    // comes up.
    world.webService().respondWithApprovals({});
    start(QStringLiteral("/dashboard"));
    ASSERT_TRUE(world.webService().waitForRequests(QStringLiteral("quote-approvals")));
    QLabel* badge = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        badge = world.app().findChild<QLabel*>(QStringLiteral("shell-notifications-badge"));
        return badge != nullptr;
    }));
    // 120 shows that a three-digit count is neither shortened nor cut, and the closing 0 that a
    // badge once shown is hidden again.
    const struct {
        int count;
        const char* shown;
    } cases[] = {{0, ""}, {3, "3"}, {120, "120"}, {0, ""}};
    // Counts the requests made since the start, beginning with the one already waited for above.
    // The four cases then wait for totals of 2, 3, 4 and 5, so an earlier request cannot pass for
    // the new one.
    int runs = 1;
    for (const auto& c : cases) {
        world.webService().respondWithApprovals(approvals(c.count));
        // The check's next run, as its 60 s timer starts it.
        world.approvalsTimer().fireLatest();
        ++runs;
        ASSERT_TRUE(world.webService().waitForRequests(QStringLiteral("quote-approvals"), runs));
        // The request having arrived does not mean its answer has been taken in, so the count is
        // polled as well.
        ASSERT_TRUE(test::waitUntil([&] { return body()->approvalsCount() == c.count; }))
            << c.count;
        // Searched with findChild and not with shown(), because at a count of 0 the badge exists
        // but is hidden.
        badge = world.app().findChild<QLabel*>(QStringLiteral("shell-notifications-badge"));
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->isVisible(), c.count > 0) << c.count;
        if (c.count > 0) {
            EXPECT_EQ(badge->text(), c.shown);
            // The whole number fits.
            EXPECT_GE(badge->width(), badge->fontMetrics().horizontalAdvance(badge->text()));
        }
    }
    auto* bell = shown<QToolButton>("shell-notifications-button");
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->toolTip(), "Notifications");
    click(bell);
    EXPECT_NE(world.waitFor(QStringLiteral("NotificationsSheet")), nullptr);
}

TEST_F(AppShellTest, TheSectionShownAgainReturnsToItsFirstPageAndOthersKeepTheirPages) {
    start(QStringLiteral("/quotes"));
    platform::NavigationShell* nav = navigation();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->currentIndex(), 1);
    // The QPointer turns null when the navigator deletes the page, which lets the test tell a page
    // that is kept from one that is gone.
    QPointer<QLabel> opened = new QLabel(QStringLiteral("Teklif ayrıntısı"));
    (void)nav->branchNavigator(1)->push(opened);
    QCoreApplication::processEvents();
    ASSERT_EQ(nav->branchNavigator(1)->depth(), 2);

    click(shown("destination-3"));
    EXPECT_EQ(nav->currentIndex(), 3);
    EXPECT_TRUE(locationIs("/customers"));
    EXPECT_EQ(shown<QLabel>("shell-title")->text(), "Customers");
    EXPECT_TRUE(shown<SidebarDestination>("destination-3")->isSelected());
    EXPECT_FALSE(shown<SidebarDestination>("destination-1")->isSelected());

    // Back to quotes: the page it last showed.
    click(shown("destination-1"));
    EXPECT_EQ(nav->currentIndex(), 1);
    EXPECT_EQ(nav->branchNavigator(1)->depth(), 2);
    EXPECT_TRUE(opened && opened->isVisible());

    // Switching layouts moves the same screens, with their pages.
    resize(QSize(899, 800));
    ASSERT_EQ(body()->shellLayout(), ShellLayout::Mobile);
    // The same object as before, not merely an equal one: the shell's branches are moved into the
    // new layout, and a rebuilt one would have lost the page pushed above.
    EXPECT_EQ(navigation(), nav);
    EXPECT_TRUE(opened && opened->isVisible());
    resize(QSize(1280, 720));
    EXPECT_EQ(navigation(), nav);
    EXPECT_TRUE(opened && opened->isVisible());

    // Quotes again while shown: its first page alone.
    click(shown("destination-1"));
    EXPECT_EQ(nav->branchNavigator(1)->depth(), 1);
    EXPECT_TRUE(test::waitUntil([&] {
        // A deferred delete is not carried out by a plain processEvents() at this loop level, so
        // it is sent explicitly; otherwise the removed page could linger and the wait would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return opened.isNull();
    }));

    // The avatar leads to the settings section.
    auto* avatar = shown<ShellAvatar>("shell-avatar");
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->initial(), "A");  // "Ayşe Acar"
    EXPECT_EQ(avatar->toolTip(), "Profile");
    click(avatar);
    EXPECT_EQ(nav->currentIndex(), 5);
    EXPECT_TRUE(locationIs("/settings"));
}

// With no NavigationShell to switch branches in, each control has to navigate by path. The cases
// cover the sidebar, the top bar, the workspace card and the avatar.
TEST_F(AppShellTest, OutsideTheRoutedShellTheActionsGoToTheirPaths) {
    const struct {
        const char* control;
        const char* location;
    } cases[] = {{"destination-4", "/products"},
                 {"sidebar-new-quote", "/quotes/new"},
                 {"sidebar-new-service-form", "/service-forms/new"},
                 {"shell-new-quote", "/quotes/new"},
                 {"WorkspaceCard", "/settings"},
                 {"shell-avatar", "/settings"}};
    start(QStringLiteral("/"));
    for (const auto& c : cases) {
        // Each click leaves "/", so every case starts by going back; the control is then waited
        // for, as the shell may only just be coming up.
        world.go(QStringLiteral("/"));
        ASSERT_NE(body(), nullptr) << c.control;
        // At "/" the dashboard stands in a shell of its own.
        EXPECT_EQ(body()->findChild<platform::NavigationShell*>(), nullptr);
        click(world.waitFor(QString::fromLatin1(c.control)));
        EXPECT_TRUE(locationIs(c.location)) << c.control;
    }
}

TEST_F(AppShellTest, OnTheMobileLayoutTheFloatingButtonFollowsTheSection) {
    start(QStringLiteral("/dashboard"), QSize(899, 800));
    platform::NavigationShell* nav = navigation();
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(shown<ShellFab>("shell-new-quote-fab")->label(), "New quote");

    click(shown("mobile-destination-2"));
    EXPECT_EQ(nav->currentIndex(), 2);
    // Fetched anew after the change of section, since the button belongs to the section shown: new
    // quote on the dashboard, new service form here, and none at all in the settings further down.
    auto* fab = shown<ShellFab>("shell-new-quote-fab");
    ASSERT_NE(fab, nullptr);
    EXPECT_EQ(fab->label(), "New Service Form");
    click(fab);
    EXPECT_TRUE(locationIs("/service-forms/new"));

    world.go(QStringLiteral("/dashboard"));
    click(world.waitFor(QStringLiteral("mobile-destination-5")));
    // Asks for the navigation again instead of using `nav`: the test has been to
    // "/service-forms/new" in between, and the shell may be another object by now.
    EXPECT_EQ(navigation()->currentIndex(), 5);
    EXPECT_TRUE(locationIs("/settings"));
    EXPECT_EQ(shown("shell-new-quote-fab"), nullptr);

    // Short: a small button whose tooltip is the short service label.
    resize(QSize(1200, 500));
    click(shown("mobile-destination-2"));
    fab = shown<ShellFab>("shell-new-quote-fab");
    ASSERT_NE(fab, nullptr);
    EXPECT_FALSE(fab->isExtended());
    EXPECT_EQ(fab->toolTip(), "Service");
}

// On a phone-wide window the six labels of the bottom bar show whole in
// every language, the selected one ("Daha Fazla" / "More") included.
TEST_F(AppShellTest, InA400WideWindowTheMobileBarShowsEveryLabelWhole) {
    // Starting in the settings makes the last item, index 5, the selected one, so its label is
    // measured in its selected look.
    start(QStringLiteral("/settings"), QSize(400, 800));
    for (const char* language : {"tr", "en", "de"}) {
        SCOPED_TRACE(language);
        world.setLanguage(QString::fromLatin1(language));
        // The labels change with the language, so the layout has to settle before the shown texts
        // are compared.
        test::settleLayout(&world.app());
        auto* bar = shown<MobileNavigation>("MobileNavigation");
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->currentIndex(), 5);
        world.screenshot(QStringLiteral("shell-mobile-400-") + QLatin1String(language));
        for (MobileNavigationItem* item : bar->items()) {
            EXPECT_TRUE(item->showsLabel());
            // showsLabel() only tells that a label is there; the comparison of the two texts tells
            // that nothing of it was cut.
            EXPECT_EQ(item->shownLabel(), item->label());
        }
    }
}

TEST_F(AppShellTest, OnlyAClickOnTheSearchFieldOpensThePalette) {
    start(QStringLiteral("/dashboard"));
    auto* field = shown<ShellSearchField>("shell-search-field");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->placeholderText(), "Quotes, Customers, Products...");
    EXPECT_EQ(field->shortcutBadge()->text(), "Ctrl K");
    EXPECT_LE(field->width(), 480);
    // Typing, the shortcut named on the badge and Return are all sent to the focused field. None
    // of them may leave text in it or open an overlay.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("quo"));
    QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(AppOverlay::topmost(), nullptr);
    EXPECT_EQ(shown("CommandPalette"), nullptr);

    click(field);
    EXPECT_NE(world.waitFor(QStringLiteral("CommandPalette")), nullptr);
}

// The account is signed out (here or from elsewhere): what lasts of its
// session (an error with its retry, a minute-long progress) goes with it and
// does not stay over the sign-in page; a message of the moment still shows
// out its few seconds, as the one that confirms an account's deletion does.
TEST_F(AppShellTest, SigningOutTakesTheSessionsLastingMessagesAlong) {
    start(QStringLiteral("/dashboard"));
    // Still used after the shell is gone, so it has to be a messenger that outlives body().
    SnackBarMessenger* messenger = SnackBarMessenger::of(body());
    ASSERT_NE(messenger, nullptr);
    // Has to stay 0: signing out drops the message without running its action.
    int retried = 0;
    SnackBarRequest retry;
    retry.message = QStringLiteral("Teklifler yüklenemedi.");
    retry.action = SnackBarAction{QStringLiteral("Tekrar dene"), [&] { ++retried; }};
    retry.objectName = QStringLiteral("session-retry");
    messenger->show(retry);
    SnackBarRequest progress;
    progress.message = QStringLiteral("Teklif e-postası hazırlanıyor…");
    progress.progress = true;
    progress.duration = std::chrono::seconds(60);
    progress.objectName = QStringLiteral("session-progress");
    messenger->show(progress);
    // Has neither an action nor a progress, so it is the one message here that may outlast the
    // session.
    SnackBarRequest note;
    note.message = QStringLiteral("Silme talebiniz alındı.");
    note.objectName = QStringLiteral("session-note");
    messenger->show(note);
    // Messages are shown one at a time in the order given: the retry is on screen while the
    // progress and the note wait behind it.
    ASSERT_EQ(messenger->current()->objectName(), "session-retry");
    ASSERT_EQ(messenger->waiting(), 2);

    test::await(world.auth().signOut());
    ASSERT_TRUE(test::waitUntil([&] { return shown<AppShellBody>("AppShellBody") == nullptr; }));
    // With the retry and the progress dropped, the note moves up from the queue. This is polled
    // because the shell and its messages go only some time after signOut() has finished.
    ASSERT_TRUE(test::waitUntil([&] {
        return messenger->current() && messenger->current()->objectName() == "session-note";
    })) << (messenger->current() ? messenger->current()->objectName().toStdString() : "none");
    EXPECT_EQ(messenger->waiting(), 0);
    EXPECT_EQ(shown("session-retry"), nullptr);
    EXPECT_EQ(shown("session-progress"), nullptr);
    EXPECT_EQ(retried, 0);
    // A message of the moment goes by itself.
    EXPECT_TRUE(messenger->current()->isTimed());
}

TEST_F(AppShellTest, WithoutAnIdentityOrOrganisationTheShellFallsBackToTheProduct) {
    start(QStringLiteral("/dashboard"));
    // The name arrives with the organisation's data, some time after the shell is first shown.
    ASSERT_TRUE(test::waitUntil([&] { return body()->organizationName() == "Acar Tesisat"; }));
    EXPECT_EQ(body()->workspaceName(), "Acar Tesisat");
    EXPECT_EQ(body()->personName(), "Ayşe Acar");
    // A shell made outside the signed-in workspace knows neither.
    auto bare = std::make_unique<AppShellBody>(new QLabel(QStringLiteral("İçerik")), 0,
                                               std::function<void(int)>(), ShellHooks());
    // This size gives the expanded layout, the one that has the workspace card and the
    // organisation label looked up below.
    bare->resize(1280, 720);
    bare->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(bare->workspaceName(), "Dorvane Workspace");
    EXPECT_EQ(bare->personName(), "Dorvane");
    auto* avatar = bare->findChild<ShellAvatar*>(QStringLiteral("shell-avatar"));
    ASSERT_NE(avatar, nullptr);
    // Taken from the fallback name "Dorvane", just as "Ayşe Acar" gives "A".
    EXPECT_EQ(avatar->initial(), "D");
    EXPECT_EQ(bare->findChild<WorkspaceCard*>()->name(), "Dorvane Workspace");
    // The label exists but stays hidden without an organisation, hence findChild, which finds
    // hidden widgets too.
    EXPECT_FALSE(bare->findChild<QLabel*>(QStringLiteral("shell-organization"))->isVisible());
}

// The palette and the notifications sheet are opened over the shell, not
// over its top bar: a change of layout or theme, which makes the bar again,
// leaves them open. When the session ends the gates take the shell away,
// and what it opened goes with it: the palette's commands would lead
// nowhere, and nobody is signed in to report approvals as read for.
TEST(AppShellOverlaysTest, OutliveTheTopBarButNotTheShell) {
    const struct {
        const char* opener;
        const char* overlay;
    } cases[] = {{"shell-search-field", "CommandPalette"},
                 {"shell-notifications-button", "NotificationsSheet"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overlay);
        // A world for each case, because each one ends signed out.
        test::AppWorld world;
        world.signInMember();
        world.webService().respondWithApprovals(approvals(2));
        world.start(QStringLiteral("/dashboard"), {}, QSize(1280, 720));
        world.setLanguage(QStringLiteral("en"));
        auto* body = world.waitFor<AppShellBody>(QStringLiteral("AppShellBody"));
        ASSERT_NE(body, nullptr);
        // Waits for both approvals before opening anything, so that the sheet has entries which
        // could be reported as read.
        ASSERT_TRUE(test::waitUntil([&] { return body->approvalsCount() == 2; }));
        QTest::mouseClick(world.waitFor(QString::fromLatin1(c.opener)), Qt::LeftButton);
        QPointer<QWidget> overlay = world.waitFor(QString::fromLatin1(c.overlay));
        ASSERT_NE(overlay, nullptr);

        // Compact, dark, and wide again: the bar is made anew each time.
        QPointer<DesktopTopBar> bar = world.visible<DesktopTopBar>(QStringLiteral("DesktopTopBar"));
        world.app().resize(QSize(1000, 600));
        QCoreApplication::processEvents();
        ASSERT_EQ(body->shellLayout(), ShellLayout::DesktopCompact);
        world.setTheme(ThemeMode::Dark);
        world.app().resize(QSize(1280, 720));
        QCoreApplication::processEvents();
        // Proves that the bar the overlay was opened from has really been deleted; without this
        // the overlay's survival would show nothing.
        ASSERT_TRUE(test::waitUntil([&] { return bar.isNull(); }));
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(overlay->isVisible());
        // The anchor is what ties the overlay's life to the shell: were it the bar, the overlay
        // would go with the first change of layout.
        EXPECT_EQ(AppOverlay::of(overlay)->anchor(), body);

        test::await(world.auth().signOut());
        ASSERT_TRUE(test::waitUntil([&] {
            return world.visible(QStringLiteral("AppShellBody")) == nullptr;
        })) << world.router().location().toStdString();
        EXPECT_TRUE(test::waitUntil([&] { return overlay.isNull(); }));
        EXPECT_EQ(world.visible(QString::fromLatin1(c.overlay)), nullptr);
        EXPECT_EQ(AppOverlay::topmost(), nullptr);
        // Something that must not happen cannot be polled for, so a late request gets a moment to
        // turn up before the count is read.
        QTest::qWait(50);
        EXPECT_EQ(world.webService().count(QStringLiteral("quote-approvals/read")), 0);
        world.screenshot(QStringLiteral("shell-signed-out-over-") +
                         QString::fromLatin1(c.overlay).toLower());
    }
}

// A registered firm's long name in the top bar: one line cut with an
// ellipsis at the end of its column (as the sidebar's card cuts it), the
// whole name in its tooltip; never cut off mid-letter without a sign.
TEST(AppShellOrganisationTest, ALongNameIsCutWithAnEllipsisAndWholeInItsTooltip) {
    const QString longName = QStringLiteral(
        "Yılmaz Isıtma Soğutma Sıhhi Tesisat İnşaat Taahhüt Sanayi ve Ticaret Ltd. Şti.");
    test::AppWorld world;
    world.signUpVerified(QStringLiteral("ayse@example.com"));
    OrganizationRepository::NewOrganization details;
    details.name = longName;
    details.contactName = QStringLiteral("Ayşe Yılmaz");
    details.email = QStringLiteral("ayse@example.com");
    details.countryCode = QStringLiteral("TR");
    details.currency = QStringLiteral("TRY");
    world.createOrganization(details);
    world.start(QStringLiteral("/dashboard"), {}, QSize(1280, 720));
    world.setLanguage(QStringLiteral("tr"));

    auto* name = world.waitFor<ElidedLabel>(QStringLiteral("shell-organization"));
    ASSERT_NE(name, nullptr);
    // fullText() is compared here because text() already holds the cut form, which depends on the
    // width.
    ASSERT_TRUE(test::waitUntil([&] { return name->fullText() == longName; }));
    test::settleLayout(name->window());
    const QString shown = name->text();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // chopped(1) takes off the ellipsis: "Yılmaz Isı…" leaves "Yılmaz Isı", which has to be the
    // beginning of the full name.
    EXPECT_TRUE(longName.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(shown), name->width());
    EXPECT_EQ(name->toolTip(), longName);
    // The sidebar's card cuts the same name the same way.
    auto* card = world.visible<WorkspaceCard>(QStringLiteral("WorkspaceCard"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->shownName().endsWith(QChar(0x2026)));
    world.screenshots(QStringLiteral("shell-long-organization"));
}

// Pictures for review: build/screenshots/shell-*.png.
TEST_F(AppShellTest, WritesScreenshotsOfEachLayout) {
    world.webService().respondWithApprovals(approvals(3));
    start(QStringLiteral("/dashboard"));
    // Waits for the count so that the bell's badge is in the pictures.
    ASSERT_TRUE(test::waitUntil([&] { return body()->approvalsCount() == 3; }));
    world.screenshots(QStringLiteral("shell-expanded"), {},
                      {QStringLiteral("en"), QStringLiteral("tr"), QStringLiteral("de")});
    world.setLanguage(QStringLiteral("en"));
    resize(QSize(1000, 600));
    world.screenshots(QStringLiteral("shell-compact"));
    resize(QSize(899, 800));
    world.screenshots(QStringLiteral("shell-mobile"));
    resize(QSize(1200, 500));
    world.screenshots(QStringLiteral("shell-mobile-short"));
    resize(QSize(1280, 720));
    world.screenshots(QStringLiteral("shell-palette"), [&] {
        // Opens the palette only when it is not there yet, so running this again leaves an open
        // one alone.
        if (!shown("CommandPalette"))
            click(shown("shell-search-field"));
    });
}
