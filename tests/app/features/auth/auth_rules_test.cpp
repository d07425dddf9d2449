/*
 * Runs the rules behind the sign-in and registration forms through inputs and expected results,
 * with no window and no running service. A failure enters as a std::exception_ptr built by the
 * helpers at the top, and the message functions choose the text from its type, its service name
 * and its code. The other tests cover which fields fail, what a desktop sign-in link and an
 * approval code must look like, the resend countdown, and how one form becomes a profile request
 * and an organisation request.
 */
#include <gtest/gtest.h>

#include "app/core/errors/app_errors.h"
#include "app/core/localization/app_localizations.h"
#include "app/features/auth/domain/auth_error_messages.h"
#include "app/features/auth/domain/auth_form_rules.h"
#include "app/features/auth/domain/desktop_auth_rules.h"
#include "app/features/auth/domain/registration_requests.h"
#include "app/features/auth/domain/verification_cooldown.h"
#include "build_settings.h"
#include "platform/cloud/cloud_exception.h"

using namespace dorvane;
using namespace dorvane::app;

namespace {

// Packs an error the way a catch block would capture it, without throwing it here. The stored type
// is the static type E, so pass the concrete error; handed over through a base type, it would
// arrive as that base.
template <typename E>
std::exception_ptr errorOf(E error) {
    return std::make_exception_ptr(std::move(error));
}

cloud::CloudException authError(const QString& code, const QString& message = QString()) {
    return cloud::CloudException(QStringLiteral("firebase_auth"), code, message);
}

// The same exception type as authError, so a catch by type cannot tell them apart. The service
// name decides: "wrong-password" gets the table's Turkish text from there, but "m
// (wrong-password)" from here.
cloud::CloudException storeError(const QString& code, const QString& message = QString()) {
    return cloud::CloudException(QStringLiteral("cloud_firestore"), code, message);
}

// Passed in as the fallback. It is English while the fixed messages are Turkish, so an expectation
// shows at a glance whether a failure was recognised or fell through.
const QString kGeneric = QStringLiteral("Something went wrong. Please try again.");

}  // namespace

// Tries the limits from both sides. A password counts as typed, so seven spaces and an 8 make
// eight characters and pass. Names count after trimming: " Al  " has five characters but two
// remain, one short of a full name, though enough for a company.
TEST(AuthFormRulesTest, EachFieldPassesOnlyByItsRule) {
    const struct {
        AuthField field;
        const char* text;
        bool passes;
    } cases[] = {
        {AuthField::email, "x@y", true},
        {AuthField::email, "@", true},  // nothing but the "@" is asked for
        {AuthField::email, "ayse.example.com", false},
        {AuthField::email, "", false},
        {AuthField::password, "12345678", true},
        {AuthField::password, "1234567", false},
        {AuthField::password, "       8", true},  // untrimmed: spaces count
        {AuthField::password, "şifre123", true},
        {AuthField::fullName, "Ali", true},
        {AuthField::fullName, " Al  ", false},  // two letters and spaces
        {AuthField::fullName, "   ", false},
        {AuthField::companyName, "AB", true},
        {AuthField::companyName, " A ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(authFieldPasses(c.field, QString::fromUtf8(c.text)), c.passes) << c.text;
    }
}

TEST(AuthFormRulesTest, SignInChecksTwoFieldsAndRegistrationFourWithOneMessagePerLanguage) {
    AuthFormInput input;
    input.email = QStringLiteral("ayse.example.com");
    input.password = QStringLiteral("1234567");
    input.fullName = QStringLiteral("Al ");
    input.companyName = QStringLiteral("B");
    // The optional fields are never checked.
    input.phone = QString();
    input.address = QString();
    EXPECT_EQ(failingAuthFields(input, false),
              (QList<AuthField>{AuthField::email, AuthField::password}));
    // QList compares element by element, so the order counts too: the two names first, then the
    // e-mail and the password.
    EXPECT_EQ(failingAuthFields(input, true),
              (QList<AuthField>{AuthField::fullName, AuthField::companyName, AuthField::email,
                                AuthField::password}));
    // Filled by position: e-mail, password, full name, company, phone, postal address. If members
    // of AuthFormInput changed places, this would still compile and put the texts into the wrong
    // fields.
    input = {QStringLiteral("x@y"),
             QStringLiteral("12345678"),
             QStringLiteral("Ali"),
             QStringLiteral("AB"),
             QString(),
             QString()};
    EXPECT_TRUE(failingAuthFields(input, true).isEmpty());

    const struct {
        const char* language;
        const char* required;
        const char* generic;
    } languages[] = {
        {"tr", "Bu alan zorunludur", "Bir sorun oluştu. Lütfen tekrar deneyin."},
        {"en", "This field is required", "Something went wrong. Please try again."},
        {"de", "Dieses Feld ist erforderlich",
         "Ein Fehler ist aufgetreten. Bitte erneut versuchen."},
    };
    for (const auto& l : languages) {
        const AppLocalizations& texts =
            lookupAppLocalizations(QLocale(QString::fromLatin1(l.language)));
        EXPECT_EQ(texts.authFieldRequired(), QString::fromUtf8(l.required)) << l.language;
        EXPECT_EQ(texts.authGenericError(), QString::fromUtf8(l.generic)) << l.language;
    }
}

// Each row goes through friendlyMessage directly and through signInFailureMessage as a wrapped
// exception, and both must agree. A known code drops the service's own text:
// "operation-not-allowed" arrives with "x", which the expected message does not contain.
TEST(AuthErrorMessagesTest, CodesOfTheSignInServiceMapToTheirTurkishMessages) {
    const QString support = QString::fromUtf8(build::kSupportEmail);
    const struct {
        const char* code;
        const char* message;
        QString expected;
    } cases[] = {
        {"account-exists-with-different-credential", "",
         QStringLiteral("Bu e-posta başka bir giriş yöntemiyle kayıtlı. Mevcut giriş yönteminizi "
                        "kullanın; firma verileriniz korunur.")},
        {"operation-not-allowed", "x",
         QStringLiteral("Bu hızlı giriş yöntemi henüz etkinleştirilmedi. E-posta ile devam "
                        "edebilirsiniz.")},
        {"configuration-not-found", "",
         QStringLiteral("Bu hızlı giriş yöntemi henüz etkinleştirilmedi. E-posta ile devam "
                        "edebilirsiniz.")},
        {"popup-blocked", "",
         QStringLiteral("Tarayıcınız giriş penceresini engelledi. Açılır pencereye izin verip "
                        "tekrar deneyin.")},
        {"unauthorized-domain", "",
         QStringLiteral("Bu adres için hızlı giriş ayarı eksik. ") + support +
             QStringLiteral(" ile iletişime geçin.")},
        {"email-already-in-use", "The email address is already in use by another account.",
         QStringLiteral("Bu e-posta adresiyle daha önce hesap oluşturulmuş.")},
        {"invalid-credential", "", QStringLiteral("E-posta veya şifre hatalı.")},
        {"wrong-password", "", QStringLiteral("E-posta veya şifre hatalı.")},
        {"user-not-found", "", QStringLiteral("Bu e-posta adresine ait hesap bulunamadı.")},
        {"weak-password", "", QStringLiteral("Daha güçlü bir şifre belirleyin.")},
        {"invalid-email", "", QStringLiteral("Geçersiz e-posta adresi biçimi.")},
        {"user-disabled", "", QStringLiteral("Kullanıcı hesabı devre dışı bırakılmış.")},
        {"too-many-requests", "",
         QStringLiteral("Çok fazla başarısız deneme yapıldı. Lütfen biraz sonra tekrar deneyin.")},
        {"network-request-failed", "",
         QStringLiteral("İnternet bağlantınızı kontrol edip tekrar deneyin.")},
        // Unknown codes: the message with its code, or the generic text.
        {"quota-exceeded", "Kota aşıldı", QStringLiteral("Kota aşıldı (quota-exceeded)")},
        {"quota-exceeded", "", kGeneric},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(friendlyMessage(code, message, kGeneric), c.expected) << c.code;
        // Through the screen's classification of a failed sign-in as well.
        EXPECT_EQ(signInFailureMessage(errorOf(authError(code, message)), kGeneric), c.expected)
            << c.code;
    }
}

// A refused or unreachable store has a text of its own, and other store codes show their message
// with the code behind it. A StateError loses each "Exception: " in its text, and a platform call
// shows its bare message. When nothing readable is left, as with "Exception: " alone, the fallback
// appears.
TEST(AuthErrorMessagesTest, OtherFailuresOfASignInOrRegistration) {
    const struct {
        const char* what;
        std::exception_ptr error;
        QString expected;
    } cases[] = {
        {"store refused",
         errorOf(storeError(QStringLiteral("permission-denied"), QStringLiteral("no"))),
         QStringLiteral("Firma çalışma alanı oluşturulamadı. Lütfen tekrar deneyin.")},
        {"store away", errorOf(storeError(QStringLiteral("unavailable"))),
         QStringLiteral("Hizmete şu anda ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin.")},
        {"store other", errorOf(storeError(QStringLiteral("aborted"), QStringLiteral("Too busy"))),
         QStringLiteral("Too busy (aborted)")},
        {"store other, no message", errorOf(storeError(QStringLiteral("aborted"))), kGeneric},
        // Not the sign-in service's code table, even for its codes.
        {"store with an auth code",
         errorOf(storeError(QStringLiteral("wrong-password"), QStringLiteral("m"))),
         QStringLiteral("m (wrong-password)")},
        {"state error",
         errorOf(StateError(QStringLiteral("Exception: Kayıt yarım kaldı. Exception: tekrar"))),
         QStringLiteral("Kayıt yarım kaldı. tekrar")},
        {"empty text", errorOf(StateError(QStringLiteral("Exception: "))), kGeneric},
        {"platform call",
         errorOf(platform::PlatformException(QStringLiteral("x"), QStringLiteral("Kanal kapalı"))),
         QStringLiteral("Kanal kapalı")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(signInFailureMessage(c.error, kGeneric), c.expected) << c.what;

    // The debug line joins type, code and message with " - ". A sign-in error is called
    // AuthException there, although its C++ type is CloudException.
    EXPECT_EQ(signInFailureDebugLine(errorOf(authError(
                  QStringLiteral("wrong-password"), QStringLiteral("The password is invalid.")))),
              QStringLiteral("AuthException - wrong-password - The password is invalid."));
    EXPECT_EQ(signInFailureDebugLine(errorOf(StateError(QStringLiteral("Boş")))),
              QStringLiteral("StateError -  - Boş"));
}

// Separates a person giving up from a real failure. The source matters as much as the code:
// "cancelled" from the sign-in service is a cancellation, while the same code from the store is a
// failure and gets the standard text.
TEST(AuthErrorMessagesTest, SocialSignInIsSilentOnlyWhenThePersonGaveUp) {
    // Stands in for the texts of StateErrors, store errors and platform calls in these rows;
    // sign-in service errors keep their own wording.
    const QString failed = QStringLiteral(
        "Hızlı giriş tamamlanamadı. E-posta ile giriş yapabilir veya tekrar deneyebilirsiniz.");
    const struct {
        const char* what;
        std::exception_ptr error;
        bool cancellation;
        QString shown;  // when not a cancellation
    } cases[] = {
        {"window closed", errorOf(authError(QStringLiteral("popup-closed-by-user"))), true, {}},
        {"second window", errorOf(authError(QStringLiteral("cancelled-popup-request"))), true, {}},
        {"canceled", errorOf(authError(QStringLiteral("canceled"))), true, {}},
        {"cancelled", errorOf(authError(QStringLiteral("cancelled"))), true, {}},
        {"web context", errorOf(authError(QStringLiteral("web-context-cancelled"))), true, {}},
        {"Apple's own",
         errorOf(platform::PlatformException(QStringLiteral("canceled"), {})),
         true,
         {}},
        {"Google's own",
         errorOf(platform::PlatformException(QStringLiteral("sign_in_canceled"), {})),
         true,
         {}},
        // The store's "cancelled" is no person giving up.
        {"store cancelled", errorOf(storeError(QStringLiteral("cancelled"), QStringLiteral("m"))),
         false, failed},
        {"wrong token",
         errorOf(authError(QStringLiteral("invalid-custom-token"), QStringLiteral("Bad."))), false,
         QStringLiteral("Bad. (invalid-custom-token)")},
        {"disabled", errorOf(authError(QStringLiteral("user-disabled"))), false,
         QStringLiteral("Kullanıcı hesabı devre dışı bırakılmış.")},
        {"timed out",
         errorOf(
             StateError(QStringLiteral("Giriş iptal edildi veya süresi doldu. Tekrar deneyin."))),
         false, failed},
        {"no browser",
         errorOf(
             StateError(QStringLiteral("Tarayıcı açılamadı. E-posta ile giriş yapabilirsiniz."))),
         false, failed},
        {"other platform call", errorOf(platform::PlatformException(QStringLiteral("x"), {})),
         false, failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSocialSignInCancellation(c.error), c.cancellation) << c.what;
        // Cancellation rows leave the text empty, because no message is due once
        // isSocialSignInCancellation has said yes.
        if (!c.cancellation) {
            EXPECT_EQ(socialSignInFailureMessage(c.error, kGeneric), c.shown) << c.what;
        }
    }
}

TEST(DesktopAuthRulesTest, TheLinkAndTheCodeMustMatchAsAWhole) {
    // The length is asserted because the rows below cut this id to 42 and add one character. That
    // keeps the length right, so the last character is the only reason left to refuse them.
    const QString id43 = QStringLiteral("AbcdEfghIjklMnopQrstUvwxYz0123456789_-abcde");
    ASSERT_EQ(id43.size(), 43);
    const struct {
        QString id;
        const char* provider;
        bool valid;
    } links[] = {
        {id43, "google.com", true},
        {id43, "apple.com", true},
        {id43.left(42), "google.com", false},
        {id43 + QLatin1Char('a'), "google.com", false},
        {id43.left(42) + QLatin1Char('+'), "google.com", false},
        {id43.left(42) + QLatin1Char('/'), "google.com", false},
        {id43.left(42) + QLatin1Char('='), "google.com", false},
        {id43.left(42) + QChar(0x00FC), "google.com", false},  // ü is no ASCII letter
        {id43 + QLatin1Char('\n'), "google.com", false},
        {id43, "google.com\n", false},
        {id43, "Google.com", false},
        {id43, "github.com", false},
        {id43, "", false},
        {QString(), "google.com", false},
    };
    // The rows ending in a newline guard against a loose end anchor: in QRegularExpression "$"
    // also matches before a final newline, so a pattern relying on it would accept them.
    for (const auto& l : links) {
        EXPECT_EQ(isValidDesktopAuthLink(l.id, QString::fromLatin1(l.provider)), l.valid)
            << l.id.toStdString() << " " << l.provider;
    }

    // An accepted code is eight hexadecimal digits, returned in upper case. "  0f0f0f0f \n" loses
    // its outer whitespace and becomes "0F0F0F0F". "A1B2 3D4" fails either way: the inner space is
    // no digit, and without it seven digits are left.
    const struct {
        const char* typed;
        std::optional<QString> accepted;
    } codes[] = {
        {"A1B2C3D4", QStringLiteral("A1B2C3D4")},
        {"a1b2c3d4", QStringLiteral("A1B2C3D4")},
        {"  0f0f0f0f \n", QStringLiteral("0F0F0F0F")},
        {"A1B2C3G4", std::nullopt},  // G is past F
        {"A1B2C3D", std::nullopt},
        {"A1B2C3D45", std::nullopt},
        {"A1B2 3D4", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : codes)
        EXPECT_EQ(acceptableApprovalCode(QString::fromLatin1(c.typed)), c.accepted) << c.typed;
}

// Ticks by hand, so no real time passes. The label depends on the remaining seconds alone and
// drops the number at zero.
TEST(VerificationCooldownTest, CountsDownOncePerTickAndEndsAtZero) {
    VerificationCooldown cooldown;
    EXPECT_EQ(verificationResendLabel(cooldown.remaining()),
              QStringLiteral("Doğrulama e-postasını tekrar gönder"));
    cooldown.start(VerificationCooldown::kOnOpen);
    EXPECT_EQ(verificationResendLabel(cooldown.remaining()),
              QStringLiteral("Tekrar gönder (45 sn)"));
    int ticksNeeded = 0;
    // tick() takes one second off and answers whether more are left. From 45 the first 44 calls
    // say yes, and the 45th reaches zero and says no, so the loop has counted 44.
    while (cooldown.tick())
        ++ticksNeeded;
    ++ticksNeeded;  // the last tick stops the timer
    EXPECT_EQ(ticksNeeded, 45);
    EXPECT_EQ(cooldown.remaining(), 0);
    EXPECT_FALSE(cooldown.isCoolingDown());
    // A countdown that ran out can be started again. One tick leaves 59 seconds, so the wait after
    // a resend begins at 60, longer than on opening.
    cooldown.start(VerificationCooldown::kAfterResend);
    EXPECT_TRUE(cooldown.tick());
    EXPECT_EQ(verificationResendLabel(cooldown.remaining()),
              QStringLiteral("Tekrar gönder (59 sn)"));
}

// Both requests come from one form with stray whitespace around its texts. The profile request is
// compared with the raw input, so trimming there would fail, while the organisation request drops
// even the newlines around "Bağdat Cad. 12".
TEST(RegistrationRequestsTest, TheProfileGetsTheTextsAsTypedAndTheOrganisationTrimmedOnes) {
    const AuthFormInput input{
        QStringLiteral("  Ayse@Example.com "), QStringLiteral(" gizli-1 "),
        QStringLiteral("  Ayşe Acar "),        QStringLiteral(" Acar Tesisat  "),
        QStringLiteral(" 0212 555 01 02 "),    QStringLiteral("\nBağdat Cad. 12\n")};
    const auto profile = registrationProfileRequest(input, QStringLiteral("u1"), QString());
    EXPECT_EQ(profile.displayName, input.fullName);
    EXPECT_EQ(profile.companyName, input.companyName);
    EXPECT_EQ(profile.phone, input.phone);
    EXPECT_EQ(profile.address, input.address);
    EXPECT_EQ(profile.userId, QStringLiteral("u1"));
    // No address on the account: the trimmed typed one.
    EXPECT_EQ(profile.email, QStringLiteral("Ayse@Example.com"));

    // Here the account has an address, and it wins over the typed one. The lower case in the
    // result comes from this argument, not from a conversion.
    const auto organization = registrationOrganizationRequest(input, QStringLiteral("u1"),
                                                              QStringLiteral("ayse@example.com"));
    EXPECT_EQ(organization.name, QStringLiteral("Acar Tesisat"));
    EXPECT_EQ(organization.contactName, QStringLiteral("Ayşe Acar"));
    EXPECT_EQ(organization.phone, QStringLiteral("0212 555 01 02"));
    EXPECT_EQ(organization.address, QStringLiteral("Bağdat Cad. 12"));
    EXPECT_EQ(organization.countryCode, QStringLiteral("TR"));
    EXPECT_EQ(organization.currency, QStringLiteral("TRY"));
    EXPECT_EQ(organization.email, QStringLiteral("ayse@example.com"));
    EXPECT_EQ(organization.userId, QStringLiteral("u1"));
}
