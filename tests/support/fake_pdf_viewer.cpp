#include "tests/support/fake_pdf_viewer.h"

#include <QFile>

#include "tests/support/desktop_programs.h"

namespace dorvane::test {

FakePdfViewer::FakePdfViewer(bool installed) : m_oldPath(qgetenv("PATH")) {
    // Only shell built-ins and absolute paths: PATH holds this folder alone.
    qputenv("PATH", m_bin.path().toUtf8());
    if (installed)
        install();
}

FakePdfViewer::~FakePdfViewer() {
    qputenv("PATH", m_oldPath);
}

void FakePdfViewer::install() {
    QFile script(m_bin.filePath(QStringLiteral("xdg-open")));
    script.open(QIODevice::WriteOnly);
    script.write(
        "#!/bin/sh\n"
        "printf '%s\\n' \"$1\" >> \"$0.log\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Removes only the script. Its log stays, so paths opened earlier are still reported, and a later
// install() goes on adding to them.
void FakePdfViewer::uninstall() {
    QFile::remove(m_bin.filePath(QStringLiteral("xdg-open")));
}

QStringList FakePdfViewer::openedPaths() const {
    QFile log(m_bin.filePath(QStringLiteral("xdg-open.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    // Drops the empty piece that the split leaves after the final newline.
    lines.removeAll(QString());
    return lines;
}

void FakePdfViewer::installMailer() {
    QFile script(m_bin.filePath(QStringLiteral("xdg-email")));
    script.open(QIODevice::WriteOnly);
    // One argument per line, each call ended by a line of its own.
    script.write(
        "#!/bin/sh\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$0.log\"; done\n"
        "printf '%s\\n' '--end-of-call--' >> \"$0.log\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QList<QStringList> FakePdfViewer::mailerCalls() const {
    QFile log(m_bin.filePath(QStringLiteral("xdg-email.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> calls;
    QStringList current;
    // The lines "a", "b", "--end-of-call--" become one entry holding "a" and "b". Lines after the
    // last marker belong to a call still being written and are left out. Empty lines are skipped,
    // so an empty argument does not appear in the result.
    for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
        if (line == QLatin1String("--end-of-call--")) {
            calls.append(current);
            current.clear();
        } else if (!line.isEmpty()) {
            current.append(line);
        }
    }
    return calls;
}

// Reads the files now, not when they were opened. A file that can no longer be read gives an empty
// array, so the entries still line up with openedPaths().
QList<QByteArray> FakePdfViewer::openedPdfs() const {
    QList<QByteArray> pdfs;
    for (const QString& path : openedPaths())
        pdfs.append(readFileBytes(path));
    return pdfs;
}

}  // namespace dorvane::test
