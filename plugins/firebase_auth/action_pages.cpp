/*
 * Builds the complete HTML documents that answer an action link. Both public functions pick a text
 * table by language, escape texts and values as they insert them into a content fragment, and hand
 * that to page, which adds the head, the styles and the product name. The styles are inline and
 * there are no scripts, so a document loads nothing further. No state is kept, and neither the
 * code nor the password is checked here.
 */
#include "plugins/firebase_auth/action_pages.h"

#include <QUrl>

#include "build_settings.h"

namespace dorvane::plugins::auth {

namespace {

// The tables below fill these fields by position, so a new field has to go to the same place in
// all three. A table that is one entry short still compiles; its last field is then null and shows
// as empty text.
struct Texts {
    const char* verified;
    const char* invalid;
    const char* expired;
    const char* changed;
    const char* formTitle;
    const char* formIntro;
    const char* newPassword;
    const char* save;
    const char* weak;
    const char* continueLabel;
};

constexpr Texts kTurkish{
    "E-posta adresiniz doğrulandı.",
    "Bu bağlantı geçersiz veya daha önce kullanılmış.",
    "Bu bağlantının süresi dolmuş. Uygulamadan yeni bir bağlantı isteyin.",
    "Şifreniz değiştirildi. Artık yeni şifrenizle giriş yapabilirsiniz.",
    "Yeni şifre belirleyin",
    "Hesap: ",
    "Yeni şifre",
    "Şifreyi kaydet",
    "Şifre en az 6 karakter olmalıdır.",
    "Devam et",
};
constexpr Texts kGerman{
    "Ihre E-Mail-Adresse wurde bestätigt.",
    "Dieser Link ist ungültig oder wurde bereits verwendet.",
    "Dieser Link ist abgelaufen. Fordern Sie in der App einen neuen Link an.",
    "Ihr Passwort wurde geändert. Sie können sich jetzt mit dem neuen Passwort anmelden.",
    "Neues Passwort festlegen",
    "Konto: ",
    "Neues Passwort",
    "Passwort speichern",
    "Das Passwort muss mindestens 6 Zeichen lang sein.",
    "Weiter",
};
constexpr Texts kEnglish{
    "Your email address has been verified.",
    "This link is invalid or has already been used.",
    "This link has expired. Ask for a new link in the app.",
    "Your password has been changed. You can now sign in with your new password.",
    "Set a new password",
    "Account: ",
    "New password",
    "Save password",
    "The password must be at least 6 characters long.",
    "Continue",
};

// The match is exact and case-sensitive: "de" gives German, while "DE" or "de-AT" falls through to
// English.
const Texts& textsFor(const QString& language) {
    if (language == QLatin1String("tr"))
        return kTurkish;
    if (language == QLatin1String("de"))
        return kGerman;
    return kEnglish;
}

QString tr8(const char* text) {
    return QString::fromUtf8(text);
}

// Takes title as plain text and escapes it here, but inserts content as it stands, so callers must
// have escaped the values inside it.
QByteArray page(const QString& language, const QString& title, const QString& content) {
    // This goes into the attribute unescaped, which narrowing it to three values permits. For "fr"
    // it becomes "en", matching the table textsFor picks.
    const QString lang = language == QLatin1String("tr") || language == QLatin1String("de")
                             ? language
                             : QStringLiteral("en");
    // One arg call fills the four markers in a single pass, so a %1 inside the title or content
    // stays literal text. Chained calls could replace it.
    return QStringLiteral(
               "<!doctype html><html lang=\"%1\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%2 - %3</title><style>"
               "body{font-family:sans-serif;background:#f2f7f4;margin:0;padding:48px "
               "16px;color:#1b2b24}"
               "main{max-width:420px;margin:auto;background:#fff;border-radius:12px;padding:28px;"
               "box-shadow:0 2px 12px rgba(0,0,0,.08)}h1{font-size:20px}"
               "input{width:100%;box-sizing:border-box;padding:10px;margin:8px 0 "
               "16px;font-size:16px}"
               "button,a.button{background:#1f7a55;color:#fff;border:0;border-radius:8px;padding:"
               "10px 18px;"
               "font-size:16px;text-decoration:none;display:inline-block}.error{color:#b3261e}"
               "</style></head><body><main>%4</main></body></html>")
        .arg(lang, title.toHtmlEscaped(), QString::fromUtf8(build::kProductName).toHtmlEscaped(),
             content)
        .toUtf8();
}

}  // namespace

QByteArray messagePage(const QString& language, PageText text, const QString& continueUrl) {
    const Texts& t = textsFor(language);
    QString message;
    switch (text) {
        case PageText::EmailVerified:
            message = tr8(t.verified);
            break;
        case PageText::LinkInvalid:
            message = tr8(t.invalid);
            break;
        case PageText::LinkExpired:
            message = tr8(t.expired);
            break;
        case PageText::PasswordChanged:
            message = tr8(t.changed);
            break;
    }
    QString content = QStringLiteral("<h1>%1</h1>").arg(message.toHtmlEscaped());
    const QUrl next(continueUrl, QUrl::StrictMode);
    // The default empty address is not valid and gives a page without a button. Requiring http or
    // https with a host also drops relative addresses and schemes such as javascript:, which would
    // otherwise become a clickable link.
    if (next.isValid() &&
        (next.scheme() == QLatin1String("https") || next.scheme() == QLatin1String("http")) &&
        !next.host().isEmpty()) {
        content += QStringLiteral("<p><a class=\"button\" href=\"%1\">%2</a></p>")
                       .arg(QString::fromUtf8(next.toEncoded()).toHtmlEscaped(),
                            tr8(t.continueLabel).toHtmlEscaped());
    }
    return page(language, message, content);
}

QByteArray resetFormPage(const QString& language, const QString& code, const QString& email,
                         bool weakPasswordError) {
    const Texts& t = textsFor(language);
    QString content = QStringLiteral("<h1>%1</h1><p>%2%3</p>")
                          .arg(tr8(t.formTitle).toHtmlEscaped(), tr8(t.formIntro).toHtmlEscaped(),
                               email.toHtmlEscaped());
    if (weakPasswordError) {
        content += QStringLiteral("<p class=\"error\">%1</p>").arg(tr8(t.weak).toHtmlEscaped());
    }
    // The form posts to the one path the listener is set up to accept POST on, and hidden fields
    // carry the code and language into that request. Escaping keeps a quote in the code from
    // ending its attribute early. An unknown language such as "fr" is sent back unchanged. The
    // minimum of 6 stands both in minlength and in the weak texts, so they have to change
    // together.
    content += QStringLiteral(
                   "<form method=\"post\" action=\"/auth/action\">"
                   "<input type=\"hidden\" name=\"mode\" value=\"resetPassword\">"
                   "<input type=\"hidden\" name=\"oobCode\" value=\"%1\">"
                   "<input type=\"hidden\" name=\"lang\" value=\"%2\">"
                   "<label for=\"newPassword\">%3</label>"
                   "<input id=\"newPassword\" name=\"newPassword\" type=\"password\" "
                   "autocomplete=\"new-password\" minlength=\"6\" required autofocus>"
                   "<button type=\"submit\">%4</button></form>")
                   .arg(code.toHtmlEscaped(), language.toHtmlEscaped(),
                        tr8(t.newPassword).toHtmlEscaped(), tr8(t.save).toHtmlEscaped());
    return page(language, tr8(t.formTitle), content);
}

}  // namespace dorvane::plugins::auth
