/*
 * Checks the design values and rules the app's look rests on: shell breakpoints, theme colours and
 * type scale, the names of theme modes and the motion of an entering page. Most tests call plain
 * functions and compare numbers. The one that applies a theme needs a running QApplication,
 * because it reads colours back from the application palette and from grabbed pixels of widgets
 * already on screen. An applied theme is shared by the whole process, so that test ends by putting
 * the light one back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/theme/app_breakpoints.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_mode.h"
#include "tests/support/test_support.h"

using namespace dorvane;
using app::AppBreakpoints;
using app::AppTheme;
using app::Brightness;

TEST(AppBreakpointsTest, DecidesTheShellAtItsEdges) {
    // Each limit is tried at its edge and just below it. 900 x 560 gets the desktop shell while
    // 899 x 560 and 900 x 559 do not, so width and height must both reach their minimum. A height
    // of 520 is neither short nor tall enough for the desktop shell.
    const struct {
        QSizeF size;
        bool desktop, expanded, shortWindow;
    } cases[] = {
        {{900, 560}, true, false, false},    {{899, 560}, false, false, false},
        {{900, 559}, false, false, false},   {{1180, 720}, true, true, false},
        {{1180, 719}, true, false, false},   {{1179, 720}, true, false, false},
        {{1200, 519.9}, false, false, true}, {{1200, 520}, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppBreakpoints::useDesktopShell(c.size), c.desktop)
            << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(AppBreakpoints::useExpandedDesktopShell(c.size), c.expanded)
            << c.size.width() << "x" << c.size.height();
        EXPECT_EQ(AppBreakpoints::isShortWindow(c.size), c.shortWindow)
            << c.size.width() << "x" << c.size.height();
    }
}

TEST(AppThemeTest, LightAndDarkCarryTheProductPalette) {
    const auto light = AppTheme::light();
    const auto dark = AppTheme::dark();
    // QColor built from a plain RGB number is opaque, so these comparisons also fail if a theme
    // colour carries transparency.
    EXPECT_EQ(light.palette.background, QColor(0xF3F8F6));
    EXPECT_EQ(dark.palette.background, QColor(0x071A15));
    EXPECT_EQ(light.textTheme.bodyLarge.color, QColor(0x17332C));
    EXPECT_EQ(dark.textTheme.bodyLarge.color, QColor(0xF0FDF8));
    EXPECT_EQ(light.textTheme.bodySmall.color, QColor(0x60756E));
    EXPECT_EQ(dark.textTheme.labelSmall.color, QColor(0x9DBBB0));
    // Surface and error are fixed; the rest of the scheme follows the seed.
    EXPECT_EQ(light.colorScheme.surface, QColor(0xFFFFFF));
    EXPECT_EQ(dark.colorScheme.surface, QColor(0x0D241D));
    EXPECT_EQ(light.colorScheme.error, QColor(0xB42318));
    EXPECT_EQ(dark.colorScheme.error, QColor(0xB42318));
    // The type scale of the product.
    EXPECT_EQ(light.textTheme.displayLarge.size, 48);
    EXPECT_EQ(light.textTheme.displayLarge.weight, 700);
    EXPECT_DOUBLE_EQ(light.textTheme.displayLarge.letterSpacing, -1.4);
    EXPECT_EQ(light.textTheme.labelSmall.size, 11);
    EXPECT_DOUBLE_EQ(light.textTheme.labelSmall.letterSpacing, 0.3);
    // QFont reports the family that was asked for, so this passes even where Roboto is not
    // installed.
    EXPECT_EQ(light.textTheme.titleLarge.font().family(), "Roboto");
}

TEST(AppThemeTest, ThePrimaryIsTheSeedsHueAtTheRoleTone) {
    for (Brightness b : {Brightness::Light, Brightness::Dark}) {
        const auto theme = AppTheme::build(b);
        const app::Lab seed = app::toLab(theme.palette.seed);
        const app::Lab primary = app::toLab(theme.colorScheme.primary);
        const app::Lab onPrimary = app::toLab(theme.colorScheme.onPrimary);
        // Lightness on the Lab scale from 0 to 100. Text on the primary sits at 100 over 40 in
        // light and at 20 over 80 in dark, 60 apart both ways.
        const double tone = b == Brightness::Light ? 40 : 80;
        EXPECT_NEAR(primary.l, tone, 1.0);
        EXPECT_NEAR(primary.hue(), seed.hue(), 3.0);
        EXPECT_NEAR(onPrimary.l, b == Brightness::Light ? 100 : 20, 1.0);
    }
}

TEST(AppThemeTest, ApplyingAThemeRecoloursTheApplication) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* field = new QLineEdit(&page);
    auto* button = new QPushButton(QStringLiteral("Kaydet"), &page);
    layout->addWidget(field);
    layout->addWidget(button);
    page.setAutoFillBackground(true);
    page.resize(300, 200);
    page.show();

    // Applied after the page is shown, so the checks cover widgets that already exist, not just
    // ones created later.
    AppTheme::apply(AppTheme::light());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xF3F8F6));
    EXPECT_EQ(page.palette().color(QPalette::Window), QColor(0xF3F8F6));
    // The filled button is at least 64 x 52 and painted in the primary colour.
    EXPECT_GE(button->sizeHint().height(), 52);
    // Three rows down in the middle column is inside the fill, but above the label and away from
    // the corners.
    const QImage lightShot = button->grab().toImage();
    EXPECT_EQ(QColor(lightShot.pixel(lightShot.width() / 2, 3)),
              AppTheme::light().colorScheme.primary);

    // A selected chip is tinted; an unselected one has the chip background.
    auto* chip = new QPushButton(QStringLiteral("Taslak"), &page);
    chip->setProperty("variant", "chip");
    // Qt ignores setChecked on a button that is not checkable.
    chip->setCheckable(true);
    layout->addWidget(chip);
    // A child added to a visible page is shown and laid out through queued events; until they run,
    // the chip has no real width to sample.
    QCoreApplication::processEvents();
    const QColor unselected(chip->grab().toImage().pixel(chip->width() / 2, 2));
    EXPECT_EQ(unselected, QColor(0xEAF3EF));
    chip->setChecked(true);
    const QColor selected(chip->grab().toImage().pixel(chip->width() / 2, 2));
    EXPECT_NE(selected, unselected);

    AppTheme::apply(AppTheme::dark());
    EXPECT_EQ(AppTheme::current().brightness, Brightness::Dark);
    EXPECT_EQ(page.palette().color(QPalette::Window), QColor(0x071A15));
    // The sampled pixel, close to the bottom right corner, falls in the layout's margin, where no
    // child covers the page's background.
    const QImage darkShot = page.grab().toImage();
    EXPECT_EQ(QColor(darkShot.pixel(page.width() - 2, page.height() - 2)), QColor(0x071A15));
    // Later tests in the same process would otherwise start in the dark theme.
    AppTheme::apply(AppTheme::light());
}

TEST(ThemeModeTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (auto mode : {app::ThemeMode::System, app::ThemeMode::Light, app::ThemeMode::Dark}) {
        EXPECT_EQ(app::themeModeFromName(app::themeModeName(mode)), mode);
    }
    // Lookup is case-sensitive: the round trip above shows that the dark mode's own name is
    // spelled differently.
    EXPECT_EQ(app::themeModeFromName(QStringLiteral("Dark")), std::nullopt);
}

TEST(AppPageTransitionsTest, TheEnteringPageFadesAndSlidesIntoPlace) {
    const QSizeF size(1000, 500);
    const auto start = app::AppPageTransitionsBuilder::frameAt(0, size);
    // At this size the page starts 25 right and 9 down, which is 2.5 % of the width and 1.8 % of
    // the height.
    EXPECT_DOUBLE_EQ(start.opacity, 0);
    EXPECT_DOUBLE_EQ(start.offset.x(), 25);
    EXPECT_DOUBLE_EQ(start.offset.y(), 9);
    const auto middle = app::AppPageTransitionsBuilder::frameAt(0.5, size);
    EXPECT_NEAR(middle.opacity, 0.875, 1e-9);  // ease-out cubic: 1 - 0.5^3
    // The offset shrinks by the same curve: 0.125 of the way is left, so 25 becomes 3.125.
    EXPECT_NEAR(middle.offset.x(), 25 * 0.125, 1e-9);
    const auto end = app::AppPageTransitionsBuilder::frameAt(1, size);
    EXPECT_DOUBLE_EQ(end.opacity, 1);
    EXPECT_DOUBLE_EQ(end.offset.x(), 0);
    EXPECT_DOUBLE_EQ(end.offset.y(), 0);
}
