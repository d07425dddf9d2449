#include "plugins/firebase_auth/secrets.h"

#include <sodium.h>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace dorvane::plugins::auth {

QString hashPassword(const QString& password) {
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("Password hashing ran out of memory.");
    }
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& hash, const QString& password) {
    const QByteArray stored = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return !stored.isEmpty() &&
           crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

QString randomText(int length, QLatin1StringView alphabet) {
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        text.append(QLatin1Char(alphabet[static_cast<qsizetype>(
            randombytes_uniform(static_cast<uint32_t>(alphabet.size())))]));
    }
    return text;
}

QString randomToken(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), static_cast<size_t>(raw.size()));
    return QString::fromLatin1(
        raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString sha256Hex(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QByteArray readOrCreateKeyFile(const QString& path, int size) {
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = existing.read(size + 1);
        existing.close();
        if (key.size() == size) {
            constexpr auto othersMask = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                        QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::WriteOther | QFileDevice::ExeOther;
            if (QFileInfo(path).permissions() & othersMask)
                QFile::setPermissions(path, ownerOnly);
            return key;
        }
        QFile::remove(path);
    }
    QByteArray key(size, Qt::Uninitialized);
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    // A new file only: two processes starting at once must not both write
    // a key; the loser reads the winner's.
    if (!writeNewPrivateFile(path, key)) {
        QFile again(path);
        if (again.open(QIODevice::ReadOnly)) {
            const QByteArray other = again.readAll();
            if (other.size() == size)
                return other;
        }
        throw std::runtime_error("The sign-in key file could not be written.");
    }
    return key;
}

bool writeNewPrivateFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return false;
    }
    file.close();
    return true;
}

}  // namespace dorvane::plugins::auth
