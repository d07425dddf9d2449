/*
 * Runs an X server process for the object's lifetime, trying up to 50 display numbers and
 * publishing one only once its server is up.
 */
#include "tests/support/xvfb.h"

#include <QFile>

#include "tests/support/test_support.h"

namespace dorvane::test {

Xvfb::Xvfb(int firstDisplay) {
    for (int display = firstDisplay; display < firstDisplay + 50; ++display) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
            continue;
        m_process.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral(":%1").arg(display), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
             QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1600x1000x24")});
        if (!m_process.waitForStarted(5000))
            return;
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
        // An exit also ends the wait, so a server that could not take its number is noticed early.
        // The second state check tells that from success, and the loop tries the next number.
        if (waitUntil(
                [&] { return QFile::exists(socket) || m_process.state() == QProcess::NotRunning; },
                std::chrono::seconds(10)) &&
            m_process.state() == QProcess::Running) {
            m_display = QStringLiteral(":%1").arg(display);
            return;
        }
    }
}

Xvfb::~Xvfb() {
    m_process.terminate();
    m_process.waitForFinished(5000);
}

}  // namespace dorvane::test
