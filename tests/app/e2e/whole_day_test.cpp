// A new user's whole day in the program, one step after another on one
// data folder: each step drives the screens with the mouse and keyboard as
// a person would, checks what they show and what was stored, and leaves a
// screenshot in build/screenshots/e2e/. A step that fails names itself, and
// the steps after it are skipped, since each goes on from where the last
// one left the program.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/preferences/preferences_store.h"
#include "tests/app/e2e/program_world.h"
#include "tests/support/app_world.h"
#include "tests/support/auth_outbox.h"

using namespace dorvane;

namespace {

// What the steps hand on to the steps after them.
struct Journey {
    QString email = QStringLiteral("ayse.acar@example.com");
    QString password = QStringLiteral("Guvenli-Sifre-2026");
    QString uid;
    QString organizationId;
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
            *s_failedStep = QString::fromUtf8(
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    test::ProgramWorld& world() { return *s_world; }
    Journey& journey() { return *s_journey; }

    // --- What a person does ---

    // Clicks the visible button of that object name; fails the step when it
    // is missing, hidden or disabled.
    void click(const QString& name) {
        auto* button = world().waitFor<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << "no button " << name.toStdString() << " on "
                                   << world().shownScreen().toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Clicks into the visible line edit or text box of that name and types.
    void type(const QString& name, const QString& text) {
        QWidget* field = world().waitFor<QLineEdit>(name);
        if (!field)
            field = world().visible<QPlainTextEdit>(name);
        ASSERT_NE(field, nullptr) << "no field " << name.toStdString();
        QTest::mouseClick(field, Qt::LeftButton);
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

    // --- What was stored ---

    QJsonObject preferences() {
        QFile file(world().dataDir() + QLatin1Char('/') +
                   platform::PreferencesStore::fileName());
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
    EXPECT_TRUE(test::waitUntil(
        [&] { return preferences().value("onboardingComplete").toBool(); }))
        << "onboarding was not stored as done";
    world().screenshot("01-sign-in");
}
