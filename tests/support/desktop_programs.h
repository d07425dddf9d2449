#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace dorvane::test {

// Stands in for the desktop's programs (xdg-open, xdg-email): a folder put
// alone on PATH while it lives, holding scripts that write the arguments
// they were started with to a log, one per line. Without scripts, the
// programs cannot be found at all.
class DesktopPrograms {
public:
    explicit DesktopPrograms(const QStringList& programs);
    ~DesktopPrograms();
    DesktopPrograms(const DesktopPrograms&) = delete;
    DesktopPrograms& operator=(const DesktopPrograms&) = delete;

    // The arguments of the program's last start, once it has run; the log
    // is taken, so the next call waits for the next start.
    QStringList arguments(const QString& program) const;
    // Whether the program has been started since its log was last taken.
    bool wasStarted(const QString& program) const;

private:
    QTemporaryDir m_bin;
    QByteArray m_oldPath;
};

// The file at `path`, or an empty array.
QByteArray readFileBytes(const QString& path);

}  // namespace dorvane::test
