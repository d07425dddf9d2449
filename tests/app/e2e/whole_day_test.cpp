// A new user's whole day in the program, one step after another on one
// data folder: each step drives the screens with the mouse and keyboard as
// a person would, checks what they show and what was stored, and leaves a
// screenshot in build/screenshots/e2e/. A step that fails names itself, and
// the steps after it are skipped, since each goes on from where the last
// one left the program.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

#include "app/core/design_system/elided_label.h"
#include "platform/preferences/preferences_store.h"
#include "tests/app/e2e/program_world.h"
#include "tests/support/app_world.h"
#include "tests/support/auth_outbox.h"

using namespace dorvane;
using dorvane::app::ElidedLabel;

namespace {

// What the steps hand on to the steps after them.
struct Journey {
    QString email = QStringLiteral("ayse.acar@example.com");
    QString password = QStringLiteral("Guvenli-Sifre-2026");
    QString fullName = QStringLiteral("Ayşe Acar");
    QString company = QStringLiteral("Acar Tesisat");
    QString phone = QStringLiteral("+90 212 555 01 02");
    QString address = QStringLiteral("Bağdat Cad. 12, İstanbul");
    QString uid;
    QString organizationId;
    QString customerId;
    QMap<QString, QString> productIds;  // by name
};

class WholeDay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_world = new test::ProgramWorld;
        s_journey = new Journey;
        s_failedStep = new QString;
    }
    static void TearDownTestSuite() {
        delete s_world;
        delete s_journey;
        delete s_failedStep;
        s_world = nullptr;
    }

    void SetUp() override {
        if (!s_failedStep->isEmpty())
            GTEST_SKIP() << "skipped: the step " << s_failedStep->toStdString()
                         << " failed, and this step goes on from it";
    }
    void TearDown() override {
        if (HasFailure() && s_failedStep->isEmpty())
            *s_failedStep =
                QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    test::ProgramWorld& world() { return *s_world; }
    Journey& journey() { return *s_journey; }

    // --- What a person does ---

    // Scrolls the areas around `widget` until it is in view, as a person
    // does before clicking what is further down.
    static void scrollTo(QWidget* widget) {
        for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(w))
                area->ensureWidgetVisible(widget, 8, 8);
        }
        QCoreApplication::processEvents();
    }
    // Clicks the visible button of that object name; fails the step when it
    // is missing, hidden or disabled.
    void click(const QString& name) {
        auto* button = world().waitFor<QAbstractButton>(name);
        ASSERT_NE(button, nullptr)
            << "no button " << name.toStdString() << " on " << world().shownScreen().toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
        scrollTo(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Clicks into the visible line edit or text box of that name and types.
    void type(const QString& name, const QString& text) {
        QWidget* field = nullptr;
        test::waitUntil([&] {
            field = world().visible<QLineEdit>(name);
            if (!field)
                field = world().visible<QPlainTextEdit>(name);
            return field != nullptr;
        });
        ASSERT_NE(field, nullptr) << "no field " << name.toStdString();
        scrollTo(field);
        QTest::mouseClick(field, Qt::LeftButton);
        // What the field held is selected and typed over.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        test::typeInto(field, text);
    }
    QString text(const QString& labelName) {
        auto* label = world().waitFor<QLabel>(labelName);
        return label ? label->text() : QStringLiteral("(no label %1)").arg(labelName);
    }
    bool shows(const QString& screen) {
        return test::waitUntil([&] { return world().shownScreen() == screen; });
    }
    QString shown() { return world().shownScreen(); }
    // The titles of the visible rows of that name, top to bottom.
    QStringList rowTitles(const QString& rowName) {
        QStringList titles;
        for (QWidget* row : world().allVisible(rowName)) {
            if (auto* title = row->findChild<ElidedLabel*>(QStringLiteral("row-title")))
                titles << title->fullText();
        }
        return titles;
    }
    bool rowsAre(const QString& rowName, const QStringList& titles) {
        return test::waitUntil([&] { return rowTitles(rowName) == titles; });
    }
    // Waits for the dialog to close; when it stays, the failure tells what
    // it shows (the errors of its fields and its banner).
    ::testing::AssertionResult closed(const QString& dialogName) {
        if (test::waitUntil([&] { return world().visible(dialogName) == nullptr; }))
            return ::testing::AssertionSuccess();
        QStringList errors;
        if (QWidget* dialog = world().visible(dialogName)) {
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                if (label->isVisible() &&
                    (label->objectName() == QLatin1String("field-error") ||
                     label->objectName() == QLatin1String("dialog-error-text")))
                    errors << label->parentWidget()->objectName() + QStringLiteral(": ") +
                                  label->text();
            }
        }
        return ::testing::AssertionFailure()
               << dialogName.toStdString()
               << " stayed open, showing: " << errors.join(" | ").toStdString();
    }
    // Waits for the floating message with exactly that text.
    bool messageShown(const QString& message) {
        return test::waitUntil([&] {
            for (QLabel* label : world().allVisible<QLabel>(QStringLiteral("snack-bar-message"))) {
                if (label->text() == message)
                    return true;
            }
            return false;
        });
    }

    // --- What was stored ---

    QJsonObject preferences() {
        QFile file(world().dataDir() + QLatin1Char('/') + platform::PreferencesStore::fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    static test::ProgramWorld* s_world;
    static Journey* s_journey;
    static QString* s_failedStep;
};

test::ProgramWorld* WholeDay::s_world = nullptr;
Journey* WholeDay::s_journey = nullptr;
QString* WholeDay::s_failedStep = nullptr;

}  // namespace

TEST_F(WholeDay, Step01AFirstStartShowsOnboardingAndItsStartButtonLeadsToSignIn) {
    ASSERT_TRUE(world().start()) << "the app library did not start";
    ASSERT_TRUE(shows("OnboardingScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("onboarding-title"), "Profesyonel Teklifler Oluşturun");
    world().screenshot("01-onboarding");

    click("onboarding-start");
    ASSERT_TRUE(shows("AuthScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("auth-heading"), "Tekrar hoş geldiniz");
    EXPECT_TRUE(test::waitUntil([&] { return preferences().value("onboardingComplete").toBool(); }))
        << "onboarding was not stored as done";
    world().screenshot("01-sign-in");
}

TEST_F(WholeDay, Step02RegistrationCreatesTheAccountWithItsCompany) {
    click("auth-mode-switch");
    EXPECT_EQ(text("auth-heading"), "Firma hesabınızı oluşturun");
    type("auth-full-name", journey().fullName);
    type("auth-company-name", journey().company);
    type("auth-phone", journey().phone);
    type("auth-address", journey().address);
    type("auth-email", journey().email);
    type("auth-password", journey().password);
    world().screenshot("02-registration");
    click("auth-submit");

    // The account exists unverified: the gate asks for the mailed link.
    ASSERT_TRUE(shows("EmailVerificationScreen")) << "shown: " << shown().toStdString();
    EXPECT_EQ(text("verification-email"), journey().email);
    // The company is created beside it: the user, the organisation and the
    // owner's membership.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto users = test::await(world().store().db().collection("users").get());
        if (users.size() == 1)
            journey().uid = users.docs().first().id();
        return users.size() == 1;
    })) << "no user document";
    ASSERT_TRUE(test::waitUntil([&] {
        journey().organizationId =
            world().store().read("users/" + journey().uid).value("activeOrganizationId").toString();
        return !journey().organizationId.isEmpty();
    })) << "no organisation was created at registration";
    const QCborMap organization = world().store().read("organizations/" + journey().organizationId);
    EXPECT_EQ(organization.value("name").toString(), journey().company);
    EXPECT_EQ(organization.value("contactName").toString(), journey().fullName);
    EXPECT_EQ(organization.value("ownerId").toString(), journey().uid);
    EXPECT_EQ(organization.value("phone").toString(), journey().phone);
    EXPECT_EQ(organization.value("address").toString(), journey().address);
    EXPECT_EQ(organization.value("currency").toString(), "TRY");
    EXPECT_EQ(world()
                  .store()
                  .read("memberships/" + journey().organizationId + "_" + journey().uid)
                  .value("status")
                  .toString(),
              "active");
    world().screenshot("02-verification");
}

TEST_F(WholeDay, Step03TheMailedLinkVerifiesTheAddressAndTheDashboardOpens) {
    // The verification mail went to the outbox; the person opens its link
    // in a browser.
    QList<test::OutboxMail> mails;
    ASSERT_TRUE(test::waitUntil([&] {
        mails = test::readOutbox();
        return !mails.isEmpty();
    })) << "no verification mail in the outbox";
    EXPECT_EQ(mails.last().to, journey().email);
    ASSERT_FALSE(mails.last().link.isEmpty());
    ASSERT_EQ(test::httpGet(mails.last().link).status, 200) << "the link was not accepted";

    // The gate moves on as soon as the account reads as verified, which
    // can take the screen away before its own welcome message.
    click("verification-check");
    ASSERT_TRUE(test::waitUntil([&] { return world().visible("AppShellBody") != nullptr; }))
        << "the shell did not open; shown: " << shown().toStdString();
    EXPECT_EQ(text("shell-organization"), journey().company);
    world().screenshot("03-dashboard");
}

TEST_F(WholeDay, Step04ACustomerAddedInItsDialogIsListedAndStored) {
    click("destination-3");
    ASSERT_TRUE(shows("CustomersScreen")) << "shown: " << shown().toStdString();
    click("list-add");
    ASSERT_NE(world().waitFor("customer-dialog"), nullptr);
    type("customer-name", "Demir Yapı Ltd.");
    type("customer-contact", "Mehmet Demir");
    type("customer-email", "mehmet@demiryapi.example");
    type("customer-phone", "0532 111 22 33");
    type("customer-address", "Atatürk Bulvarı 5, Ankara");
    world().screenshot("04-customer-dialog");
    click("dialog-save");
    ASSERT_TRUE(closed("customer-dialog"));
    ASSERT_TRUE(rowsAre("customer-row", {"Demir Yapı Ltd."}))
        << "listed: " << rowTitles("customer-row").join(", ").toStdString();

    const auto customers = world().stored("customers", journey().organizationId);
    ASSERT_EQ(customers.size(), 1);
    journey().customerId = customers.first().first;
    const QCborMap& customer = customers.first().second;
    EXPECT_EQ(customer.value("name").toString(), "Demir Yapı Ltd.");
    EXPECT_EQ(customer.value("contactName").toString(), "Mehmet Demir");
    EXPECT_EQ(customer.value("email").toString(), "mehmet@demiryapi.example");
    EXPECT_EQ(customer.value("phone").toString(), "0532 111 22 33");
    EXPECT_EQ(customer.value("address").toString(), "Atatürk Bulvarı 5, Ankara");
    EXPECT_EQ(customer.value("countryCode").toString(), "TR");
    world().screenshot("04-customers");
}

TEST_F(WholeDay, Step05TwoProductsAddedToTheCatalogueAreListedAndStored) {
    click("destination-4");
    ASSERT_TRUE(shows("ProductsScreen")) << "shown: " << shown().toStdString();
    struct Entry {
        QString name, category, unit, price, tax;
        qint64 priceMinor;
        qint64 taxBasisPoints;
    };
    const Entry entries[] = {
        {"Kombi bakımı", "Hizmet", "adet", "1750", "20", 175000, 2000},
        {"Bakır boru", "Malzeme", "metre", "85,50", "20", 8550, 2000},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        click("list-add");
        ASSERT_NE(world().waitFor("product-dialog"), nullptr);
        type("product-name", entry.name);
        type("product-category", entry.category);
        type("product-unit", entry.unit);
        type("product-price", entry.price);
        type("product-tax", entry.tax);
        if (&entry == &entries[0])
            world().screenshot("05-product-dialog");
        click("dialog-save");
        ASSERT_TRUE(closed("product-dialog"));
    }
    ASSERT_TRUE(rowsAre("product-row", {"Bakır boru", "Kombi bakımı"}))
        << "listed: " << rowTitles("product-row").join(", ").toStdString();

    const auto products = world().stored("products", journey().organizationId);
    ASSERT_EQ(products.size(), 2);
    for (const auto& [id, product] : products)
        journey().productIds.insert(product.value("name").toString(), id);
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name.toStdString());
        ASSERT_TRUE(journey().productIds.contains(entry.name));
        const QCborMap product =
            world().store().read("products/" + journey().productIds[entry.name]);
        EXPECT_EQ(product.value("category").toString(), entry.category);
        EXPECT_EQ(product.value("unit").toString(), entry.unit);
        EXPECT_EQ(product.value("unitPriceMinor").toInteger(), entry.priceMinor);
        EXPECT_EQ(product.value("taxBasisPoints").toInteger(), entry.taxBasisPoints);
        EXPECT_EQ(product.value("currency").toString(), "TRY");
    }
    world().screenshot("05-products");
}
