/*
 * Turns a verification or password-reset request into a localised mail and stores it as a message
 * file in a private directory; nothing here sends it. verificationMail() and passwordResetMail()
 * pick a language's texts and let compose() fill them, giving an OutgoingMail whose body still has
 * plain "\n" line ends. writeToOutbox() then secures the directory, has composeEml() add headers
 * and convert line ends, and writes the result under a fresh name. No state is kept between calls;
 * failures to store a mail are reported by exception.
 */
#include "plugins/firebase_auth/mail_outbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUrl>
#include <stdexcept>

#include "build_settings.h"
#include "engine/owner_only_files.h"
#include "plugins/firebase_auth/secrets.h"

namespace dorvane::plugins::auth {

namespace {

QString product() {
    return QString::fromUtf8(build::kProductName);
}

// The part after "@" in the From address and the Message-ID. A site setting without a scheme
// parses as a bare path and has no host, so it ends up as "localhost" too.
QString senderDomain() {
    const QString host = QUrl(QString::fromUtf8(build::kSiteUrl)).host();
    return host.isEmpty() ? QStringLiteral("localhost") : host;
}

// An RFC 2047 encoded header value, split into encoded words of at most 75
// characters at character boundaries; plain ASCII stays as it is.
QByteArray encodeHeaderText(const QString& text) {
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    }
    // Control characters count as not plain above, so a line break inside a name or subject is
    // Base64-encoded here and cannot start a header line of its own. Empty text takes this return
    // and stays empty.
    if (ascii)
        return text.toLatin1();
    QList<QByteArray> words;
    QByteArray chunk;
    // Whole code points, not UTF-16 units: a character outside the basic plane is a surrogate
    // pair, and splitting it would leave both encoded words with broken UTF-8.
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const QByteArray bytes =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1).toUtf8();
        // The limit follows from the 75 characters: 45 bytes become 60 Base64 characters, and the
        // 12 of "=?UTF-8?B?" and "?=" make 72. A two-byte letter arriving at 44 bytes starts the
        // next word.
        if (chunk.size() + bytes.size() > 45) {
            words.append(chunk);
            chunk.clear();
        }
        chunk.append(bytes);
    }
    if (!chunk.isEmpty())
        words.append(chunk);
    QByteArray out;
    for (const QByteArray& w : words) {
        // The leading space marks a folded continuation of the same header; readers drop the white
        // space between adjacent encoded words, so the text joins up again.
        if (!out.isEmpty())
            out.append("\r\n ");
        out.append("=?UTF-8?B?" + w.toBase64() + "?=");
    }
    return out;
}

// The mails' texts; %1 is the greeting, %2 the product, %3 the address and
// %4 the link.
struct MailTexts {
    const char* hello;       // without a name
    const char* helloNamed;  // %1: the name
    // In both subjects %1 is the product, not the greeting, because compose() fills them with that
    // one argument.
    const char* verifySubject;
    const char* verifyBody;
    const char* resetSubject;
    const char* resetBody;
};

// The periods of 3 days and 1 hour are fixed words in each language; compose() does not derive
// them, so they have to agree with how long the links passed in really work.
constexpr MailTexts kTurkish{
    "Merhaba,",
    "Merhaba %1,",
    "%1 için e-posta adresinizi doğrulayın",
    "%1\n\n%2 hesabınızın e-posta adresini (%3) doğrulamak için aşağıdaki bağlantıyı "
    "açın:\n\n%4\n\n"
    "Bağlantı 3 gün geçerlidir ve yalnızca bir kez kullanılabilir. Bu hesabı siz oluşturmadıysanız "
    "bu "
    "e-postayı dikkate almayın.\n\n%2 ekibi\n",
    "%1 şifrenizi sıfırlayın",
    "%1\n\n%2 hesabınız (%3) için yeni bir şifre belirlemek üzere aşağıdaki bağlantıyı "
    "açın:\n\n%4\n\n"
    "Bağlantı 1 saat geçerlidir ve yalnızca bir kez kullanılabilir. Şifre sıfırlamayı siz "
    "istemediyseniz "
    "bu e-postayı dikkate almayın; şifreniz değişmez.\n\n%2 ekibi\n",
};
constexpr MailTexts kGerman{
    "Hallo,",
    "Hallo %1,",
    "Bestätigen Sie Ihre E-Mail-Adresse für %1",
    "%1\n\nöffnen Sie den folgenden Link, um die E-Mail-Adresse (%3) Ihres %2-Kontos zu "
    "bestätigen:\n\n"
    "%4\n\nDer Link ist 3 Tage gültig und kann nur einmal verwendet werden. Wenn Sie dieses Konto "
    "nicht "
    "angelegt haben, ignorieren Sie diese E-Mail.\n\nIhr %2-Team\n",
    "Setzen Sie Ihr %1-Passwort zurück",
    "%1\n\nöffnen Sie den folgenden Link, um ein neues Passwort für Ihr %2-Konto (%3) "
    "festzulegen:\n\n"
    "%4\n\nDer Link ist 1 Stunde gültig und kann nur einmal verwendet werden. Wenn Sie das "
    "Zurücksetzen "
    "nicht angefordert haben, ignorieren Sie diese E-Mail; Ihr Passwort bleibt unverändert.\n\nIhr "
    "%2-Team\n",
};
constexpr MailTexts kEnglish{
    "Hello,",
    "Hello %1,",
    "Verify your email address for %1",
    "%1\n\nOpen the link below to verify the email address (%3) of your %2 account:\n\n%4\n\n"
    "The link is valid for 3 days and can be used once. If you did not create this account, you "
    "can "
    "ignore this email.\n\nThe %2 team\n",
    "Reset your %1 password",
    "%1\n\nOpen the link below to set a new password for your %2 account (%3):\n\n%4\n\n"
    "The link is valid for 1 hour and can be used once. If you did not ask to reset your password, "
    "you "
    "can ignore this email; your password stays unchanged.\n\nThe %2 team\n",
};

const MailTexts& textsFor(const QString& language) {
    // The match is exact and case-sensitive: "de" gives German, while "de-DE" or "DE" falls
    // through to English.
    if (language == QLatin1String("tr"))
        return kTurkish;
    if (language == QLatin1String("de"))
        return kGerman;
    return kEnglish;
}

OutgoingMail compose(const char* kind, const QString& to, const QString& displayName,
                     const char* subject, const char* body, const MailTexts& texts,
                     const QString& link) {
    // A name of nothing but spaces counts as no name, which avoids a greeting like "Hello  ,".
    const QString name = displayName.trimmed();
    const QString hello = name.isEmpty() ? QString::fromUtf8(texts.hello)
                                         : QString::fromUtf8(texts.helloNamed).arg(name);
    // The four values go in with one arg() call, which replaces all places in a single pass.
    // Chained calls would search text already inserted, so a "%20" in the link or a "%2" in a
    // display name could be taken for a placeholder.
    return OutgoingMail{QString::fromLatin1(kind), to, QString::fromUtf8(subject).arg(product()),
                        QString::fromUtf8(body).arg(hello, product(), to, link)};
}

}  // namespace

OutgoingMail verificationMail(const QString& language, const QString& to,
                              const QString& displayName, const QString& link) {
    const MailTexts& t = textsFor(language);
    return compose("verify-email", to, displayName, t.verifySubject, t.verifyBody, t, link);
}

OutgoingMail passwordResetMail(const QString& language, const QString& to, const QString& link) {
    const MailTexts& t = textsFor(language);
    return compose("reset-password", to, {}, t.resetSubject, t.resetBody, t, link);
}

QByteArray composeEml(const OutgoingMail& mail) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The C locale keeps day and month names English, as the header format demands, whatever the
    // user's locale. The fixed offset is right because the time is already UTC.
    const QString date = QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
                         QStringLiteral(" +0000");
    QByteArray out;
    out +=
        "From: " + encodeHeaderText(product()) + " <noreply@" + senderDomain().toLatin1() + ">\r\n";
    out += "To: <" + mail.to.toUtf8() + ">\r\n";
    out += "Subject: " + encodeHeaderText(mail.subject) + "\r\n";
    out += "Date: " + date.toLatin1() + "\r\n";
    out += "Message-ID: <" + randomToken(18).toLatin1() + "@" + senderDomain().toLatin1() + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: 8bit\r\n";
    out += "\r\n";
    QString body = mail.body;
    // Bringing all line ends to "\n" first keeps an existing "\r\n" from turning into "\r\r\n" in
    // the next step.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out += body.toUtf8().replace("\n", "\r\n");
    return out;
}

QString writeToOutbox(const QString& outboxDir, const OutgoingMail& mail) {
    // Also an outbox made readable by others before is closed again.
    if (!engine::ensureOwnerOnlyDir(outboxDir))
        throw std::runtime_error("The mail outbox could not be created owner-only.");
    // The UTC time in front makes names sort by age, and the random part separates mails of the
    // same second. Should a name still exist, writeNewPrivateFile() refuses it and the call throws
    // instead of overwriting.
    const QString name =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")) +
        QLatin1Char('-') + mail.kind + QLatin1Char('-') +
        randomText(8, QLatin1StringView("abcdefghijklmnopqrstuvwxyz0123456789")) +
        QStringLiteral(".eml");
    const QString path = QDir(outboxDir).filePath(name);
    if (!writeNewPrivateFile(path, composeEml(mail))) {
        throw std::runtime_error("The mail could not be written to the outbox.");
    }
    return path;
}

}  // namespace dorvane::plugins::auth
