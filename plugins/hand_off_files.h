#pragma once

// Shared by the printing and share plugins: a document handed to another
// program is written under the user's cache folder first, under a name that
// cannot leave that folder.

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>
#include <optional>

#include "engine/save_file.h"

namespace dorvane::plugins {

// A name of the caller's choosing reduced to a plain file name: separators,
// control characters and ".." sequences cannot survive, nor a leading dot.
inline QString cleanHandOffFileName(const QString& name, const QString& fallback) {
    QString clean;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            clean += QLatin1Char('_');
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c.category() != QChar::Other_Format)
            clean += c;
    }
    while (clean.contains(QStringLiteral("..")))
        clean.replace(QStringLiteral(".."), QStringLiteral("."));
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    clean = clean.trimmed();
    if (clean.isEmpty())
        return fallback;
    constexpr qsizetype kMaxLength = 150;
    if (clean.size() > kMaxLength) {
        const QString suffix = QFileInfo(clean).completeSuffix().right(10);
        clean = clean.left(kMaxLength - suffix.size() - 1) + QLatin1Char('.') + suffix;
    }
    return clean;
}

// Writes the bytes to <cache>/<folder>/<clean name> and answers the path, or
// nothing when the file could not be written there (with the reason in
// `why`, when given).
inline std::optional<QString> writeHandOffFile(const QString& folder, const QString& name,
                                               const QString& fallbackName, const QByteArray& bytes,
                                               QString* why = nullptr) {
    auto fail = [why](const QString& reason) -> std::optional<QString> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        return fail(QStringLiteral("There is no cache folder."));
    QDir dir(base + QLatin1Char('/') + folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("The folder %1 cannot be made.")
                        .arg(QDir::toNativeSeparators(dir.absolutePath())));
    const QString path = dir.absoluteFilePath(cleanHandOffFileName(name, fallbackName));
    // The cleaned name has no separator, so the file lies in the folder; the
    // check keeps that true should the cleaning ever change.
    if (QFileInfo(path).absolutePath() != dir.absolutePath())
        return fail(QStringLiteral("The file name leaves its folder."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    QString notWritten;
    if (file.write(bytes) != bytes.size() || !engine::commitWhole(file, &notWritten))
        return fail(notWritten.isEmpty() ? file.errorString() : notWritten);
    return path;
}

}  // namespace dorvane::plugins
