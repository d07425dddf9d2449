#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace dorvane::test {

// Points the program's local data folder (DORVANE_DATA_DIR) at a temporary
// folder of its own while it lives, and gives back what was there before.
// Make it before the TestEngine.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    ScopedDataDir(const ScopedDataDir&) = delete;
    ScopedDataDir& operator=(const ScopedDataDir&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_hadPrevious = false;
    QByteArray m_previous;
};

}  // namespace dorvane::test
