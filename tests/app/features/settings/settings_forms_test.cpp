/*
 * Drives the settings forms through their rows: fields are filled, the save button pressed, and
 * the outcome read both on the page (field messages, snack bar) and in the stored organisation
 * document. Refused input must leave the form open and the document as it was; accepted input
 * closes the form and shows the success message. Each test calls open() before it touches a row.
 * Old snack bars are cleared before a form opens, so that a message seen afterwards belongs to the
 * save under test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/core/design_system/app_icons.h"
#include "app/core/design_system/app_overlay.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/design_system/toggle_switch.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/core/theme/app_theme.h"
#include "app/features/settings/presentation/settings_screen.h"
#include "build_settings.h"
#include "platform/firestore/firestore.h"
#include "plugins/url_launcher/url_opener.h"
#include "tests/app/features/settings/settings_world.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using test::SettingsTest;

namespace {

// The page is compared with these texts word for word, so a change to the Turkish wording has to
// be made here as well.
const QString kSaved = QStringLiteral("Değişiklikler kaydedildi.");
const QString kRequired = QStringLiteral("Bu alan zorunludur.");
// Expected for a write the store refuses as well, although the wording speaks of the connection;
// the permission-denied test below relies on that.
const QString kGeneralFailure =
    QStringLiteral("Değişiklik kaydedilemedi. İnternet bağlantınızı kontrol edip tekrar deneyin.");

// Adds the form steps to the shared settings fixture. It keeps no state of its own: what a helper
// sees is the page and the store at the moment of the call.
class SettingsFormsTest : public SettingsTest {
protected:
    // Opens a form from its row and waits for it.
    void openForm(const char* row) {
        // A success message left by an earlier save in the same test could otherwise be taken for
        // the outcome of the next one.
        clearSnacks();
        tap(QString::fromLatin1(row));
        // A fatal assertion leaves only this helper, not the test that called it, so the test runs
        // on; the streamed row name tells which form did not open.
        ASSERT_NE(overlay(QStringLiteral("settings-form-dialog")), nullptr) << row;
    }
    // "Kaydet"; the form then closes or shows its messages.
    void saveForm() { press(QStringLiteral("settings-form-save")); }
    bool formClosed() { return overlayGone(QStringLiteral("settings-form-dialog")); }
    // Looks at what is visible at this moment, which suits the check after a refused save: the
    // dialog must still be there.
    bool formOpen() const {
        return world->visible<AppOverlay>(QStringLiteral("settings-form-dialog")) != nullptr;
    }
    // False means the success text was not shown, and the caller's ASSERT then ends the test. A
    // wrong duration or icon fails the test through EXPECT but still returns true, so the stored
    // values are checked too.
    bool savedWithSuccess() {
        if (!snackShows(kSaved))
            return false;
        EXPECT_EQ(snack()->timedDuration(), std::chrono::milliseconds(4000));
        auto* icon = snack()->findChild<AppIconLabel*>(QStringLiteral("snack-bar-icon"));
        EXPECT_TRUE(icon && icon->iconName() == "check_circle");
        return true;
    }
    // A missing key or a text gives -1, which no valid rate equals. A stored double would be
    // converted to an integer, so a test that cares about the kind has to look at the QCborValue
    // itself.
    qint64 storedInteger(const char* key) {
        return organizationDocument().value(QString::fromLatin1(key)).toInteger(-1);
    }
    // A missing key reads as an empty string, so comparing with "" accepts both an absent and an
    // emptied field.
    QString storedText(const char* key) {
        return organizationDocument().value(QString::fromLatin1(key)).toString();
    }
};

}  // namespace

// One form feeds three places: the organisation document, the user's document and the signed-in
// account. The refused save comes first and the accepted one continues in the same open form.
TEST_F(SettingsFormsTest, CompanyDetailsAreCheckedOnSaveAndWrittenToTheOrganisationAndAccount) {
    ASSERT_NE(open(), nullptr);
    openForm("settings-row-company");
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("dialog-title"))->text(), "Firma bilgileri");
    EXPECT_EQ(fieldText(QStringLiteral("name")), "Acar Tesisat");
    EXPECT_EQ(fieldText(QStringLiteral("contactName")), QString::fromUtf8("Ayşe Acar"));
    EXPECT_EQ(fieldText(QStringLiteral("phone")), "+90 212 555 01 02");
    EXPECT_EQ(fieldText(QStringLiteral("address")), QString::fromUtf8("Bağdat Cad. 12, İstanbul"));
    world->screenshots(QStringLiteral("settings-form-company"));

    // Blank required fields: messages under them, nothing written.
    fill(QStringLiteral("name"), QStringLiteral("   "));
    // The phone is emptied along with the two names but must get no message: of the three, name
    // and contactName are required and phone is optional.
    fill(QStringLiteral("contactName"), QString());
    fill(QStringLiteral("phone"), QString());
    saveForm();
    EXPECT_EQ(fieldError(QStringLiteral("name")), kRequired);
    EXPECT_EQ(fieldError(QStringLiteral("contactName")), kRequired);
    EXPECT_EQ(fieldError(QStringLiteral("phone")), "");
    EXPECT_TRUE(formOpen());
    world->screenshot(QStringLiteral("settings-form-company-required-dark"));
    // The document still holds the old name, so the refused save did not write the blank one.
    EXPECT_EQ(storedText("name"), "Acar Tesisat");

    // Outer spaces are cut before storing while those between words stay. The phone is not filled
    // again: it is still empty from the refused attempt, which is why an empty phone is expected
    // in the store below.
    fill(QStringLiteral("name"), QStringLiteral("  Acar Tesisat ve Isıtma  "));
    fill(QStringLiteral("contactName"), QStringLiteral(" Ali Acar "));
    fill(QStringLiteral("address"), QString());
    saveForm();
    ASSERT_TRUE(formClosed());
    ASSERT_TRUE(savedWithSuccess());
    EXPECT_EQ(storedText("name"), QString::fromUtf8("Acar Tesisat ve Isıtma"));
    EXPECT_EQ(storedText("contactName"), "Ali Acar");
    EXPECT_EQ(storedText("phone"), "");
    EXPECT_EQ(storedText("address"), "");
    // The same save copies the names to the user's document under other keys: name becomes
    // companyName and contactName becomes displayName.
    const QCborMap user =
        test::await(world->db().doc(QStringLiteral("users/") + world->uid()).get()).data();
    EXPECT_EQ(user.value(QStringLiteral("companyName")).toString(),
              QString::fromUtf8("Acar Tesisat ve Isıtma"));
    EXPECT_EQ(user.value(QStringLiteral("displayName")).toString(), "Ali Acar");
    // Polled, because the account's display name may change later than the form closes.
    EXPECT_TRUE(test::waitUntil(
        [&] { return world->auth().currentUser()->displayName == QStringLiteral("Ali Acar"); }));
}

// The profile form has no name of its own to start from: displayName is filled from the
// organisation's contactName, and saving writes contactName and phone back there. The company name
// is not part of this form and must survive the save.
TEST_F(SettingsFormsTest, TheProfileStartsFromTheContactNameAndBecomesIt) {
    ASSERT_NE(open(), nullptr);
    openForm("settings-row-profile");
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("dialog-title"))->text(), "Profilim");
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("settings-form-subtitle"))->text(),
              "ayse@example.com");
    EXPECT_EQ(fieldText(QStringLiteral("displayName")), QString::fromUtf8("Ayşe Acar"));
    fill(QStringLiteral("displayName"), QStringLiteral("Ayşe Yılmaz"));
    fill(QStringLiteral("phone"), QStringLiteral(" 0555 111 22 33 "));
    saveForm();
    ASSERT_TRUE(formClosed());
    ASSERT_TRUE(savedWithSuccess());
    EXPECT_EQ(storedText("contactName"), QString::fromUtf8("Ayşe Yılmaz"));
    EXPECT_EQ(storedText("phone"), "0555 111 22 33");
    EXPECT_EQ(storedText("name"), "Acar Tesisat");  // the organisation's own, unchanged
}

// Rates are stored in basis points, hundredths of a percent, while the form shows percent: 1850 is
// shown as 18.5, and 8,25 typed is stored as 825. A save also has to reach the local preferences.
TEST_F(SettingsFormsTest, TheTaxRateRoundTripsExactlyAndBecomesTheLocalDefaultToo) {
    ASSERT_NE(open(), nullptr);
    updateOrganization({{QStringLiteral("defaultTaxBasisPoints"), 1850}});
    // Waits until the app's own organisation holds 1850; a form opened earlier could still show
    // the previous rate.
    ASSERT_TRUE(
        organizationBecomes([](const Organization& o) { return o.defaultTaxBasisPoints == 1850; }));
    openForm("settings-row-taxes");
    // 1850 / 100 is 18.5: no trailing zero is shown, and the decimal sign is a point although a
    // comma is accepted on input.
    EXPECT_EQ(fieldText(QStringLiteral("defaultTaxBasisPoints")), "18.5");
    EXPECT_EQ(fieldSuffix(QStringLiteral("defaultTaxBasisPoints")), "%");
    world->screenshots(QStringLiteral("settings-form-taxes"));
    // Saved unchanged: the same rate.
    saveForm();
    ASSERT_TRUE(formClosed());
    ASSERT_TRUE(savedWithSuccess());
    EXPECT_EQ(storedInteger("defaultTaxBasisPoints"), 1850);
    // The saved rate is also kept on the device, in the stored preferences, next to the
    // organisation's copy.
    EXPECT_EQ(
        storedPreferences().value(PreferencesController::defaultTaxBasisPointsKey()).toInteger(),
        1850);

    // Refused texts keep the form open and write nothing.
    openForm("settings-row-taxes");
    // 100,5 is just above the range and -1 below it. An empty text is refused, not read as 0, and
    // 1e1 is refused although as a number it would be 10, so plain decimal notation is required.
    // All of them get the same message.
    for (const char* refused : {"100,5", "-1", "abc", "NaN", "", "1e1", "18.5.0"}) {
        SCOPED_TRACE(refused);
        fill(QStringLiteral("defaultTaxBasisPoints"), QString::fromUtf8(refused));
        saveForm();
        EXPECT_EQ(fieldError(QStringLiteral("defaultTaxBasisPoints")),
                  QStringLiteral("0 ile 100 arasında bir oran girin."));
        EXPECT_TRUE(formOpen());
    }
    EXPECT_EQ(storedInteger("defaultTaxBasisPoints"), 1850);

    // A comma is a decimal point.
    fill(QStringLiteral("defaultTaxBasisPoints"), QStringLiteral(" 8,25 "));
    // Saves from the form that has just refused seven texts, so an earlier error must not block a
    // later valid rate.
    saveForm();
    ASSERT_TRUE(formClosed());
    ASSERT_TRUE(savedWithSuccess());
    EXPECT_EQ(storedInteger("defaultTaxBasisPoints"), 825);
    // Reads the running provider, where the check above reads the stored preferences. The value is
    // optional, so its presence is asserted before it is used.
    const auto preferences = world->container().read(preferencesProvider).valueOrNull();
    ASSERT_TRUE(preferences);
    EXPECT_EQ(preferences->defaultTaxBasisPoints, 825);
}

// Follows the quote form from its starting values through refused input to a save, and checks the
// kind of each stored value along with its content.
TEST_F(SettingsFormsTest, QuoteDefaultsAreCheckedAndStoredAsTheirKinds) {
    ASSERT_NE(open(), nullptr);
    openForm("settings-row-quote-settings");
    EXPECT_EQ(fieldText(QStringLiteral("quotePrefix")), "QT");
    EXPECT_EQ(fieldText(QStringLiteral("defaultValidityDays")), "14");
    EXPECT_EQ(fieldSuffix(QStringLiteral("defaultValidityDays")), QString::fromUtf8("gün"));
    world->screenshots(QStringLiteral("settings-form-quote"));

    // The limits are tried one step outside: 0 and 366 days for 1 to 365, none and eleven
    // characters for a prefix of 1 to 10. Three spaces count as no prefix, and 30,5 lies in the
    // range but is not a whole number. The last row pairs a good prefix with bad days, so the
    // prefix must get no message while the days still do.
    const struct {
        const char* prefix;
        const char* days;
        const char* prefixError;
        const char* daysError;
    } refused[] = {
        {"", "0", "1–10 karakterlik bir önek girin.", "1 ile 365 arasında bir gün girin."},
        {"ABCDEFGHIJK", "366", "1–10 karakterlik bir önek girin.",
         "1 ile 365 arasında bir gün girin."},
        {"   ", "30,5", "1–10 karakterlik bir önek girin.", "1 ile 365 arasında bir gün girin."},
        {"OK", "abc", "", "1 ile 365 arasında bir gün girin."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.prefix);
        fill(QStringLiteral("quotePrefix"), QString::fromUtf8(c.prefix));
        fill(QStringLiteral("defaultValidityDays"), QString::fromUtf8(c.days));
        saveForm();
        EXPECT_EQ(fieldError(QStringLiteral("quotePrefix")), QString::fromUtf8(c.prefixError));
        EXPECT_EQ(fieldError(QStringLiteral("defaultValidityDays")),
                  QString::fromUtf8(c.daysError));
        EXPECT_TRUE(formOpen());
    }
    // The prefix is trimmed and put in capitals, abc to ABC, and 365 is the largest number of days
    // accepted.
    fill(QStringLiteral("quotePrefix"), QStringLiteral("  abc  "));
    fill(QStringLiteral("defaultValidityDays"), QStringLiteral("365"));
    fill(QStringLiteral("defaultPaymentTerms"), QStringLiteral("  Peşin  "));
    fill(QStringLiteral("defaultNotes"), QString());
    saveForm();
    ASSERT_TRUE(formClosed());
    ASSERT_TRUE(savedWithSuccess());
    const QCborMap stored = organizationDocument();
    // A QCborValue compares its type along with its value, so a number of days stored as the text
    // 365 would fail here.
    EXPECT_EQ(stored.value(QStringLiteral("quotePrefix")), QCborValue("ABC"));
    EXPECT_EQ(stored.value(QStringLiteral("defaultValidityDays")), QCborValue(365));
    EXPECT_TRUE(stored.value(QStringLiteral("defaultValidityDays")).isInteger());
    EXPECT_EQ(stored.value(QStringLiteral("defaultPaymentTerms")),
              QCborValue(QString::fromUtf8("Peşin")));
    // Emptied notes are stored as an empty text; a removed key would read as undefined and not be
    // equal.
    EXPECT_EQ(stored.value(QStringLiteral("defaultNotes")), QCborValue(QString()));
}

TEST_F(SettingsFormsTest, CancellingOrDismissingAFormWritesNothingAndSaysNothing) {
    ASSERT_NE(open(), nullptr);
    // Taken whole before any form opens, so the comparison at the end notices a change in any
    // field, not just the edited ones.
    const QCborMap before = organizationDocument();
    openForm("settings-row-company");
    fill(QStringLiteral("name"), QStringLiteral("Başka"));
    press(QStringLiteral("settings-form-cancel"));
    ASSERT_TRUE(formClosed());
    openForm("settings-row-quote-settings");
    fill(QStringLiteral("quotePrefix"), QStringLiteral("XYZ"));
    // Closes the form without pressing either button, the second way out that must drop the typed
    // text.
    overlay(QStringLiteral("settings-form-dialog"))->dismiss();
    ASSERT_TRUE(formClosed());
    tap(QStringLiteral("settings-row-notifications"));
    ASSERT_NE(overlay(QStringLiteral("notifications-dialog")), nullptr);
    press(QStringLiteral("notifications-cancel"));
    ASSERT_TRUE(overlayGone(QStringLiteral("notifications-dialog")));
    // Gives a late message or write time to appear before the test checks that there is none.
    QTest::qWait(50);
    EXPECT_EQ(snack(), nullptr);
    EXPECT_EQ(organizationDocument(), before);
}

TEST_F(SettingsFormsTest, NotificationFlagsAreBothWrittenEvenUnchanged) {
    ASSERT_NE(open(), nullptr);
    // With both flags left as they were, a newer updatedAt is the trace that shows the save wrote
    // at all.
    const QCborValue updatedBefore = organizationDocument().value(QStringLiteral("updatedAt"));
    tap(QStringLiteral("settings-row-notifications"));
    ASSERT_NE(overlay(QStringLiteral("notifications-dialog")), nullptr);
    auto* email = world->visible<ToggleSwitch>(QStringLiteral("notifications-email"));
    auto* reminders = world->visible<ToggleSwitch>(QStringLiteral("notifications-reminders"));
    ASSERT_TRUE(email && reminders);
    EXPECT_TRUE(email->isChecked());
    EXPECT_TRUE(reminders->isChecked());
    world->screenshots(QStringLiteral("settings-notifications"));
    press(QStringLiteral("notifications-save"));
    ASSERT_TRUE(savedWithSuccess());
    EXPECT_NE(organizationDocument().value(QStringLiteral("updatedAt")), updatedBefore);

    // The first save's message is timed for four seconds and could still be up when the second
    // save is checked.
    clearSnacks();
    tap(QStringLiteral("settings-row-notifications"));
    ASSERT_NE(overlay(QStringLiteral("notifications-dialog")), nullptr);
    QTest::mouseClick(world->visible<ToggleSwitch>(QStringLiteral("notifications-reminders")),
                      Qt::LeftButton);
    press(QStringLiteral("notifications-save"));
    ASSERT_TRUE(savedWithSuccess());
    // Just the reminders switch was clicked, yet both keys must be there, as booleans: email still
    // true, reminders now false.
    const QCborMap stored = organizationDocument();
    EXPECT_EQ(stored.value(QStringLiteral("emailNotifications")), QCborValue(true));
    EXPECT_EQ(stored.value(QStringLiteral("reminderNotifications")), QCborValue(false));
}

TEST_F(SettingsFormsTest, ARefusedWriteGivesTheGeneralTextForSevenSeconds) {
    ASSERT_NE(open(), nullptr);
    openForm("settings-row-taxes");
    fill(QStringLiteral("defaultTaxBasisPoints"), QStringLiteral("10"));
    // Armed before the save so that its commit meets the refusal. The code and the English message
    // stay out of the page, which shows its general text.
    test::injectFirestoreFault(world->signIn().engine().messenger(),
                               {.operation = QStringLiteral("commit"),
                                .code = QStringLiteral("permission-denied"),
                                .message = QStringLiteral("Missing or insufficient permissions.")});
    saveForm();
    ASSERT_TRUE(snackShows(kGeneralFailure));
    // A failure stays for seven seconds, longer than the four of a success message.
    EXPECT_EQ(snack()->timedDuration(), std::chrono::milliseconds(7000));
    EXPECT_EQ(snack()->backgroundColor(), AppTheme::current().colorScheme.error);
    auto* icon = snack()->findChild<AppIconLabel*>(QStringLiteral("snack-bar-icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->iconName(), "error");
    world->screenshot(QStringLiteral("settings-save-failed-light"));
    // The typed 10 would be 1000 basis points. The organisation keeps its 2000, and the local
    // preference must not take 1000 either, so the two copies do not drift apart after a refused
    // write.
    EXPECT_EQ(storedInteger("defaultTaxBasisPoints"), 2000);
    EXPECT_NE(
        storedPreferences().value(PreferencesController::defaultTaxBasisPointsKey()).toInteger(),
        1000);
}

TEST_F(SettingsFormsTest, HelpOffersAMailToSupportAndSaysWhereWhenNoMailProgramOpens) {
    ASSERT_NE(open(), nullptr);
    QStringList opened;
    bool succeed = false;
    // Takes the place of the desktop's opener. It reads succeed at each call, so changing the
    // variable later changes the answer without installing it again.
    plugins::setUrlOpener([&](const QUrl& url, plugins::UrlOpenerDone done) {
        opened << url.toString(QUrl::FullyEncoded);
        done(succeed);
    });
    tap(QStringLiteral("settings-row-help"));
    ASSERT_NE(overlay(QStringLiteral("help-dialog")), nullptr);
    // Taken from the build settings, so the expected dialog text, message and link follow the
    // configured address.
    const QString address = QString::fromUtf8(build::kSupportEmail);
    EXPECT_EQ(world->visible<QLabel>(QStringLiteral("help-address"))->text(), address);
    world->screenshots(QStringLiteral("settings-help"));

    press(QStringLiteral("help-ask-support"));
    ASSERT_TRUE(snackShows(QStringLiteral("E-posta uygulaması açılamadı. ") + address +
                           QStringLiteral(" adresine yazabilirsiniz.")));
    EXPECT_EQ(snack()->timedDuration(), std::chrono::milliseconds(4000));
    ASSERT_EQ(opened.size(), 1);
    // The link was recorded fully encoded, so the spaces in the subject appear as %20.
    EXPECT_EQ(opened.first(), QStringLiteral("mailto:") + address +
                                  QStringLiteral("?subject=Dorvane%20Destek%20Talebi"));
    // The dialog stays open either way.
    EXPECT_NE(world->visible<AppOverlay>(QStringLiteral("help-dialog")), nullptr);
    succeed = true;
    clearSnacks();
    press(QStringLiteral("help-ask-support"));
    // No message is expected when the mail program opens, so the second recorded link is what
    // shows that the press was handled.
    ASSERT_TRUE(test::waitUntil([&] { return opened.size() == 2; }));
    EXPECT_NE(world->visible<AppOverlay>(QStringLiteral("help-dialog")), nullptr);
    press(QStringLiteral("help-close"));
    EXPECT_TRUE(overlayGone(QStringLiteral("help-dialog")));
}
