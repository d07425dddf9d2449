/*
 * Turns a caught sign-in error into text for the user, a line for the debug log or a yes-or-no
 * answer about cancellation. Each function that takes an exception pointer goes through withError,
 * which rethrows it, sorts it into a Classified and passes that to a small lambda. Errors of the
 * auth plugin are worded by a table of codes, while other cloud errors have a shorter list of
 * their own. Where no wording fits, the service's message or the caller's generic text is used.
 */
#include "app/features/auth/domain/auth_error_messages.h"

#include <QHash>
#include <QStringList>

#include "app/core/errors/app_errors.h"
#include "build_settings.h"
#include "platform/cloud/cloud_exception.h"

namespace dorvane::app {

namespace {

const QString kAuthPlugin = QStringLiteral("firebase_auth");

// Shows the service's own message with the code behind it, so "Bad request" with code "x-1"
// becomes "Bad request (x-1)". Without a message the generic text stands alone and the code is
// dropped.
QString fallback(const QString& code, const QString& message, const QString& generic) {
    if (message.isEmpty())
        return generic;
    return message + QStringLiteral(" (") + code + QLatin1Char(')');
}

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// Codes that mean the same to the user share one text: a wrong password and an invalid credential
// read alike.
const QHash<QString, QString>& authMessages() {
    static const QString quickSignInOff = QStringLiteral(
        "Bu hızlı giriş yöntemi henüz etkinleştirilmedi. E-posta ile devam edebilirsiniz.");
    static const QString wrongCredentials = QStringLiteral("E-posta veya şifre hatalı.");
    static const QHash<QString, QString> messages{
        {QStringLiteral("account-exists-with-different-credential"),
         QStringLiteral("Bu e-posta başka bir giriş yöntemiyle kayıtlı. Mevcut giriş yönteminizi "
                        "kullanın; firma verileriniz korunur.")},
        {QStringLiteral("operation-not-allowed"), quickSignInOff},
        {QStringLiteral("configuration-not-found"), quickSignInOff},
        {QStringLiteral("popup-blocked"),
         QStringLiteral("Tarayıcınız giriş penceresini engelledi. Açılır pencereye izin verip "
                        "tekrar deneyin.")},
        {QStringLiteral("unauthorized-domain"),
         QStringLiteral("Bu adres için hızlı giriş ayarı eksik. ") +
             QString::fromUtf8(build::kSupportEmail) + QStringLiteral(" ile iletişime geçin.")},
        {QStringLiteral("email-already-in-use"),
         QStringLiteral("Bu e-posta adresiyle daha önce hesap oluşturulmuş.")},
        {QStringLiteral("invalid-credential"), wrongCredentials},
        {QStringLiteral("wrong-password"), wrongCredentials},
        {QStringLiteral("user-not-found"),
         QStringLiteral("Bu e-posta adresine ait hesap bulunamadı.")},
        {QStringLiteral("weak-password"), QStringLiteral("Daha güçlü bir şifre belirleyin.")},
        {QStringLiteral("invalid-email"), QStringLiteral("Geçersiz e-posta adresi biçimi.")},
        {QStringLiteral("user-disabled"),
         QStringLiteral("Kullanıcı hesabı devre dışı bırakılmış.")},
        {QStringLiteral("too-many-requests"),
         QStringLiteral("Çok fazla başarısız deneme yapıldı. Lütfen biraz sonra tekrar deneyin.")},
        {QStringLiteral("network-request-failed"),
         QStringLiteral("İnternet bağlantınızı kontrol edip tekrar deneyin.")},
    };
    return messages;
}

// The error as one of the three kinds the screen tells apart.
struct Classified {
    // Both pointers refer to the exception being handled and are valid only while the body runs,
    // so a body must return copies and not keep them. When cloud is set, platform is set too and
    // points to the same object.
    const cloud::CloudException* cloud = nullptr;
    const platform::PlatformException* platform = nullptr;
    // Used in the debug line only; the user's messages do not depend on it.
    QString kind;
    QString text;
};

// Rethrowing is the way to get from an exception_ptr back to a typed exception. Handlers are tried
// from top to bottom, so CloudException has to come before PlatformException, its base, or its
// plugin would be lost. The body runs inside the handler, while the exception is certain to be
// alive.
template <typename Body>
auto withError(std::exception_ptr error, Body body) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const cloud::CloudException& e) {
        return body(Classified{&e, &e,
                               e.plugin() == kAuthPlugin ? QStringLiteral("AuthException")
                                                         : QStringLiteral("CloudException"),
                               e.message()});
    } catch (const platform::PlatformException& e) {
        return body(Classified{nullptr, &e, QStringLiteral("PlatformException"), e.message()});
    } catch (const StateError& e) {
        return body(Classified{nullptr, nullptr, QStringLiteral("StateError"), e.message()});
    } catch (const AppError& e) {
        return body(Classified{nullptr, nullptr, QStringLiteral("AppError"), e.message()});
    } catch (const std::exception& e) {
        return body(
            Classified{nullptr, nullptr, QStringLiteral("Exception"), QString::fromUtf8(e.what())});
    } catch (...) {
    }
    // Reached by a null pointer, where nothing is thrown, and by thrown values that match none of
    // the types above. The text is empty, so callers fall back to their generic wording.
    return body(Classified{nullptr, nullptr, QStringLiteral("Unknown"), QString()});
}

// The plugin decides, not the type alone: a CloudException from another plugin is not an auth
// error, and its codes are not looked up in the auth table.
bool isAuthError(const Classified& c) {
    return c.cloud && c.cloud->plugin() == kAuthPlugin;
}

}  // namespace

// The table wins over the service's message, so a known code gives the same text whatever message
// comes with it.
QString friendlyMessage(const QString& code, const QString& message, const QString& generic) {
    const auto& messages = authMessages();
    if (const auto it = messages.constFind(code); it != messages.constEnd())
        return *it;
    return fallback(code, message, generic);
}

// For cloud errors outside the auth plugin. A refused permission is worded as a failure to create
// the company workspace, so the text suits a flow that creates one.
QString firebaseMessage(const QString& code, const QString& message, const QString& generic) {
    if (code == QLatin1String("permission-denied"))
        return QStringLiteral("Firma çalışma alanı oluşturulamadı. Lütfen tekrar deneyin.");
    if (code == QLatin1String("unavailable")) {
        return QStringLiteral(
            "Hizmete şu anda ulaşılamıyor. Bağlantınızı kontrol edip tekrar deneyin.");
    }
    return fallback(code, message, generic);
}

// Auth errors go to the code table and other cloud errors to firebaseMessage. Everything else
// shows its own text, or the generic one when that is empty.
QString signInFailureMessage(std::exception_ptr error, const QString& generic) {
    return withError(error, [&generic](const Classified& c) {
        if (isAuthError(c))
            return friendlyMessage(c.cloud->code(), c.cloud->message(), generic);
        if (c.cloud)
            return firebaseMessage(c.cloud->code(), c.cloud->message(), generic);
        QString text = c.text;
        // Removes the marker wherever it occurs, not just at the start: "Exception: No access"
        // becomes "No access". A text that was nothing but the marker ends up empty and gives the
        // generic message.
        text.remove(QStringLiteral("Exception: "));
        return text.isEmpty() ? generic : text;
    });
}

QString signInFailureDebugLine(std::exception_ptr error) {
    return withError(error, [](const Classified& c) {
        // Cloud errors have their code read here as well, since platform is set for them. Other
        // kinds have no code, and the empty part keeps its place between the dashes.
        const QString code = c.platform ? c.platform->code() : QString();
        return QStringList{c.kind, code, c.text}.join(QStringLiteral(" - "));
    });
}

// Tells whether the user backed out, as opposed to a real failure. The two sources have separate
// code lists, and an error of any other kind, including a cloud error from another plugin, counts
// as a failure.
bool isSocialSignInCancellation(std::exception_ptr error) {
    return withError(error, [](const Classified& c) {
        if (isAuthError(c)) {
            static const QStringList codes{QStringLiteral("popup-closed-by-user"),
                                           QStringLiteral("cancelled-popup-request"),
                                           QStringLiteral("canceled"), QStringLiteral("cancelled"),
                                           QStringLiteral("web-context-cancelled")};
            return codes.contains(c.cloud->code());
        }
        // A platform call's error: the Apple facility's and the Google
        // window's own cancellation codes.
        if (c.platform && !c.cloud) {
            static const QStringList codes{QStringLiteral("sign_in_canceled"),
                                           QStringLiteral("canceled"), QStringLiteral("cancelled")};
            return codes.contains(c.platform->code());
        }
        return false;
    });
}

// Gives the auth service's raw message, unlike the translated texts above. No value means that the
// error was not an auth error; an auth error with an empty message still returns an empty string.
std::optional<QString> signInServiceMessage(std::exception_ptr error) {
    return withError(error, [](const Classified& c) -> std::optional<QString> {
        if (isAuthError(c))
            return c.cloud->message();
        return std::nullopt;
    });
}

QString socialSignInFailedText() {
    return QStringLiteral(
        "Hızlı giriş tamamlanamadı. E-posta ile giriş yapabilir veya tekrar deneyebilirsiniz.");
}

// Stricter than signInFailureMessage: an error from outside the auth plugin gets the fixed text,
// and its own message is not shown. The generic text is used only for an auth error with an
// unlisted code and an empty message.
QString socialSignInFailureMessage(std::exception_ptr error, const QString& generic) {
    return withError(error, [&generic](const Classified& c) {
        if (isAuthError(c))
            return friendlyMessage(c.cloud->code(), c.cloud->message(), generic);
        return socialSignInFailedText();
    });
}

}  // namespace dorvane::app
