/*
 * These tests take a signed-in account without a usable company through the setup form and check
 * what ends up in the database. Each signs an account up, prepares its stored data, calls open()
 * to let the router lead to the form, fills fields by object name, saves and waits for the
 * dashboard or an error. Results are read back from Firestore and not from the screen, by
 * following the active organisation named in the user document. The account's data has to be in
 * place before open(), because the form fills itself while it loads.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "app/app.h"
#include "app/core/data/organization_repository.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/design_system/components/app_form_field.h"
#include "app/core/design_system/snack_bar.h"
#include "app/core/services/providers.h"
#include "app/features/company/presentation/company_setup_screen.h"
#include "platform/firestore/firestore.h"
#include "platform/router/router.h"
#include "tests/support/app_world.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

class CompanySetupTest : public ::testing::Test {
protected:
    // Runs after a failed test too, so a fault that was injected but never met does not stay on
    // the engine's messenger.
    void TearDown() override { test::clearFirestoreFaults(world.signIn().engine().messenger()); }

    // Starts at "/" for the signed-in account, which the gate sends to the
    // company setup; waits until the registration data is in.
    CompanySetupScreen* open() {
        // The result is checked with EXPECT because a function that returns a value cannot use
        // ASSERT; callers test the pointer for null themselves.
        world.start(QStringLiteral("/"));
        auto* screen = world.waitFor<CompanySetupScreen>(QStringLiteral("CompanySetupScreen"));
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(test::waitUntil([&] { return !screen->isLoading(); }));
        return screen;
    }

    // Looks for a single-line field first and then a multi-line one, so tests need not know which
    // kind holds a value. Hidden fields do not count, and a missing one fails the test instead of
    // passing for an empty text.
    QString text(const char* name) const {
        const QString key = QString::fromLatin1(name);
        if (auto* line = world.visible<QLineEdit>(key))
            return line->text();
        if (auto* box = world.visible<QPlainTextEdit>(key))
            return box->toPlainText();
        ADD_FAILURE() << "no field " << name;
        return QString();
    }
    // Replaces the text: the field is cleared first, so an empty value just empties it.
    void type(const char* name, const QString& value) {
        const QString key = QString::fromLatin1(name);
        if (auto* line = world.visible<QLineEdit>(key)) {
            line->clear();
            test::typeInto(line, value);
        } else if (auto* box = world.visible<QPlainTextEdit>(key)) {
            box->clear();
            test::typeInto(box, value);
        }
    }
    void choose(const char* name, const QString& shown) {
        auto* box = world.visible<QComboBox>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr);
        // An unknown entry gives -1 and ends the helper before the selection is touched.
        const int index = box->findText(shown);
        ASSERT_GE(index, 0) << shown.toStdString();
        box->setCurrentIndex(index);
        // Qt emits activated when a user picks an entry, not when setCurrentIndex is called, so
        // the signal is sent by hand for code that listens for the user's choice.
        emit box->activated(index);
    }
    void save() {
        auto* button = world.visible<AppButton>(QStringLiteral("company-setup-save"));
        ASSERT_NE(button, nullptr);
        // A click on a disabled button would do nothing. The helper returns right after the click,
        // so callers wait for the outcome of the save themselves.
        ASSERT_TRUE(test::waitUntil([&] { return button->isEnabled(); }));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString error() const {
        auto* field = world.visible<AppFormField>(QStringLiteral("company-name-field"));
        return field ? field->error() : QString();
    }

    // A missing document and one without fields both come back as an empty map.
    QCborMap document(const QString& path) {
        const cloud::DocumentSnapshot snapshot = test::await(world.db().doc(path).get());
        return snapshot.exists() ? snapshot.data() : QCborMap();
    }
    // The organisation the user document names, read back.
    QCborMap activeOrganization(const QString& uid) {
        const QString id = document(QStringLiteral("users/") + uid)
                               .value(QStringLiteral("activeOrganizationId"))
                               .toString();
        // Without an active organisation there is no document path to read, and the empty map is
        // what tests take as "nothing was created".
        return id.isEmpty() ? QCborMap() : document(QStringLiteral("organizations/") + id);
    }
    bool onDashboard() {
        // Both halves are needed: the dashboard has to be visible and the setup gone, so a moment
        // with both pages on screen does not count.
        return test::waitUntil([&] {
            return world.visible(QStringLiteral("DashboardScreen")) != nullptr &&
                   world.visible(QStringLiteral("CompanySetupScreen")) == nullptr;
        });
    }

    test::AppWorld world;
};

}  // namespace

TEST_F(CompanySetupTest, FillsFromTheRegistrationValidatesAndCreatesTheOrganisation) {
    const QString uid = world.signUpVerified(QStringLiteral("ayse@example.com"));
    // Carries no country or currency, so the TR and TRY expected below are the form's own
    // defaults.
    test::await(OrganizationRepository(world.db())
                    .saveRegistrationProfile({.address = QStringLiteral("Bağdat Cad. 12, İstanbul"),
                                              .companyName = QStringLiteral("Acar Tesisat"),
                                              .displayName = QStringLiteral("Ayşe Acar"),
                                              .email = QStringLiteral("ayse@example.com"),
                                              .phone = QStringLiteral("+90 212 555 01 02"),
                                              .userId = uid}));
    CompanySetupScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text("company-name"), "Acar Tesisat");
    EXPECT_EQ(text("company-contact"), QString::fromUtf8("Ayşe Acar"));
    EXPECT_EQ(text("company-phone"), "+90 212 555 01 02");
    EXPECT_EQ(text("company-address"), QString::fromUtf8("Bağdat Cad. 12, İstanbul"));
    EXPECT_EQ(screen->country(), "TR");
    EXPECT_EQ(screen->currency(), "TRY");
    EXPECT_EQ(world.visible<QComboBox>(QStringLiteral("company-country"))->currentText(),
              QString::fromUtf8("Türkiye"));

    // German comes last and stays set, which is why the texts checked next are German.
    world.screenshots(QStringLiteral("company-setup"), {}, {"tr", "en", "de"});
    EXPECT_EQ(world.visible<QLabel>(QStringLiteral("company-setup-title"))->text(),
              "Unternehmen einrichten");
    EXPECT_EQ(world.visible<AppButton>(QStringLiteral("company-setup-save"))->label(),
              "Speichern und weiter");

    // A name of blanks is refused under the field, in the page's language.
    type("company-name", QStringLiteral("   "));
    // Blanks count as an empty name. The refusal shows up at the field, and the database check
    // further down confirms that no organisation was written.
    save();
    EXPECT_EQ(error(), "Dieses Feld ist erforderlich");
    world.setLanguage(QStringLiteral("tr"));
    // The error is already showing when the language changes; it has to be translated in place,
    // without another save.
    EXPECT_EQ(error(), "Bu alan zorunludur");
    world.screenshot(QStringLiteral("company-setup-required-light-tr"));
    EXPECT_TRUE(activeOrganization(uid).isEmpty());

    // The blanks around the name are to be trimmed, so "Yeni Tesisat" is what the database must
    // hold.
    type("company-name", QStringLiteral("  Yeni Tesisat  "));
    choose("company-currency", QStringLiteral("EUR"));
    // The page is in Turkish by now, yet the entry is found as "Deutschland": the list does not
    // name this country in the page's language.
    choose("company-country", QStringLiteral("Deutschland"));
    save();
    ASSERT_TRUE(onDashboard());
    const QCborMap org = activeOrganization(uid);
    EXPECT_EQ(org.value(QStringLiteral("name")), QCborValue("Yeni Tesisat"));
    EXPECT_EQ(org.value(QStringLiteral("contactName")), QCborValue(QString::fromUtf8("Ayşe Acar")));
    EXPECT_EQ(org.value(QStringLiteral("currency")), QCborValue("EUR"));
    EXPECT_EQ(org.value(QStringLiteral("countryCode")), QCborValue("DE"));
    EXPECT_EQ(org.value(QStringLiteral("phone")), QCborValue("+90 212 555 01 02"));
    EXPECT_EQ(world.router().location(), QStringLiteral("/dashboard"));
    // Two levels: the provider must have a value, and that value must hold an organisation. It
    // shows that the running program took up the new company, not just the database.
    const auto active = world.container().read(organizationProvider).valueOrNull();
    ASSERT_TRUE(active && *active);
    EXPECT_EQ((*active)->name, "Yeni Tesisat");
}

TEST_F(CompanySetupTest, AnAccountWithoutUserDocumentGetsItsOwnNameAndTheDefaults) {
    const QString uid = world.signUpVerified(QStringLiteral("mehmet.kaya@example.com"));
    // The sign-up gives no registration profile, so the account's display name is all the form can
    // take the contact person from.
    test::await(world.auth().updateDisplayName(QStringLiteral("Mehmet Kaya")));
    CompanySetupScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text("company-name"), "");
    EXPECT_EQ(text("company-contact"), "Mehmet Kaya");
    EXPECT_EQ(screen->country(), "TR");
    EXPECT_EQ(screen->currency(), "TRY");

    // No contact person typed and no display name: the mail's name part.
    type("company-contact", QString());
    test::await(world.auth().updateDisplayName(QString()));
    type("company-name", QStringLiteral("Kaya Elektrik"));
    save();
    ASSERT_TRUE(onDashboard());
    EXPECT_EQ(activeOrganization(uid).value(QStringLiteral("contactName")),
              QCborValue("mehmet.kaya"));
}

// A stale active organisation must not send the user round in a loop: the
// setup creates a new organisation and the user reaches the dashboard.
TEST_F(CompanySetupTest, AStaleActiveOrganisationLeadsToANewOneNotALoop) {
    // Two ways for the named organisation to be unusable: it does not exist, or it exists but the
    // user has left it. Each round has its own account, so the second does not find the company
    // made in the first.
    for (const bool membershipInactive : {false, true}) {
        SCOPED_TRACE(membershipInactive ? "membership not active" : "organisation missing");
        const QString uid =
            world.signUpVerified(membershipInactive ? QStringLiteral("pasif@example.com")
                                                    : QStringLiteral("eksik@example.com"));
        QString stale = QStringLiteral("no-such-organisation");
        if (membershipInactive) {
            // Creating it makes a real organisation with this user in it; the membership is ended
            // afterwards, so the id stays valid while access does not.
            stale = world.createOrganization({.address = QString(),
                                              .contactName = QStringLiteral("Eski"),
                                              .countryCode = QStringLiteral("TR"),
                                              .currency = QStringLiteral("TRY"),
                                              .email = QStringLiteral("pasif@example.com"),
                                              .name = QStringLiteral("Eski Firma"),
                                              .phone = QString(),
                                              .userId = uid});
            // No member may end a membership from the app: the fixture does.
            world.privileged().setMembership(stale, uid, QStringLiteral("left"));
        } else {
            // The merge writes this one field and keeps whatever else the user document holds.
            test::await(world.db()
                            .doc(QStringLiteral("users/") + uid)
                            .set(QCborMap{{QStringLiteral("activeOrganizationId"), stale}},
                                 cloud::SetOptions{.merge = true}));
        }
        // The gate must lead to the setup although an active organisation is named.
        ASSERT_NE(open(), nullptr);
        type("company-name", QStringLiteral("Yeni Başlangıç"));
        save();
        ASSERT_TRUE(onDashboard());
        const QString active = document(QStringLiteral("users/") + uid)
                                   .value(QStringLiteral("activeOrganizationId"))
                                   .toString();
        // The new id must replace the old one in the user document; otherwise the next start would
        // meet the stale company again.
        EXPECT_NE(active, stale);
        EXPECT_EQ(activeOrganization(uid).value(QStringLiteral("name")),
                  QCborValue(QString::fromUtf8("Yeni Başlangıç")));
        // The program is stopped before the sign-out, so it does not react to the account going
        // away, and the next round starts it anew.
        world.stop();
        test::await(world.auth().signOut());
    }
}

TEST_F(CompanySetupTest, ARefusedCreationKeepsTheFormAndSaysWhyInTurkish) {
    const QString uid = world.signUpVerified(QStringLiteral("ret@example.com"));
    CompanySetupScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // The page is switched to English so that the Turkish message expected below cannot come from
    // the page's language.
    world.setLanguage(QStringLiteral("en"));
    type("company-name", QStringLiteral("Ret Ltd"));
    // Injected after the form has opened, so it meets the save's commit. It is not cleared before
    // the second save, which still succeeds, so it holds for one commit.
    test::injectFirestoreFault(
        world.signIn().engine().messenger(),
        {.operation = QStringLiteral("commit"), .code = QStringLiteral("permission-denied")});
    save();
    SnackBarMessenger* messenger = SnackBarMessenger::of(screen);
    // The refusal comes back asynchronously, so the messenger is asked until it has something to
    // show.
    ASSERT_TRUE(test::waitUntil([&] { return messenger->current() != nullptr; }));
    EXPECT_EQ(messenger->current()->message(),
              "Firma kaydedilemedi. Bilgileri kontrol edip tekrar deneyin.");
    EXPECT_EQ(messenger->current()->timedDuration(), std::chrono::milliseconds(4000));
    // The message may appear before the save has wound up; the button is checked once the screen
    // says that it is no longer saving.
    EXPECT_TRUE(test::waitUntil([&] { return !screen->isSaving(); }));
    EXPECT_TRUE(world.visible<AppButton>(QStringLiteral("company-setup-save"))->isEnabled());
    EXPECT_EQ(text("company-name"), "Ret Ltd");
    // The refused commit must leave no trace: the user document names no organisation.
    EXPECT_TRUE(activeOrganization(uid).isEmpty());
    world.screenshot(QStringLiteral("company-setup-refused-light-en"));

    // Tried again, it goes through.
    save();
    // The form was not filled again, so the company name has to have survived the refusal.
    EXPECT_TRUE(onDashboard());
}
