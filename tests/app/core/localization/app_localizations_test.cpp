/*
 * Checks that the Turkish, English and German text tables match one key list, that a requested
 * locale leads to one of those languages, and that widgets and Qt's own buttons then show it. The
 * tests follow the path of a text: tables first, then the choice of language, then the lookup from
 * a widget tree. The two entry points differ on a language without texts: resolveAppLocale falls
 * back to English, while lookupAppLocalizations throws.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QWidget>

#include "app/core/localization/app_localizations.h"

using namespace dorvane;
using app::AppLocalizations;
using app::AppLocalizationsDelegate;

namespace {

// Sorting lets a translation move its markers around, since word order differs between languages.
// Repeats are kept, so a text using %1 twice does not match one using it once.
QStringList placeholders(const QString& text) {
    QStringList found;
    auto it = QRegularExpression(QStringLiteral("%\\d")).globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured());
    found.sort();
    return found;
}

}  // namespace

TEST(AppLocalizationsTest, EveryLanguageHasEveryMessageWithTheSameValues) {
    const struct {
        const char* language;
        const AppLocalizations::Table& table;
    } languages[] = {{"tr", app::AppLocalizationsTr::table()},
                     {"en", app::AppLocalizationsEn::table()},
                     {"de", app::AppLocalizationsDe::table()}};
    const QStringList& keys = AppLocalizations::keys();
    ASSERT_FALSE(keys.isEmpty());
    for (const auto& language : languages) {
        for (const QString& key : keys) {
            // Stops at a missing key, because value() would return an empty string for it and the
            // checks below would then fail for the wrong reason.
            ASSERT_TRUE(language.table.contains(key))
                << language.language << " lacks " << key.toStdString();
            EXPECT_FALSE(language.table.value(key).trimmed().isEmpty())
                << language.language << " " << key.toStdString();
            EXPECT_EQ(placeholders(language.table.value(key)),
                      placeholders(app::AppLocalizationsEn::table().value(key)))
                << language.language << " " << key.toStdString();
        }
        // The loop above finds only missing keys; this one goes the other way and finds entries
        // whose key is not in the list.
        for (auto it = language.table.cbegin(); it != language.table.cend(); ++it) {
            EXPECT_TRUE(keys.contains(it.key()))
                << language.language << " has unknown " << it.key().toStdString();
        }
    }
}

TEST(AppLocalizationsTest, TheLanguageIsTheStoredOneElseThePlatformsFirstSupportedElseEnglish) {
    const struct {
        std::optional<QLocale> stored;
        QStringList platform;
        const char* expected;
    } cases[] = {
        {std::nullopt, {"de-CH"}, "de"},
        {std::nullopt, {"ar-EG"}, "en"},
        {std::nullopt, {"fr-FR"}, "en"},
        {std::nullopt, {"fr-FR", "tr-TR", "de-DE"}, "tr"},
        {std::nullopt, {}, "en"},
        {QLocale(QLocale::Turkish), {"en-US"}, "tr"},
        {QLocale(QLocale::German, QLocale::Austria), {"tr-TR"}, "de"},
    };
    for (const auto& c : cases) {
        // Order decides on the platform side: for fr-FR, tr-TR, de-DE the French entry is skipped
        // and Turkish wins over the later German. A stored locale wins over the platform's list.
        const QLocale resolved = app::resolveAppLocale(c.stored, c.platform);
        EXPECT_EQ(app::lookupAppLocalizations(resolved).localeName(), c.expected)
            << c.platform.join(',').toStdString();
    }
}

TEST(AppLocalizationsTest, SupportIsDecidedByTheLanguageInItsCurrentForm) {
    EXPECT_TRUE(AppLocalizationsDelegate::isSupported(QLocale(QLocale::Turkish, QLocale::Turkey)));
    EXPECT_TRUE(
        AppLocalizationsDelegate::isSupported(QLocale(QLocale::German, QLocale::Switzerland)));
    EXPECT_TRUE(AppLocalizationsDelegate::isSupported(QLocale(QLocale::English, QLocale::India)));
    EXPECT_FALSE(AppLocalizationsDelegate::isSupported(QLocale(QLocale::French)));
    EXPECT_FALSE(AppLocalizationsDelegate::shouldReload());
    EXPECT_EQ(AppLocalizationsDelegate::load(QLocale(QLocale::German)).quoteStatusDraft(),
              "Entwurf");

    try {
        app::lookupAppLocalizations(QLocale(QLocale::French, QLocale::France));
        FAIL() << "French has no text set";
    } catch (const app::UnsupportedLocaleError& error) {
        EXPECT_TRUE(
            QString::fromUtf8(error.what())
                .startsWith(
                    "AppLocalizations.delegate failed to load unsupported locale \"fr_FR\"."));
    }
}

TEST(AppLocalizationsTest, AScreenSpeaksTheLanguageOfTheTreeItIsIn) {
    QWidget root;
    root.setLocale(QLocale(QLocale::Turkish));
    // Neither page nor badge sets a locale, so both inherit the root's, and the badge gets it from
    // two levels up.
    QWidget page(&root);
    QWidget badge(&page);
    EXPECT_EQ(AppLocalizations::of(&badge).quoteStatusAccepted(), "Kabul edilen");
    root.setLocale(QLocale(QLocale::German));
    EXPECT_EQ(AppLocalizations::of(&badge).quoteStatusCancelled(), "Storniert");
    // Arabic has no text set, yet the lookup through a widget gives English instead of throwing.
    QWidget alone;
    alone.setLocale(QLocale(QLocale::Arabic));
    EXPECT_EQ(AppLocalizations::of(&alone).localeName(), "en");
}

TEST(AppLocalizationsTest, QtsOwnControlTextsFollowTheLanguage) {
    const struct {
        QLocale locale;
        const char* cancel;
    } cases[] = {{QLocale(QLocale::Turkish), "İptal"},
                 {QLocale(QLocale::German), "Abbrechen"},
                 {QLocale(QLocale::English), "Cancel"}};
    for (const auto& c : cases) {
        // Installed before the button box is built, so that its standard button finds the new
        // text. English comes last and thus also shows that the German texts are replaced.
        ASSERT_TRUE(app::installToolkitTranslations(c.locale)) << c.locale.name().toStdString();
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        // Qt may put an & into a button text to mark its shortcut key; it is removed before
        // comparing.
        EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), c.cancel);
    }
}
