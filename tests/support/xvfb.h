#pragma once

#include <QProcess>
#include <QString>

namespace dorvane::test {

// An X server of our own for a test, on the first free display number from
// `firstDisplay` on (tests running side by side start from different ones).
// The display is empty when no server could be started.
class Xvfb {
public:
    explicit Xvfb(int firstDisplay = 91);
    ~Xvfb();

    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

}  // namespace dorvane::test
