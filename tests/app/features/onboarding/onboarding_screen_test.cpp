/*
 * Runs the onboarding pages inside the whole app and checks how they are reached, turned and left.
 * At the root location they stand in front of sign-in until a stored flag says they are done; from
 * sign-in they open as a page on top that can be popped. Start and skip store that flag, while the
 * back arrow leaves it alone. The remaining tests cover the texts in three languages, swipes and
 * arrow keys with the dots that follow them, and screenshots.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/app.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/services/preferences_controller.h"
#include "app/features/auth/presentation/auth_screen.h"
#include "app/features/onboarding/presentation/onboarding_screen.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"

using namespace dorvane;
using namespace dorvane::app;

class OnboardingScreenTest : public ::testing::Test {
protected:
    // Waits for the screen on each call and gives null if it does not appear, so tests check it
    // once before they use its members.
    OnboardingScreen* screen() {
        return world.waitFor<OnboardingScreen>(QStringLiteral("OnboardingScreen"));
    }
    // Finds a child of the screen by object name and type. A missing screen or child gives null,
    // and so does a child of another type.
    template <typename T = QWidget>
    T* part(const char* name) {
        return screen() ? screen()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // Preferences that have not loaded yet count as not stored, so a positive check polls this
    // instead of reading it once.
    bool onboardingStored() {
        const auto prefs = world.container().read(preferencesProvider).valueOrNull();
        return prefs && prefs->onboardingComplete;
    }
    // The marker text makes a hidden or missing label differ from any expected text, so a page
    // that holds the right words without showing them still fails.
    static QString shownText(QWidget* page, const char* name) {
        const auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
        return label && label->isVisible() ? label->text() : QStringLiteral("(not shown)");
    }
    // The button has to be visible as well as present, as a member could not press it otherwise.
    // Events already posted by the click are handled before returning; anything slower is left for
    // the caller to wait on.
    void press(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    test::AppWorld world;
};

// The location stays "/" when sign-in takes over, so the root itself chooses what to show and no
// navigation happens.
TEST_F(OnboardingScreenTest, OnAFirstStartTheStartButtonStoresTheFlagAndSignInFollows) {
    world.start(QStringLiteral("/"));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->currentPage(), 0);
    // Nothing to go back to from the gate.
    EXPECT_FALSE(part<QToolButton>("onboarding-back")->isVisible());
    press(part<AppButton>("onboarding-start"));
    EXPECT_TRUE(test::waitUntil([&] { return onboardingStored(); }));
    EXPECT_NE(world.waitFor<AuthScreen>(QStringLiteral("AuthScreen")), nullptr);
    EXPECT_EQ(world.router().location(), QStringLiteral("/"));

    // Stored: the next start goes to sign-in directly.
    world.stop();
    // The same world is started again, so the flag written in the first run is what the second one
    // reads.
    world.start(QStringLiteral("/"));
    EXPECT_NE(world.waitFor<AuthScreen>(QStringLiteral("AuthScreen")), nullptr);
    EXPECT_EQ(world.visible<OnboardingScreen>(QStringLiteral("OnboardingScreen")), nullptr);
}

TEST_F(OnboardingScreenTest, OpenedFromSignInItsBackArrowReturnsWithoutStoringAndSkipStores) {
    world.start(QStringLiteral("/login"));
    auto* signIn = world.waitFor<AuthScreen>(QStringLiteral("AuthScreen"));
    ASSERT_NE(signIn, nullptr);
    press(signIn->findChild<QPushButton*>(QStringLiteral("auth-top-button")));
    ASSERT_NE(screen(), nullptr);
    EXPECT_TRUE(world.router().canPop());
    press(part<QToolButton>("onboarding-back"));
    // Compares with the earlier pointer: going back must reveal the same sign-in screen, not build
    // a new one. The test relies on this when it presses a button of signIn again.
    EXPECT_TRUE(test::waitUntil(
        [&] { return world.visible<AuthScreen>(QStringLiteral("AuthScreen")) == signIn; }));
    EXPECT_FALSE(onboardingStored());

    press(signIn->findChild<QPushButton*>(QStringLiteral("auth-top-button")));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->currentPage(), 0) << "a new visit starts at the first page";
    press(part<QPushButton>("onboarding-skip"));
    EXPECT_TRUE(test::waitUntil(
        [&] { return world.visible<AuthScreen>(QStringLiteral("AuthScreen")) == signIn; }));
    // Skip is seen to return first and the flag is then waited for, as storing it may finish later
    // than the change of page.
    EXPECT_TRUE(test::waitUntil([&] { return onboardingStored(); }));
    EXPECT_EQ(world.router().location(), QStringLiteral("/login"));
}

// The language changes while the screen is open, so texts already on show have to be replaced and
// not just chosen at creation.
TEST_F(OnboardingScreenTest, FourPagesInTheLanguageWhileSkipStaysTurkish) {
    world.start(QStringLiteral("/onboarding"));
    const struct {
        const char* language;
        const char* start;
        const char* titles[4];
        const char* texts[4];
    } languages[] = {
        {"tr",
         "Başla",
         {"Profesyonel Teklifler Oluşturun", "Müşterilerinizi Yönetin", "PDF Olarak Paylaşın",
          "İşlerinizi Takip Edin"},
         {"Dakikalar içinde markanıza özel fiyat teklifleri hazırlayın.",
          "İletişim bilgilerini ve teklif geçmişini bir arada tutun.",
          "Profesyonel belgenizi istediğiniz uygulamayla gönderin.",
          "Her teklifi taslaktan kabule kadar takip edin."}},
        {"en",
         "Get started",
         {"Create professional quotes", "Manage your customers", "Share as PDF", "Track your work"},
         {"Prepare branded estimates in minutes.", "Keep contacts and quote history together.",
          "Send a polished document using any app.",
          "Follow every quote from draft to acceptance."}},
        {"de",
         "Loslegen",
         {"Professionelle Angebote erstellen", "Kunden verwalten", "Als PDF teilen",
          "Arbeit verfolgen"},
         {"Erstellen Sie in wenigen Minuten Angebote mit Ihrer Marke.",
          "Kontakte und Angebotshistorie an einem Ort.",
          "Senden Sie ein professionelles Dokument mit jeder App.",
          "Verfolgen Sie Angebote vom Entwurf bis zur Annahme."}},
    };
    // Goes up by one per language, so the pages shown are 0, 0, 1 in Turkish, then 0, 1, 2 in
    // English and 0, 2, 3 in German. Each language therefore meets pages shown under the one
    // before it and one page not turned to until then.
    int turnedTo = 0;
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        world.setLanguage(QString::fromLatin1(l.language));
        ASSERT_NE(screen(), nullptr);
        for (int i = 0; i < OnboardingScreen::kPageCount; ++i) {
            // title and text are read for every page, whether or not it has been turned to; the
            // loop after this one checks what the labels really show.
            EXPECT_EQ(screen()->page(i)->title(), QString::fromUtf8(l.titles[i]));
            EXPECT_EQ(screen()->page(i)->text(), QString::fromUtf8(l.texts[i]));
        }
        // What the pages show follows the language: the pages shown before
        // the change and a page turned to after it.
        for (const int i : {0, turnedTo, turnedTo + 1}) {
            screen()->showPage(i);
            EXPECT_EQ(shownText(screen()->page(i), "onboarding-title"),
                      QString::fromUtf8(l.titles[i]));
            EXPECT_EQ(shownText(screen()->page(i), "onboarding-text"),
                      QString::fromUtf8(l.texts[i]));
        }
        ++turnedTo;
        EXPECT_EQ(part<AppButton>("onboarding-start")->label(), QString::fromUtf8(l.start));
        // Assistive technologies read each page as a heading with its title.
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(screen()->page(0));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->role(), QAccessible::Heading);
        EXPECT_EQ(page->text(QAccessible::Name), QString::fromUtf8(l.titles[0]));
        EXPECT_EQ(part<QPushButton>("onboarding-skip")->text(), QStringLiteral("Geç"));
    }
}

TEST_F(OnboardingScreenTest, SwipingAndTheArrowKeysTurnThePagesAndTheDotsFollow) {
    world.start(QStringLiteral("/onboarding"));
    QWidget* pages = part("onboarding-pages");
    auto* dots = part<OnboardingDots>("onboarding-dots");
    ASSERT_TRUE(pages && dots);
    EXPECT_EQ(dots->dotWidth(0), 24);
    EXPECT_EQ(dots->dotWidth(1), 8);
    // Drags from the middle of the pages, with one move at half the distance and the release at
    // the full one. A negative dx drags to the left and leads to the next page: -200 moves to -100
    // and lets go at -200.
    auto swipe = [&](int dx) {
        const QPoint from = pages->rect().center();
        QTest::mousePress(pages, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(pages, from + QPoint(dx / 2, 0));
        QTest::mouseRelease(pages, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
    };
    // The steps build on each other, so the page after each one is 1, 1, 2, 3, 3, 2, 1. Their
    // order matters: the second Right key tests the end only because the first has reached page 3.
    const struct {
        std::function<void()> gesture;
        int page;
    } steps[] = {
        {[&] { swipe(-200); }, 1},
        {[&] { swipe(-30); }, 1},  // too short to turn
        {[&] { swipe(-200); }, 2},
        {[&] { QTest::keyClick(screen(), Qt::Key_Right); }, 3},
        {[&] { QTest::keyClick(screen(), Qt::Key_Right); }, 3},  // the last page stays
        {[&] { swipe(200); }, 2},
        {[&] { QTest::keyClick(screen(), Qt::Key_Left); }, 1},
    };
    // The dots are checked through current and through their widths. The current page's dot is 24
    // wide and the others 8, so a dot left wide after a turn is caught.
    for (const auto& step : steps) {
        step.gesture();
        EXPECT_EQ(screen()->currentPage(), step.page);
        EXPECT_EQ(dots->current(), step.page);
        for (int i = 0; i < OnboardingScreen::kPageCount; ++i)
            EXPECT_EQ(dots->dotWidth(i), i == step.page ? 24 : 8) << i;
        // The page turned to shows its own texts.
        OnboardingPage* shown = screen()->page(step.page);
        EXPECT_EQ(shownText(shown, "onboarding-title"), shown->title());
        EXPECT_EQ(shownText(shown, "onboarding-text"), shown->text());
    }
    // The start button finishes on any page; it does not turn the page.
    QTest::mouseClick(part<AppButton>("onboarding-start"), Qt::LeftButton);
    // The last step left the screen on page 1, so finishing here shows that start does not depend
    // on reaching the last page.
    EXPECT_TRUE(test::waitUntil([&] { return onboardingStored(); }));
}

TEST_F(OnboardingScreenTest, WritesScreenshotsInLightAndDarkInEachLanguage) {
    world.start(QStringLiteral("/"));
    // The callback checks that the onboarding screen is there for the shots, so they cannot
    // quietly show another page.
    world.screenshots(QStringLiteral("onboarding"), [&] { ASSERT_NE(screen(), nullptr); },
                      {QStringLiteral("tr"), QStringLiteral("en"), QStringLiteral("de")});
    // Pages count from zero, so 2 is the third page, matching the 3 in the file name.
    screen()->showPage(2);
    world.screenshots(QStringLiteral("onboarding-page-3"));
}
