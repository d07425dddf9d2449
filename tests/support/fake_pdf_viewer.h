#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace dorvane::test {

// The desktop's programs for the PDF hand-off: a folder put first (alone)
// on PATH holding an "xdg-open" that writes the path it was given to a log.
// Without it, no program can open PDFs and the hand-off is not handled.
class FakePdfViewer {
public:
    explicit FakePdfViewer(bool installed = true);
    ~FakePdfViewer();
    void install();
    void uninstall();
    // The PDFs opened so far, oldest first, read back from where the
    // hand-off wrote them.
    QList<QByteArray> openedPdfs() const;
    QStringList openedPaths() const;

    // The desktop's mail composer (xdg-email, which the share sheet
    // starts): it records its arguments, one call per entry.
    void installMailer();
    QList<QStringList> mailerCalls() const;
    // PATH as it was before this folder took its place: for a test's own
    // programs (an X server, the program itself).
    QByteArray systemPath() const { return m_oldPath; }

private:
    QTemporaryDir m_bin;
    QByteArray m_oldPath;
};

}  // namespace dorvane::test
