/*
 * Joins, splits and converts Windows paths purely as text, without looking at the disk. Both
 * separators count wherever a path is taken apart, and the drive and UNC checks are shared by the
 * functions below.
 */
#include "open_file_dialog/windows_path.h"

namespace dorvane::open_file_dialog {

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool hasDrive(const QString& path) {
    // isLetter() accepts letters of every script, so the limit of 128 narrows it to A-Z and a-z.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter() &&
           path.at(0).unicode() < 128;
}

bool isUncPath(const QString& path) {
    return path.size() >= 2 && isSeparator(path.at(0)) && isSeparator(path.at(1));
}

}  // namespace

QString joinWindowsPath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || hasDrive(name) || isUncPath(name))
        return name;
    if (name.isEmpty())
        return folder;
    // "C:a.png" is relative to the drive's current folder; an added backslash would make it
    // "C:\a.png", in the root.
    const bool bareDrive = folder.size() == 2 && hasDrive(folder);
    if (bareDrive || isSeparator(folder.back()) || isSeparator(name.front()))
        return folder + name;
    return folder + QLatin1Char('\\') + name;
}

QString windowsFileName(const QString& path) {
    qsizetype end = path.size();
    // Trailing separators are skipped first, so "C:\Images\" gives "Images"; a path of separators
    // alone gives an empty name.
    while (end > 0 && isSeparator(path.at(end - 1)))
        --end;
    qsizetype start = end;
    while (start > 0 && !isSeparator(path.at(start - 1)))
        --start;
    // "C:logo.png": the drive is no part of the name.
    if (start == 0 && hasDrive(path) && end > 2)
        start = 2;
    return path.mid(start, end - start);
}

QUrl windowsFileUri(const QString& path) {
    QString forward = path;
    // fromLocalFile() converts backslashes on Windows only, so replacing them here gives the same
    // address on every build.
    forward.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QUrl::fromLocalFile(forward);
}

}  // namespace dorvane::open_file_dialog
