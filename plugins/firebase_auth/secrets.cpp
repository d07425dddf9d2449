#include "plugins/firebase_auth/secrets.h"

#include <sodium.h>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <stdexcept>

#include <unistd.h>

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
    // A second round reads the key of another copy of the program that put
    // its key in place first.
    for (int round = 0; round < 2; ++round) {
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
            // Keys appear whole (below): one of another size is what an
            // interrupted write left.
            QFile::remove(path);
        }
        QByteArray key(size, Qt::Uninitialized);
        randombytes_buf(key.data(), static_cast<size_t>(key.size()));
        // Written whole under a name of its own, then given the key's name
        // only if no key has it yet: two copies of the program starting at
        // once never read a half-written key, and both end with the one
        // that was first in place.
        const QString written = path + QStringLiteral(".new-") + randomToken(9);
        if (!writeNewPrivateFile(written, key))
            break;
        const bool placed = ::link(QFile::encodeName(written).constData(),
                                   QFile::encodeName(path).constData()) == 0;
        const int linkError = placed ? 0 : errno;
        QFile::remove(written);
        if (placed)
            return key;
        if (linkError != EEXIST)
            break;
    }
    throw std::runtime_error("The sign-in key file could not be written.");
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
