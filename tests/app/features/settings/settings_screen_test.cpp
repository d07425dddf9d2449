/*
 * Exercises the settings page as a whole: row titles and badges, the language and theme choices,
 * the pages and links the rows lead to, and signing out or deleting the account. Tests act through
 * the widgets and then look for the effect elsewhere, in stored preferences, the router, recorded
 * links or the auth state. Effects that arrive later are polled with waitUntil. Most tests begin
 * with open(); one pushes the page by hand because there is no organisation yet, and one signs in
 * first to supply its own repository.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/app.h"
#include "app/core/data/auth_repository.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/components/company_logo_image.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/security/app_lock_notifier.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/web/web_service.h"
#include "app/features/lock/presentation/security_settings_screen.h"
#include "app/features/settings/presentation/settings_row.h"
#include "app/features/settings/presentation/settings_screen.h"
#include "app/routes/route_screens.h"
#include "build_settings.h"
#include "platform/router/navigator.h"
#include "platform/router/router.h"
#include "plugins/url_launcher/url_opener.h"
#include "tests/app/features/settings/settings_world.h"
#include "tests/support/pdf_samples.h"

using namespace dorvane;
using namespace dorvane::app;
using test::SettingsTest;

namespace {

// The first test collects the titles in this order and compares them with a list in the same
// order, so a row added, moved or removed here needs the same change there.
const QStringList kRows{"settings-row-company",
                        "settings-row-logo",
                        "settings-row-signature",
                        "settings-row-price-reminders",
                        "settings-row-taxes",
                        "settings-row-quote-settings",
                        "settings-language",
                        "settings-theme",
                        "settings-row-pdf-design",
                        "settings-row-profile",
                        "settings-row-notifications",
                        "settings-row-security",
                        "settings-row-help",
                        "settings-privacy",
                        "settings-terms",
                        "settings-sign-out",
                        "settings-delete-account"};

// Replaces the desktop's opener: records the address and answers as told.
struct RecordingOpener {
    // Addresses in the order they were asked for, fully encoded; the tests wait on its size and
    // then look at the last one.
    QStringList opened;
    bool succeed = true;

    // The installed function keeps a pointer to this object, so the object must stay in place and
    // alive for as long as a link may be opened. The flag is read at each call, so a test can
    // switch from success to failure without a second install().
    void install() {
        plugins::setUrlOpener([this](const QUrl& url, plugins::UrlOpenerDone done) {
            opened << url.toString(QUrl::FullyEncoded);
            // Answers within the call itself, before the opener returns.
            done(succeed);
        });
    }
};

// Builds the expected address of a page on the configured site. The paths bring their own leading
// slash.
QString site(const char* path) {
    QString base = QString::fromUtf8(build::kSiteUrl);
    // Cuts every trailing slash, so a base with or without one gives the same address: a base
    // ending in // plus /privacy/ still has a single slash between them.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QString::fromLatin1(path);
}

}  // namespace

// Walks one page through its states in order: nothing stored, pictures and lock added, three
// languages, lock removed. The later steps rely on what the earlier ones left behind.
TEST_F(SettingsTest, ShowsEverySectionInTheLanguageAndMarksWhatIsReady) {
    ASSERT_NE(open(), nullptr);
    world->setLanguage(QStringLiteral("tr"));
    QStringList titles;
    for (const QString& row : kRows)
        titles << rowTitle(row);
    EXPECT_EQ(titles,
              (QStringList{"Firma adı", "Firma logosu", "Kaşe / İmza", "Fiyat Verilecekler",
                           "Vergiler", "Teklif ayarları", "Dil", "Tema", "PDF tasarımı", "Profil",
                           "Bildirimler", "Güvenlik & Kilit", "Yardım", "Gizlilik politikası",
                           "Kullanım şartları", "Çıkış yap", "Hesabı sil"}));
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("page-title"))->text(), "Ayarlar");

    // Nothing stored: no badges but the always-new one, and the image icon.
    EXPECT_EQ(badge(QStringLiteral("settings-row-logo")), "");
    EXPECT_EQ(badge(QStringLiteral("settings-row-signature")), "");
    EXPECT_EQ(badge(QStringLiteral("settings-row-security")), "");
    EXPECT_EQ(badge(QStringLiteral("settings-row-price-reminders")), QString::fromUtf8("YENİ"));
    auto* logoRow = world->visible<SettingsRow>(QStringLiteral("settings-row-logo"));
    // The pointer to this row is used again after the logo has arrived; at this point the row has
    // no picture widget yet.
    EXPECT_EQ(logoRow->leadingImage(), nullptr);

    // Pictures stored elsewhere and the lock switched on reach the rows as
    // soon as they change.
    const QByteArray png = test::solidPng(120, 60, QColor(0x12, 0x30, 0x47));
    updateOrganization({{QStringLiteral("logoUrl"), test::pngDataAddress(png)},
                        {QStringLiteral("signatureUrl"), test::pngDataAddress(png)}});
    test::await(world->container()
                    .notifier(appLockProvider)
                    .setPinAndEnable(QStringLiteral("2468"), false));
    // The pictures come through the organisation and the lock through its notifier, so the three
    // badges may change at different moments; the wait ends when they are all there.
    ASSERT_TRUE(test::waitUntil([&] {
        return badge(QStringLiteral("settings-row-logo")) == "HAZIR" &&
               badge(QStringLiteral("settings-row-signature")) == "HAZIR" &&
               badge(QStringLiteral("settings-row-security")) == QString::fromUtf8("AÇIK");
    }));
    auto* security = world->visible<SettingsRow>(QStringLiteral("settings-row-security"));
    EXPECT_EQ(security->badge()->foreground, QColor(0x0F5132));
    EXPECT_EQ(security->badge()->background, QColor(0xD1E7DD));
    // The cast gives null both when the row has no picture widget and when it has one of another
    // type, so the one assertion covers both.
    auto* thumbnail = qobject_cast<CompanyLogoImage*>(logoRow->leadingImage());
    ASSERT_NE(thumbnail, nullptr);
    // Having the widget does not mean the picture is loaded, so its state is waited for before its
    // size is read.
    ASSERT_TRUE(
        test::waitUntil([&] { return thumbnail->state() == CompanyLogoImage::State::shown; }));
    // The picture keeps its 120 by 60 pixels while the widget showing it stays 19 by 19.
    EXPECT_EQ(thumbnail->image().size(), QSize(120, 60));
    EXPECT_EQ(thumbnail->size(), QSize(19, 19));

    // Each section, in light and dark, in the three languages.
    const struct {
        // Pairs the name used for the screenshots with the row by which the section is brought
        // into view.
        const char* name;
        const char* firstRow;
    } sections[] = {{"business", "settings-row-company"},
                    {"appearance", "settings-language"},
                    {"account", "settings-row-profile"},
                    {"support", "settings-row-help"},
                    {"more", "settings-sign-out"}};
    for (const auto& section : sections) {
        // The order of the languages matters: German comes last, and the checks after the loop
        // expect the page to be left in German.
        world->screenshots(QStringLiteral("settings-") + QString::fromLatin1(section.name),
                           [&] { showSection(QString::fromLatin1(section.firstRow)); },
                           {"tr", "en", "de"});
    }
    // German now: everything but the lock row and its badge.
    EXPECT_EQ(rowTitle(QStringLiteral("settings-row-company")), "Firmenname");
    EXPECT_EQ(rowTitle(QStringLiteral("settings-row-price-reminders")),
              QString::fromUtf8("Zu kalkulierende Aufträge"));
    EXPECT_EQ(rowTitle(QStringLiteral("settings-row-security")),
              QString::fromUtf8("Güvenlik & Kilit"));
    EXPECT_EQ(badge(QStringLiteral("settings-row-security")), QString::fromUtf8("AÇIK"));
    EXPECT_EQ(badge(QStringLiteral("settings-row-logo")), "BEREIT");
    EXPECT_EQ(badge(QStringLiteral("settings-row-price-reminders")), "NEU");
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("page-title"))->text(), "Einstellungen");

    // The lock off again: its badge goes.
    test::await(world->container().notifier(appLockProvider).disableAppLock());
    EXPECT_TRUE(
        test::waitUntil([&] { return badge(QStringLiteral("settings-row-security")).isEmpty(); }));
}

// Makes both choices through their boxes, then stops the world and opens it again to prove that
// they were stored and not just applied.
TEST_F(SettingsTest, LanguageAndThemeApplyAtOnceAndSurviveARestart) {
    ASSERT_NE(open(), nullptr);
    auto* language = world->visible<QComboBox>(QStringLiteral("settings-language-choice"));
    ASSERT_NE(language, nullptr);
    // Nothing stored: the language shown.
    EXPECT_EQ(language->currentData().toString(), currentLanguageCode(world->app().appLocale()));
    const int german = language->findData(QStringLiteral("de"));
    language->setCurrentIndex(german);
    // QComboBox sends activated when a user picks an item, not when the index is set by code, so
    // the signal is sent by hand after setCurrentIndex.
    emit language->activated(german);
    // Waits for the page as well as the locale, since the next steps need a settings page that is
    // there after the change.
    ASSERT_TRUE(test::waitUntil(
        [&] { return world->app().appLocale().language() == QLocale::German && screen(); }));
    EXPECT_TRUE(test::waitUntil([&] { return rowTitle("settings-row-taxes") == "Steuern"; }));
    EXPECT_EQ(rowTitle(QStringLiteral("settings-row-security")),
              QString::fromUtf8("Güvenlik & Kilit"));

    // Looked up after the language change, so that it is the box of the page now shown.
    auto* theme = world->visible<QComboBox>(QStringLiteral("settings-theme-choice"));
    ASSERT_NE(theme, nullptr);
    // Confirms that index 2 is the dark theme before that index is chosen, so a reordered list
    // fails here with a clear reason.
    EXPECT_EQ(theme->itemText(2), "Dunkel");
    theme->setCurrentIndex(2);
    emit theme->activated(2);
    ASSERT_TRUE(test::waitUntil([&] { return world->app().brightness() == Brightness::Dark; }));
    // The choices are stored as short codes, de and dark, not as the words shown in the boxes.
    const QJsonObject stored = storedPreferences();
    EXPECT_EQ(stored.value(QStringLiteral("locale")).toString(), "de");
    EXPECT_EQ(stored.value(QStringLiteral("themeMode")).toString(), "dark");

    // A new provider graph reads them back.
    world->stop();
    ASSERT_NE(open(), nullptr);
    // Nothing has been chosen since the restart, so German and dark can come only from what was
    // stored.
    EXPECT_EQ(world->app().appLocale().language(), QLocale::German);
    EXPECT_EQ(world->app().brightness(), Brightness::Dark);
    // Both boxes are looked up again on each try, because they belong to the newly opened page and
    // may not be there at the first one.
    EXPECT_TRUE(test::waitUntil([&] {
        auto* box = world->visible<QComboBox>(QStringLiteral("settings-language-choice"));
        auto* mode = world->visible<QComboBox>(QStringLiteral("settings-theme-choice"));
        return box && mode && box->currentText() == "Deutsch" && mode->currentText() == "Dunkel";
    }));
}

// A new account is sent to the company setup, so the settings page is pushed over it. Rows that
// need the organisation must answer with a message and open no dialog, while language and help do
// not depend on it.
TEST_F(SettingsTest, WithoutAnOrganisationTheCompanyRowsWaitAndTheOthersWork) {
    world->signUpVerified(QStringLiteral("yeni@example.com"));
    world->start(QStringLiteral("/"));
    // The push waits until the setup screen is up, so the page lands on top of it.
    ASSERT_NE(world->waitFor(QStringLiteral("CompanySetupScreen")), nullptr);
    world->router().view()->push(buildSettingsScreen());
    ASSERT_TRUE(test::waitUntil([&] { return screen() != nullptr; }));
    for (const char* row : {"settings-row-company", "settings-row-logo", "settings-row-taxes",
                            "settings-row-profile", "settings-row-pdf-design"}) {
        SCOPED_TRACE(row);
        // The rows all give the same message, so the one from the previous row has to go before
        // the next tap can be judged.
        clearSnacks();
        tap(QString::fromLatin1(row));
        ASSERT_TRUE(snackShows(QStringLiteral("Firma bilgileri yükleniyor.")));
        EXPECT_EQ(snack()->timedDuration(), std::chrono::milliseconds(4000));
        EXPECT_EQ(world->visible<AppOverlay>(QString()), nullptr) << "nothing opens";
    }
    // The language still changes.
    auto* language = world->visible<QComboBox>(QStringLiteral("settings-language-choice"));
    const int english = language->findData(QStringLiteral("en"));
    language->setCurrentIndex(english);
    emit language->activated(english);
    EXPECT_TRUE(test::waitUntil([&] { return rowTitle("settings-row-taxes") == "Taxes"; }));
    // The help dialog too.
    tap(QStringLiteral("settings-row-help"));
    EXPECT_NE(overlay(QStringLiteral("help-dialog")), nullptr);
}

// Both screens are laid over the settings, and leaving them must bring the settings back.
// Reminders are checked by their route and popped through the router; security is left with its
// own back button.
TEST_F(SettingsTest, RemindersAndSecurityOpenOnTopOfTheSettings) {
    ASSERT_NE(open(), nullptr);
    // Confirms that the page sits inside a navigator before the rows are asked to open something
    // on top of it.
    platform::Navigator* navigator = platform::Navigator::maybeOf(screen());
    ASSERT_NE(navigator, nullptr);
    tap(QStringLiteral("settings-row-price-reminders"));
    ASSERT_NE(world->waitFor(QStringLiteral("PriceRemindersScreen")), nullptr);
    EXPECT_EQ(world->router().location(), QStringLiteral("/price-reminders"));
    world->router().view()->pop();
    ASSERT_TRUE(test::waitUntil([&] { return screen() != nullptr; }));

    tap(QStringLiteral("settings-row-security"));
    auto* security =
        world->waitFor<SecuritySettingsScreen>(QStringLiteral("SecuritySettingsScreen"));
    ASSERT_NE(security, nullptr);
    // Back returns to the settings.
    QTest::mouseClick(world->waitFor(QStringLiteral("security-back")), Qt::LeftButton);
    EXPECT_TRUE(test::waitUntil([&] { return screen() != nullptr; }));
}

TEST_F(SettingsTest, LegalPagesOpenInTheBrowserOrSaySoWhenTheyCannot) {
    ASSERT_NE(open(), nullptr);
    // Installed before the first tap, so the links are recorded and no browser starts.
    RecordingOpener opener;
    opener.install();
    tap(QStringLiteral("settings-privacy"));
    ASSERT_TRUE(test::waitUntil([&] { return opener.opened.size() == 1; }));
    EXPECT_EQ(opener.opened.last(), site("/privacy/"));
    tap(QStringLiteral("settings-terms"));
    ASSERT_TRUE(test::waitUntil([&] { return opener.opened.size() == 2; }));
    // The # begins the fragment and stays as it is in the fully encoded address.
    EXPECT_EQ(opener.opened.last(), site("/#/terms"));
    // Links that open say nothing; the message is kept for the failure tried next.
    EXPECT_EQ(snack(), nullptr);

    opener.succeed = false;
    tap(QStringLiteral("settings-terms"));
    ASSERT_TRUE(snackShows(QStringLiteral("Bağlantı açılamadı.")));
    EXPECT_EQ(snack()->timedDuration(), std::chrono::milliseconds(4000));
}

// One tap is enough to sign out, unlike deletion, which asks first. The user going and the page
// closing are waited for separately, as they need not happen together.
TEST_F(SettingsTest, SignOutLeavesTheShellWithoutAQuestion) {
    ASSERT_NE(open(), nullptr);
    tap(QStringLiteral("settings-sign-out"));
    EXPECT_TRUE(test::waitUntil([&] { return !world->auth().currentUser().has_value(); }));
    EXPECT_TRUE(test::waitUntil([&] { return screen() == nullptr; }));
    EXPECT_EQ(world->visible<AppOverlay>(QString()), nullptr);
}

// Goes through the answers in order: cancelled, dismissed, refused by the service, accepted. The
// accepted one comes last because it signs the user out and there is no account left to try with.
TEST_F(SettingsTest, AccountDeletionAsksAndReportsTheServicesAnswer) {
    ASSERT_NE(open(), nullptr);
    world->setLanguage(QStringLiteral("en"));
    // The language reaches the rows a little later, and the dialog's texts are compared just
    // after, so the row's English title is awaited first.
    ASSERT_TRUE(
        test::waitUntil([&] { return rowTitle("settings-delete-account") == "Delete account"; }));

    // Cancelled, or dismissed outside: nothing asked of the service.
    tap(QStringLiteral("settings-delete-account"));
    ASSERT_NE(overlay(QStringLiteral("delete-account-dialog")), nullptr);
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("dialog-title"))->text(), "Delete account");
    // The title and the button follow the chosen language, but this message is Turkish on an
    // English page too. Its opening words are enough to recognise it.
    EXPECT_TRUE(world->visible<QLabel>(QStringLiteral("dialog-message"))
                    ->text()
                    .startsWith(QString::fromUtf8("Hesabınız, kişisel bilgileriniz")));
    EXPECT_EQ(world->visible<QPushButton>(QStringLiteral("delete-account-cancel"))->text(),
              "Cancel");
    world->screenshots(QStringLiteral("settings-delete-account"), {}, {"en"});
    press(QStringLiteral("delete-account-cancel"));
    ASSERT_TRUE(overlayGone(QStringLiteral("delete-account-dialog")));
    tap(QStringLiteral("settings-delete-account"));
    overlay(QStringLiteral("delete-account-dialog"))->dismiss();
    ASSERT_TRUE(overlayGone(QStringLiteral("delete-account-dialog")));
    // Neither way out may leave a message behind; this also gives the refusal below a clean start.
    EXPECT_EQ(snack(), nullptr);

    // Refused with a message: that message; the account stays.
    world->webService().respond(
        QStringLiteral("account/delete"),
        test::StandInReply::json(409, R"({"message":"Önce sahipliği devredin."})"));
    tap(QStringLiteral("settings-delete-account"));
    press(QStringLiteral("delete-account-confirm"));
    // The service's own words are shown as they are, not translated and not replaced by the fixed
    // text of the next test.
    ASSERT_TRUE(snackShows(QString::fromUtf8("Önce sahipliği devredin.")));
    EXPECT_TRUE(world->auth().currentUser().has_value());

    // Accepted: the request is confirmed and the user signed out.
    clearSnacks();
    // A new reply for the same path takes over from the 409. Status 202 with an empty object is
    // enough: the page needs no text from the service to go on.
    world->webService().respond(QStringLiteral("account/delete"),
                                test::StandInReply::json(202, "{}"));
    tap(QStringLiteral("settings-delete-account"));
    press(QStringLiteral("delete-account-confirm"));
    EXPECT_TRUE(test::waitUntil([&] { return !world->auth().currentUser().has_value(); }));
}

// Counterpart of the refusal with a message: when no answer comes there are no words to pass on,
// so the page shows its fixed text and the user stays signed in.
TEST_F(SettingsTest, AnUnreachableServiceGivesTheFixedDeletionText) {
    // Signs in before open(), because the replacement repository is built from this world's auth
    // object and has to be handed to open().
    orgId = world->signInMember();
    cloud::FirebaseAuth* auth = &world->auth();
    // A closed port: the request fails before any answer.
    ASSERT_NE(open({authRepositoryProvider.overrideWithValue(std::make_shared<AuthRepository>(
                  *auth, WebService(auth, platform::http::HttpClient(),
                                    QStringLiteral("http://127.0.0.1:9"))))}),
              nullptr);
    tap(QStringLiteral("settings-delete-account"));
    press(QStringLiteral("delete-account-confirm"));
    ASSERT_TRUE(snackShows(QStringLiteral("Hesap silinemedi. Tekrar giriş yapıp deneyin.")));
    EXPECT_TRUE(world->auth().currentUser().has_value());
}
