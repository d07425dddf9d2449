/*
 * Puts a private folder of recording scripts on PATH and reads back what they recorded. The
 * constructor swaps PATH and the destructor restores the saved value, so objects whose lifetimes
 * overlap must end in reverse order. Each script writes a temporary log and then renames it, so a
 * log that exists under its final name is already complete.
 */
#include "tests/support/desktop_programs.h"

#include <QFile>

#include "tests/support/test_support.h"

namespace dorvane::test {

DesktopPrograms::DesktopPrograms(const QStringList& programs) : m_oldPath(qgetenv("PATH")) {
    for (const QString& program : programs) {
        QFile script(m_bin.filePath(program));
        script.open(QIODevice::WriteOnly);
        // Only shell built-ins and absolute paths: PATH holds this folder alone.
        script.write(
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.log.tmp\"\n"
            "/bin/mv \"$0.log.tmp\" \"$0.log\"\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    }
    qputenv("PATH", m_bin.path().toUtf8());
}

DesktopPrograms::~DesktopPrograms() {
    qputenv("PATH", m_oldPath);
}

QStringList DesktopPrograms::arguments(const QString& program) const {
    QFile log(m_bin.filePath(program + QStringLiteral(".log")));
    if (!waitUntil([&] { return log.exists(); }))
        return {};
    log.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    // Each argument ends in a newline, so the split leaves one empty piece at the end: "a\nb\n"
    // gives "a", "b" and "". A start without arguments leaves an empty log, which ends up as an
    // empty list.
    lines.removeLast();
    QFile::remove(log.fileName());
    return lines;
}

bool DesktopPrograms::wasStarted(const QString& program) const {
    return QFile::exists(m_bin.filePath(program + QStringLiteral(".log")));
}

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace dorvane::test
