/*
 * Drives the sign-in and registration screen inside a running app, typing and clicking as a person
 * would, and then checks the widgets, the route and what was stored. Tests open a route through
 * the fixture's start(), which puts a recorder in place of the analytics service; accounts,
 * documents, mails and web requests are read back through test helpers. Submitting only starts
 * asynchronous work, so a test waits for a snack bar, a new location or the end of the busy state
 * before it reads results. Store faults have to be set before the click that runs into them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/app.h"
#include "app/core/design_system/components/app_button.h"
#include "app/core/routing/gate_view.h"
#include "app/core/services/analytics_service.h"
#include "app/core/services/preferences_controller.h"
#include "app/core/services/providers.h"
#include "app/features/auth/application/auth_providers.h"
#include "app/features/auth/presentation/auth_screen.h"
#include "app/features/auth/presentation/auth_text_field.h"
#include "app/features/auth/presentation/email_verification_screen.h"
#include "platform/firestore/firestore.h"
#include "platform/router/router.h"
#include "tests/app/features/auth/screen_driver.h"
#include "tests/support/app_world.h"
#include "tests/support/auth_outbox.h"
#include "tests/support/debug_log.h"
#include "tests/support/firestore_faults.h"

using namespace dorvane;
using namespace dorvane::app;
using test::child;
using test::click;
using test::typeInto;

namespace {

// Keeps the reports instead of sending them.
class RecordingAnalytics : public AnalyticsService {
public:
    // Stores the call before any suspension, so the entry is there as soon as the app has made the
    // call. Missing parameters are kept as an empty map.
    QCoro::Task<void> event(QString name, std::optional<AnalyticsParameters> parameters) override {
        events.append({name, parameters.value_or(AnalyticsParameters())});
        co_return;
    }
    QList<std::pair<QString, AnalyticsParameters>> events;
};

// The texts of one form exactly as typed. Values are given by position, and the order differs from
// AuthFormInput, which starts with the e-mail and the password.
struct Registration {
    QString fullName;
    QString companyName;
    QString phone;
    QString address;
    QString email;
    QString password;
};

}  // namespace

// Holds one app world and one recorder, both new for each test, since GoogleTest builds a fixture
// object per test. The app is opened by start() and not by the constructor, which leaves room to
// create accounts first.
class AuthScreenTest : public ::testing::Test {
protected:
    // Adds the analytics override behind the ones a test brings, then opens the app at the
    // location. The cast gives the override the service's type while the pointer still leads to
    // the recorder, so the test can read what the app reports. The default width of 1280 is enough
    // for the side panel, which begins at 940.
    void start(const QString& location, std::vector<platform::Override> more = {},
               QSize size = QSize(1280, 720)) {
        more.push_back(analyticsServiceProvider.overrideWithValue(
            std::static_pointer_cast<AnalyticsService>(analytics)));
        world.start(location, std::move(more), size);
    }

    // Looks the screen up again at each call, because the gate or a restart can take the earlier
    // widget away.
    AuthScreen* screen() { return world.waitFor<AuthScreen>(QStringLiteral("AuthScreen")); }

    QString message(const char* field) {
        return test::labelText(screen(), QString::fromLatin1(field) + QStringLiteral("-message"));
    }

    // Types all six texts, the empty ones too, as one screen serves several cases in a row. The
    // address box is a multi-line QPlainTextEdit, so it is handled separately; without the clear,
    // a second call would leave the old text in it.
    void fill(const Registration& r) {
        AuthScreen* s = screen();
        typeInto(s, QStringLiteral("auth-full-name"), r.fullName);
        typeInto(s, QStringLiteral("auth-company-name"), r.companyName);
        typeInto(s, QStringLiteral("auth-phone"), r.phone);
        if (auto* address = child<QPlainTextEdit>(s, QStringLiteral("auth-address"))) {
            address->clear();
            test::typeText(address, r.address);
        }
        typeInto(s, QStringLiteral("auth-email"), r.email);
        typeInto(s, QStringLiteral("auth-password"), r.password);
    }

    // Reads the document at the moment of the call and does not wait for a write, so a test first
    // waits for the step that makes it.
    QCborMap document(const QString& path) {
        return test::await(world.db().doc(path).get()).data();
    }

    void completeOnboarding() {
        test::await(world.container().notifier(preferencesProvider).completeOnboarding());
    }

    // The verification mail's link, opened as a browser would; the account
    // then reads as verified.
    void verifyThroughTheMailedLink(const QString& email) {
        // The newest mail is taken, so call this while the verification mail is the last one sent.
        // A failed ASSERT ends this helper but not the test that called it.
        const auto mails = test::readOutbox();
        ASSERT_FALSE(mails.isEmpty());
        EXPECT_EQ(mails.last().to, email);
        ASSERT_EQ(test::httpGet(mails.last().link).status, 200);
        // Two refreshes, because the verified state sits in two places: reload() fetches the user
        // record, while the ID token issued before the visit carries the old claim until a new one
        // is forced.
        test::await(world.auth().reload());
        test::await(world.auth().getIdToken(true));
        ASSERT_TRUE(world.auth().currentUser()->emailVerified);
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    test::AppWorld world;
};

// Crosses three languages with five forms on one running app. The failure text, the e-mail and
// password labels and the mode buttons follow the language, while the service's refusal stays
// Turkish. Of the fifteen submissions nine are stopped by the rules and six reach the service.
TEST_F(AuthScreenTest, FieldsFailWithTheOneMessageOfTheLanguageAndTheFixedTextsStayTurkish) {
    start(QStringLiteral("/register"));
    const struct {
        const char* language;
        const char* email;
        const char* password;
        const char* signIn;
        const char* createAccount;
        const char* forgot;
        const char* required;
    } languages[] = {
        {"tr", "E-posta", "Şifre", "Giriş Yap", "Hesap oluştur", "Şifremi unuttum",
         "Bu alan zorunludur"},
        {"en", "Email", "Password", "Sign in", "Create account", "Forgot password?",
         "This field is required"},
        {"de", "E-Mail", "Passwort", "Anmelden", "Konto erstellen", "Passwort vergessen?",
         "Dieses Feld ist erforderlich"},
    };
    // The rules' edges; a form that passes reaches the sign-in service,
    // which refuses "x@y" with its fixed Turkish message.
    const struct {
        // The mode decides which fields are checked. Those listed in failing must show the
        // required text and the other checked ones their resting text; an empty list means that
        // the form goes through to the service.
        bool registerMode;
        Registration typed;
        QStringList failing;
    } cases[] = {
        {true,
         {QStringLiteral("Al  "),
          QStringLiteral(" B "),
          {},
          {},
          QStringLiteral("ayse.example.com"),
          QStringLiteral("1234567")},
         {"auth-full-name", "auth-company-name", "auth-email", "auth-password"}},
        {true,
         {QStringLiteral(" Ali "),
          QStringLiteral("AB"),
          {},
          {},
          QStringLiteral("x@y"),
          QStringLiteral("       8")},
         {}},
        {false,
         {{}, {}, {}, {}, QStringLiteral("x@y"), QStringLiteral("1234567")},
         {"auth-password"}},
        {false, {{}, {}, {}, {}, QStringLiteral("xy"), QStringLiteral("12345678")}, {"auth-email"}},
        {false, {{}, {}, {}, {}, QStringLiteral("x@y"), QStringLiteral("12345678")}, {}},
    };
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        world.setLanguage(QString::fromLatin1(l.language));
        AuthScreen* s = screen();
        ASSERT_NE(s, nullptr);
        // The last form of the previous language is a sign-in, so the mode is set explicitly
        // before the registration texts are read.
        s->setRegisterMode(true);
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-email-label")),
                  QString::fromUtf8(l.email));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-password-label")),
                  QString::fromUtf8(l.password));
        EXPECT_EQ(child<AppButton>(s, QStringLiteral("auth-submit"))->label(),
                  QString::fromUtf8(l.createAccount));
        EXPECT_EQ(child<QPushButton>(s, QStringLiteral("auth-mode-switch"))->text(),
                  QString::fromUtf8(l.signIn));
        // Whatever the language: the headings, registration fields, social
        // buttons, the hint, the notes and the top button.
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-heading")),
                  QStringLiteral("Firma hesabınızı oluşturun"));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-full-name-label")),
                  QStringLiteral("Ad soyad"));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-company-name-label")),
                  QStringLiteral("Firma adı"));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-phone-label")),
                  QStringLiteral("Telefon (isteğe bağlı)"));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-address-label")),
                  QStringLiteral("Firma adresi (isteğe bağlı)"));
        EXPECT_EQ(child<QPushButton>(s, QStringLiteral("auth-google"))->text(),
                  QStringLiteral("Google ile devam et"));
        EXPECT_EQ(child<QPushButton>(s, QStringLiteral("auth-apple"))->text(),
                  QStringLiteral("Apple ile devam et"));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-or-line")),
                  QStringLiteral("veya e-posta ile devam edin"));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-password-message")),
                  QStringLiteral("En az 8 karakter"));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-terms-note")),
                  QStringLiteral("Kayıt olarak Kullanım Koşulları ve Gizlilik Politikası’nı kabul "
                                 "etmiş olursunuz."));
        EXPECT_EQ(child<QPushButton>(s, QStringLiteral("auth-top-button"))->text(),
                  QStringLiteral("Giriş ekranı"));
        s->setRegisterMode(false);
        EXPECT_EQ(child<QPushButton>(s, QStringLiteral("auth-forgot-password"))->text(),
                  QString::fromUtf8(l.forgot));
        EXPECT_EQ(child<QPushButton>(s, QStringLiteral("auth-mode-switch"))->text(),
                  QString::fromUtf8(l.createAccount));
        EXPECT_EQ(child<AppButton>(s, QStringLiteral("auth-submit"))->label(),
                  QString::fromUtf8(l.signIn));
        EXPECT_EQ(test::labelText(s, QStringLiteral("auth-heading")),
                  QStringLiteral("Tekrar hoş geldiniz"));
        EXPECT_EQ(child<QPushButton>(s, QStringLiteral("auth-top-button"))->text(),
                  QStringLiteral("Tanıtıma dön"));

        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.email.toStdString() + " / " + c.typed.password.toStdString());
            // Passing forms end in the same refusal, so a bar left from an earlier case would
            // satisfy the wait below, and for a failing form it would break the check that none is
            // shown.
            test::clearSnackBars(s);
            s->setRegisterMode(c.registerMode);
            fill(c.typed);
            click(s, QStringLiteral("auth-submit"));
            QStringList checked{"auth-email", "auth-password"};
            if (c.registerMode)
                checked << "auth-full-name"
                        << "auth-company-name";
            for (const QString& field : checked) {
                // Of the checked fields only the password has a resting text, and only in
                // registration. "       8" therefore leaves "En az 8 karakter" standing, while
                // "1234567" shows the required text in either mode.
                const QString hint = field == QLatin1String("auth-password") && c.registerMode
                                         ? QStringLiteral("En az 8 karakter")
                                         : QString();
                EXPECT_EQ(message(field.toLatin1().constData()),
                          c.failing.contains(field) ? QString::fromUtf8(l.required) : hint)
                    << field.toStdString();
            }
            if (c.failing.isEmpty()) {
                test::waitForSnackBar(s, QStringLiteral("Geçersiz e-posta adresi biçimi."));
                EXPECT_TRUE(test::waitUntil([&] { return !s->isBusy(); }));
            } else {
                EXPECT_FALSE(s->isBusy()) << "a failing form starts nothing";
                EXPECT_EQ(test::currentSnackBar(s), nullptr);
            }
        }
    }
    // Six forms passed the rules, two per language, and the service refused each, so no account
    // may exist now.
    EXPECT_FALSE(world.auth().currentUser());
}

namespace {

// Outer spaces, capitals in the e-mail and a line break inside the address show what each step
// does to a text. Trimming takes the space after "Kadıköy" but must leave the break before it.
const Registration kAyse{
    QStringLiteral("  Ayşe Acar "),       QStringLiteral(" Acar Tesisat  "),
    QStringLiteral(" 0212 555 01 02 "),   QStringLiteral("Bağdat Cad. 12\nKadıköy "),
    QStringLiteral(" Ayse@Example.com "), QStringLiteral("gizli-sifre-1")};

}  // namespace

// Follows one registration from the form to the account, the mail, the stored documents and the
// report. The ids link the documents: the user document names the organisation, and the
// membership's id is the organisation id, an underscore and the uid.
TEST_F(AuthScreenTest, RegistrationCreatesTheAccountProfileAndCompanyThenGoesToTheDashboard) {
    start(QStringLiteral("/register"));
    fill(kAyse);
    click(screen(), QStringLiteral("auth-submit"));
    ASSERT_TRUE(
        test::waitUntil([&] { return world.router().location() == QLatin1String("/dashboard"); }));

    // The account, with the trimmed name; its mail went out and is followed.
    ASSERT_TRUE(world.auth().currentUser());
    // A copy, since the verification below reloads the current user; after that only the uid is
    // read from it.
    const cloud::User user = *world.auth().currentUser();
    // The address as typed, trimmed; the profile keeps it in lower case.
    EXPECT_EQ(user.email, QStringLiteral("Ayse@Example.com"));
    EXPECT_EQ(user.displayName, QStringLiteral("Ayşe Acar"));
    // Unverified: the gate at "/dashboard" asks for the address first.
    EXPECT_NE(world.waitFor<EmailVerificationScreen>(QStringLiteral("EmailVerificationScreen")),
              nullptr);
    // Comes after the check for the verification screen, because a verified account would pass
    // that gate. It is also what lets the workspace appear at the end.
    verifyThroughTheMailedLink(QStringLiteral("Ayse@Example.com"));

    const QCborMap profile = document(QStringLiteral("users/") + user.uid);
    const QString orgId = profile.value(QStringLiteral("activeOrganizationId")).toString();
    ASSERT_FALSE(orgId.isEmpty());
    EXPECT_EQ(profile.value(QStringLiteral("email")).toString(),
              QStringLiteral("ayse@example.com"));
    EXPECT_EQ(profile.value(QStringLiteral("displayName")).toString(), QStringLiteral("Ayşe Acar"));
    EXPECT_EQ(profile.value(QStringLiteral("companyName")).toString(),
              QStringLiteral("Acar Tesisat"));
    EXPECT_EQ(profile.value(QStringLiteral("phone")).toString(), QStringLiteral("0212 555 01 02"));
    // Written by the profile step only (the organisation does not carry it
    // to the user document).
    EXPECT_EQ(profile.value(QStringLiteral("address")).toString(),
              QStringLiteral("Bağdat Cad. 12\nKadıköy"));
    EXPECT_EQ(profile.value(QStringLiteral("accountStatus")).toString(), QStringLiteral("active"));
    EXPECT_TRUE(profile.contains(QStringLiteral("createdAt")));

    const QCborMap organization = document(QStringLiteral("organizations/") + orgId);
    EXPECT_EQ(organization.value(QStringLiteral("name")).toString(),
              QStringLiteral("Acar Tesisat"));
    EXPECT_EQ(organization.value(QStringLiteral("contactName")).toString(),
              QStringLiteral("Ayşe Acar"));
    EXPECT_EQ(organization.value(QStringLiteral("phone")).toString(),
              QStringLiteral("0212 555 01 02"));
    EXPECT_EQ(organization.value(QStringLiteral("address")).toString(),
              QStringLiteral("Bağdat Cad. 12\nKadıköy"));
    EXPECT_EQ(organization.value(QStringLiteral("countryCode")).toString(), QStringLiteral("TR"));
    EXPECT_EQ(organization.value(QStringLiteral("currency")).toString(), QStringLiteral("TRY"));
    EXPECT_EQ(organization.value(QStringLiteral("ownerId")).toString(), user.uid);
    const QCborMap membership = document(QStringLiteral("memberships/%1_%2").arg(orgId, user.uid));
    EXPECT_EQ(membership.value(QStringLiteral("status")).toString(), QStringLiteral("active"));

    // Exactly one report, and its parameters hold the method alone: a name or an address added to
    // them would fail the comparison.
    ASSERT_EQ(analytics->events.size(), 1);
    EXPECT_EQ(analytics->events[0].first, QStringLiteral("registration_completed"));
    EXPECT_EQ(analytics->events[0].second,
              (AnalyticsParameters{{QStringLiteral("method"), QStringLiteral("email")}}));

    // Verified and with its company: the workspace.
    EXPECT_NE(world.waitFor(QStringLiteral("AppLockGate")), nullptr);
}

// The gate at "/" replaces the sign-in screen as soon as the account
// exists; the profile, the company and the mail still follow.
TEST_F(AuthScreenTest, RegistrationFinishesAfterTheGateHasReplacedTheScreen) {
    start(QStringLiteral("/"));
    completeOnboarding();
    // A QPointer turns null when the widget is destroyed. That is how the test sees the screen go;
    // a plain pointer would dangle after it.
    QPointer<AuthScreen> s = screen();
    ASSERT_TRUE(s);
    click(s, QStringLiteral("auth-mode-switch"));
    ASSERT_TRUE(s->isRegisterMode());
    fill(kAyse);
    // The profile write waits at the store, so the screen is surely gone
    // while the steps after the account are still to come.
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = QStringLiteral("commit"),
                                .path = QStringLiteral("users"),
                                .delay = std::chrono::milliseconds(400)});
    // The fault is in place before this click. It carries a delay of 400 ms and no error code, so
    // the write is held up and then goes through.
    click(s, QStringLiteral("auth-submit"));
    ASSERT_TRUE(test::waitUntil([&] { return s.isNull(); })) << "the gate kept the sign-in screen";
    ASSERT_TRUE(world.auth().currentUser());
    const QString uid = world.auth().currentUser()->uid;
    EXPECT_TRUE(test::waitUntil([&] { return analytics->events.size() == 1; }))
        << "the steps after the account did not finish";
    // Read without a wait right after the report, so the mail has to be out by the time the
    // registration is reported.
    EXPECT_EQ(test::readOutbox().size(), 1);
    verifyThroughTheMailedLink(QStringLiteral("Ayse@Example.com"));
    const QString orgId = document(QStringLiteral("users/") + uid)
                              .value(QStringLiteral("activeOrganizationId"))
                              .toString();
    ASSERT_FALSE(orgId.isEmpty());
    EXPECT_EQ(
        document(QStringLiteral("organizations/") + orgId).value(QStringLiteral("name")).toString(),
        QStringLiteral("Acar Tesisat"));
    // Nobody navigated: the gate moved on where it stands.
    EXPECT_EQ(world.router().location(), QStringLiteral("/"));
    EXPECT_NE(world.waitFor(QStringLiteral("AppLockGate")), nullptr);
}

// The registration runs in steps and not as one transaction: when the company write is refused,
// the account and the profile stay, while the mail and the report, which come later, do not
// happen.
TEST_F(AuthScreenTest, ARefusedCompanyWriteShowsItsMessageAndLeavesTheUserSignedIn) {
    start(QStringLiteral("/register"));
    fill(kAyse);
    test::DebugLogCapture log;
    // Only commits to organizations are refused. The profile write to users goes through, and the
    // last checks of this test read its result.
    test::injectFirestoreFault(world.signIn().engine().messenger(),
                               {.operation = QStringLiteral("commit"),
                                .path = QStringLiteral("organizations"),
                                .code = QStringLiteral("permission-denied"),
                                .message = QStringLiteral("Missing or insufficient permissions.")});
    click(screen(), QStringLiteral("auth-submit"));
    test::waitForSnackBar(
        screen(), QStringLiteral("Firma çalışma alanı oluşturulamadı. Lütfen tekrar deneyin."));
    EXPECT_TRUE(test::waitUntil([&] { return !screen()->isBusy(); }));
    // Signed in with its profile, without a company; nothing after the
    // failed step ran, and the screen stays with what was typed.
    ASSERT_TRUE(world.auth().currentUser());
    EXPECT_EQ(world.router().location(), QStringLiteral("/register"));
    // Compared with the untrimmed " Acar Tesisat  ": trimming happens on the way to the store and
    // does not touch the field.
    EXPECT_EQ(child<QLineEdit>(screen(), QStringLiteral("auth-company-name"))->text(),
              kAyse.companyName);
    EXPECT_TRUE(test::readOutbox().isEmpty());
    EXPECT_TRUE(analytics->events.isEmpty());
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("CloudException - permission-denied - ")).size(),
              1);
    // The password typed never reaches the debug output.
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains(kAyse.password)) << line.toStdString();
    const QCborMap profile = document(QStringLiteral("users/") + world.auth().currentUser()->uid);
    EXPECT_EQ(profile.value(QStringLiteral("accountStatus")).toString(),
              QStringLiteral("pending_verification"));
    // Asks for the key itself, since reading a missing key as a string gives an empty text and
    // would hide the difference.
    EXPECT_FALSE(profile.contains(QStringLiteral("activeOrganizationId")));
}

TEST_F(AuthScreenTest, SignInTellsAWrongPasswordAndGoesOnWithTheRightOne) {
    world.signUpVerified(QStringLiteral("mehmet@example.com"));
    test::await(world.auth().signOut());
    start(QStringLiteral("/login"));
    AuthScreen* s = screen();
    // The spaces around the address have to be trimmed on the way to the service, or the right
    // password would fail too.
    typeInto(s, QStringLiteral("auth-email"), QStringLiteral("  mehmet@example.com "));
    typeInto(s, QStringLiteral("auth-password"), QStringLiteral("yanlis-sifre"));
    click(s, QStringLiteral("auth-submit"));
    test::waitForSnackBar(s, QStringLiteral("E-posta veya şifre hatalı."));
    EXPECT_TRUE(test::waitUntil([&] { return !s->isBusy(); }));
    EXPECT_EQ(world.router().location(), QStringLiteral("/login"));

    // The password field's own key submits.
    typeInto(s, QStringLiteral("auth-password"), test::kAppWorldPassword);
    QTest::keyClick(child<QLineEdit>(s, QStringLiteral("auth-password")), Qt::Key_Return);
    ASSERT_TRUE(
        test::waitUntil([&] { return world.router().location() == QLatin1String("/dashboard"); }));
    EXPECT_EQ(world.auth().currentUser()->email, QStringLiteral("mehmet@example.com"));
}

TEST_F(AuthScreenTest, ForgotPasswordNeedsAnAddressAndSaysTheMailWentOut) {
    world.signUpVerified(QStringLiteral("zeynep@example.com"));
    test::await(world.auth().signOut());
    start(QStringLiteral("/auth"));
    AuthScreen* s = screen();
    click(s, QStringLiteral("auth-forgot-password"));
    app::SnackBar* bar = test::waitForSnackBar(s, QStringLiteral("Önce e-posta adresinizi yazın."));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->timedDuration(), std::chrono::milliseconds(4000));
    // Counted before the second try, because creating the verified account may already have sent
    // mail; only the difference matters.
    const int mailsBefore = static_cast<int>(test::readOutbox().size());

    test::clearSnackBars(s);
    typeInto(s, QStringLiteral("auth-email"), QStringLiteral(" zeynep@example.com "));
    click(s, QStringLiteral("auth-forgot-password"));
    bar = test::waitForSnackBar(s, QStringLiteral("Şifre yenileme bağlantısı gönderildi."));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->timedDuration(), std::chrono::milliseconds(4000));
    const auto mails = test::readOutbox();
    ASSERT_EQ(mails.size(), mailsBefore + 1);
    EXPECT_EQ(mails.last().to, QStringLiteral("zeynep@example.com"));
    EXPECT_FALSE(s->isBusy());
}

TEST_F(AuthScreenTest, ModesFlipInPlaceKeepingTheTextsAndTheSidePanelFollowsTheWidth) {
    start(QStringLiteral("/register"));
    AuthScreen* s = screen();
    typeInto(s, QStringLiteral("auth-full-name"), QStringLiteral("Ayşe Acar"));
    typeInto(s, QStringLiteral("auth-email"), QStringLiteral("ayse@example.com"));
    // The top button leads back to sign-in; the switch both ways.
    click(s, QStringLiteral("auth-top-button"));
    EXPECT_FALSE(s->isRegisterMode());
    // The field is hidden and not removed, which is why its text is back once the mode flips
    // again.
    EXPECT_FALSE(child<QWidget>(s, QStringLiteral("auth-full-name"))->isVisible());
    EXPECT_TRUE(child<QWidget>(s, QStringLiteral("auth-forgot-password"))->isVisible());
    click(s, QStringLiteral("auth-mode-switch"));
    EXPECT_TRUE(s->isRegisterMode());
    EXPECT_EQ(child<QLineEdit>(s, QStringLiteral("auth-full-name"))->text(),
              QStringLiteral("Ayşe Acar"));
    EXPECT_EQ(child<QLineEdit>(s, QStringLiteral("auth-email"))->text(),
              QStringLiteral("ayse@example.com"));
    // Changing the mode is no navigation: the route is still /register after the detour through
    // sign-in.
    EXPECT_EQ(world.router().location(), QStringLiteral("/register"));

    // The eye shows and hides the password.
    auto* password = child<QLineEdit>(s, QStringLiteral("auth-password"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    child<QAction>(s, QStringLiteral("auth-password-visibility"))->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    child<QAction>(s, QStringLiteral("auth-password-visibility"))->trigger();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    // 939 and 940 sit on either side of the limit for the side panel. With the panel the card is
    // 480 wide; without it, it takes the window less 40, up to 500: a width of 939 gives 500, and
    // 500 gives 460.
    for (const int width : {939, 940, 500, 1600}) {
        world.app().resize(width, 720);
        QCoreApplication::processEvents();
        EXPECT_EQ(s->isSidePanelShown(), width >= 940) << width;
        const int card = child<QWidget>(s, QStringLiteral("auth-card"))->width();
        EXPECT_EQ(card, width >= 940 ? 480 : qMin(500, width - 40)) << width;
    }
}

TEST_F(AuthScreenTest, AppleCanBeShownButNotYetAvailable) {
    start(QStringLiteral("/auth"), {appleSignInAvailableProvider.overrideWithValue(false)});
    AuthScreen* s = screen();
    auto* apple = child<QPushButton>(s, QStringLiteral("auth-apple"));
    EXPECT_TRUE(apple->isVisible());
    EXPECT_FALSE(apple->isEnabled());
    EXPECT_EQ(test::labelText(s, QStringLiteral("auth-apple-unavailable")),
              QStringLiteral("Apple ile giriş yakında. Şimdilik Google veya e-posta ile devam "
                             "edebilirsiniz."));
    // Not even a direct call starts it.
    s->social(QStringLiteral("apple.com"));
    // Gives queued work a turn, so a sign-in started by the direct call would show in the checks
    // below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->isBusy());
    EXPECT_EQ(world.webService().count(QStringLiteral("auth/desktop/start")), 0);

    // Overrides are handed over at start, so the second half needs a restart; s and apple belong
    // to the stopped app and are not used again.
    world.stop();
    start(QStringLiteral("/auth"), {appleSignInVisibleProvider.overrideWithValue(false)});
    EXPECT_FALSE(child<QPushButton>(screen(), QStringLiteral("auth-apple"))->isVisible());
    // Hidden also means unavailable, as the provider test shows, yet the note stays away: it
    // belongs to a button that is visible but disabled.
    EXPECT_FALSE(child<QLabel>(screen(), QStringLiteral("auth-apple-unavailable"))->isVisible());
}

TEST_F(AuthScreenTest, WritesScreenshotsOfBothModesInLightAndDarkAndTheSignInInEnglishAndGerman) {
    start(QStringLiteral("/auth"));
    world.screenshots(QStringLiteral("auth-sign-in"), {},
                      {QStringLiteral("en"), QStringLiteral("de")});
    world.go(QStringLiteral("/register"));
    // The form is submitted in a failing state on purpose: "A" is too short, "ayse" has no "@" and
    // "kisa" has four characters, so three fields show their failure text beside a valid company
    // name.
    world.screenshots(QStringLiteral("auth-register"), [&] {
        AuthScreen* s = screen();
        fill({QStringLiteral("A"),
              QStringLiteral("Acar Tesisat"),
              {},
              {},
              QStringLiteral("ayse"),
              QStringLiteral("kisa")});
        click(s, QStringLiteral("auth-submit"));
    });
    // 760 is below 940, so this picture shows the form without the side panel.
    world.app().resize(760, 900);
    world.go(QStringLiteral("/auth"));
    world.screenshots(QStringLiteral("auth-sign-in-narrow"));
}
