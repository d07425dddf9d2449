/*
 * Checks the shell's rules by calling them directly, without starting the app: labels per
 * language, the layout for a window size, the floating button, badge and avatar letter, and the
 * palette's filter. Most tests walk a table of inputs and expected results and name the failing
 * case in the message. For the palette the calls form a chain: paletteCommands() builds the full
 * list, paletteQuery() normalises the typed text, and filterPaletteCommands() keeps the matches in
 * their order.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "app/core/localization/app_localizations.h"
#include "app/features/shell/domain/command_palette_commands.h"
#include "app/features/shell/domain/shell_destinations.h"
#include "app/features/shell/presentation/desktop_sidebar.h"

using namespace dorvane::app;

namespace {

QStringList labels(const QList<PaletteCommand>& commands) {
    QStringList out;
    for (const PaletteCommand& c : commands)
        out << c.label;
    return out;
}

// Walks the destination indexes from 0 up, so the position in the result is the index the shell
// uses. The locale goes in beside the texts because the service form label depends on the language
// itself: German texts still come with "Service Forms".
QStringList destinationLabels(const QString& language, bool mobile) {
    const QLocale locale(language);
    const AppLocalizations& texts = lookupAppLocalizations(locale);
    QStringList out;
    for (int i = 0; i < kShellDestinationCount; ++i)
        out << (mobile ? mobileDestinationLabel(texts, locale, i)
                       : shellDestinationLabel(texts, locale, i));
    return out;
}

}  // namespace

TEST(ShellRulesTest, DestinationLabelsFollowTheLanguageButServiceFormsKnowOnlyTurkishAndEnglish) {
    EXPECT_EQ(destinationLabels("tr", false),
              QStringList({"Ana Sayfa", "Teklifler", "Servis Formları", "Müşteriler", "Ürünler",
                           "Ayarlar"}));
    EXPECT_EQ(destinationLabels("en", false), QStringList({"Dashboard", "Quotes", "Service Forms",
                                                           "Customers", "Products", "Settings"}));
    EXPECT_EQ(destinationLabels("de", false), QStringList({"Übersicht", "Angebote", "Service Forms",
                                                           "Kunden", "Produkte", "Einstellungen"}));
    // The mobile bar: the short service label and "More" for the settings.
    EXPECT_EQ(destinationLabels("tr", true), QStringList({"Ana Sayfa", "Teklifler", "Servis",
                                                          "Müşteriler", "Ürünler", "Daha Fazla"}));
    EXPECT_EQ(destinationLabels("de", true),
              QStringList({"Übersicht", "Angebote", "Service", "Kunden", "Produkte", "Mehr"}));
    // Index 5 keeps its path /settings although the mobile bar labels it "More".
    EXPECT_EQ(mobileDestinationIcon(5), "grid_view");
    EXPECT_EQ(shellDestinationPath(5), "/settings");

    EXPECT_EQ(newServiceLabel(QLocale("tr")), "Yeni Servis Formu");
    EXPECT_EQ(newServiceLabel(QLocale("de")), "New Service Form");
    // True asks for the short label of the mobile bar; the call below leaves it out and gets the
    // long one.
    EXPECT_EQ(serviceLabel(QLocale("en"), true), "Service");
    // Turkish in any country counts as Turkish.
    EXPECT_EQ(serviceLabel(QLocale("tr_DE")), "Servis Formları");
    EXPECT_EQ(shellSearchHint(lookupAppLocalizations(QLocale("de"))),
              "Angebote, Kunden, Produkte...");
}

// Expanded needs at least 1180 by 720 and compact at least 900 by 560, both sides at once:
// 1180x719 falls back to compact, and 900x559 to mobile. Below that the height alone decides, with
// 520 still mobile and 519 short.
TEST(ShellRulesTest, TheLayoutFollowsTheBreakpointsOnBothSidesOfEach) {
    const struct {
        int width, height;
        ShellLayout expected;
    } cases[] = {
        {1000, 600, ShellLayout::DesktopCompact}, {1180, 720, ShellLayout::DesktopExpanded},
        {1179, 720, ShellLayout::DesktopCompact}, {1180, 719, ShellLayout::DesktopCompact},
        {900, 560, ShellLayout::DesktopCompact},  {899, 800, ShellLayout::Mobile},
        {900, 559, ShellLayout::Mobile},          {1200, 520, ShellLayout::Mobile},
        {1200, 500, ShellLayout::MobileShort},    {899, 519, ShellLayout::MobileShort},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chooseShellLayout(QSizeF(c.width, c.height)), c.expected)
            << c.width << "x" << c.height;
    }
}

TEST(ShellRulesTest, FloatingButtonBadgeAndAvatarLetter) {
    // The argument is the destination index: service forms (2) offer their own form, the settings
    // (5) nothing, and the dashboard and products a new quote.
    EXPECT_EQ(shellFabAction(0), ShellFabAction::NewQuote);
    EXPECT_EQ(shellFabAction(2), ShellFabAction::NewServiceForm);
    EXPECT_EQ(shellFabAction(4), ShellFabAction::NewQuote);
    EXPECT_EQ(shellFabAction(5), ShellFabAction::None);

    EXPECT_EQ(shellBadgeText(0), "");
    EXPECT_EQ(shellBadgeText(3), "3");
    EXPECT_EQ(shellBadgeText(120), "120");  // no cap

    // The letter follows the upper case of the screens' language: a
    // Turkish reader writes "ismail" with İ.
    const struct {
        // The name is trimmed before its first letter is taken, so "  Ayşe Acar " gives "A". A
        // blank or empty name falls back to "D" in all three languages.
        const char* name;
        const char* tr;
        const char* en;
        const char* de;
    } letters[] = {{"  Ayşe Acar ", "A", "A", "A"},
                   {"çiğdem", "Ç", "Ç", "Ç"},
                   {"ismail", "İ", "I", "I"},
                   {"ılgın", "I", "I", "I"},
                   {"İlkay", "İ", "İ", "İ"},
                   {"   ", "D", "D", "D"},
                   {"", "D", "D", "D"},
                   // A letter with a combining accent stays whole.
                   {"e\u0301mile", "E\u0301", "E\u0301", "E\u0301"},
                   {"i\u0307lker", "İ\u0307", "I\u0307", "I\u0307"}};
    for (const auto& c : letters) {
        // Pairs each language with its column, so one row of the table makes three checks.
        for (const auto& [language, initial] :
             {std::pair{"tr", c.tr}, std::pair{"en", c.en}, std::pair{"de", c.de}}) {
            // The names hold letters outside Latin-1, such as "ş" and "ı", so they must be read as
            // UTF-8.
            EXPECT_EQ(shellAvatarInitial(QString::fromUtf8(c.name), QLocale(language)),
                      QString::fromUtf8(initial))
                << c.name << " in " << language;
        }
    }
}

TEST(ShellRulesTest, SidebarHeadingIsUpperCasedAsTheLanguageWritesIt) {
    const struct {
        const char* language;
        const char* text;
        const char* shown;
    } cases[] = {{"tr", "İşletme", "İŞLETME"},
                 {"en", "Business", "BUSINESS"},
                 {"de", "Unternehmen", "UNTERNEHMEN"},
                 {"tr", "fiyat listesi", "FİYAT LİSTESİ"},
                 {"en", "fiyat listesi", "FIYAT LISTESI"},
                 {"de", "ışık", "IŞIK"}};
    for (const auto& c : cases) {
        // The locale decides the dotted i: "fiyat listesi" becomes "FİYAT LİSTESİ" in Turkish and
        // "FIYAT LISTESI" in English.
        SidebarLabel label(QString::fromUtf8(c.text), QLocale(c.language));
        EXPECT_EQ(label.shownText(), QString::fromUtf8(c.shown)) << c.text << " in " << c.language;
    }
}

TEST(ShellRulesTest, PaletteShowsTheCommandsWhoseLabelContainsTheTrimmedLowerCasedQuery) {
    // Labels are compared in lower case too, so "teklif" finds both "Yeni teklif" and "Teklifler".
    // Two blanks trim to an empty query, which any label contains, so all eight commands stay.
    const struct {
        const char* language;
        const char* typed;
        QStringList expected;
    } cases[] = {
        {"en", " QUO ", {"New quote", "Quotes"}},
        {"de", "Service", {"New Service Form", "Service Forms"}},
        {"tr", "teklif", {"Yeni teklif", "Teklifler"}},
        {"tr", "servis", {"Yeni Servis Formu", "Servis Formları"}},
        {"en", "zzz", {}},
        {"de",
         "  ",
         {"Neues Angebot", "New Service Form", "Übersicht", "Angebote", "Service Forms", "Kunden",
          "Produkte", "Einstellungen"}},
    };
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.language));
        const auto commands = paletteCommands(lookupAppLocalizations(locale), locale);
        // Fatal, so a list of the wrong length stops here before its filtered labels are compared.
        ASSERT_EQ(commands.size(), 8);
        EXPECT_EQ(labels(filterPaletteCommands(commands, paletteQuery(QString::fromUtf8(c.typed)))),
                  c.expected)
            << c.language << " '" << c.typed << "'";
    }
    EXPECT_EQ(paletteQuery(QStringLiteral("  QUO  ")), "quo");
    // The destinations' commands carry their indexes in order.
    const QLocale en("en");
    const auto commands = paletteCommands(lookupAppLocalizations(en), en);
    EXPECT_EQ(commands[0].action, PaletteCommand::Action::NewQuote);
    EXPECT_EQ(commands[1].action, PaletteCommand::Action::NewServiceForm);
    for (int i = 0; i < 6; ++i) {
        // The first two places belong to the creating commands, so destination i stands at 2 + i:
        // commands[5] must carry 3, the customers. A shifted index would make a row open the wrong
        // section.
        EXPECT_EQ(commands[2 + i].action, PaletteCommand::Action::SelectDestination);
        EXPECT_EQ(commands[2 + i].destination, i);
    }
}
