/*
 * Routes Qt's process-wide message handler into a list of lines. The static handler finds its
 * object through one global pointer, so one capture may live at a time.
 */
#include "tests/support/debug_log.h"

#include <atomic>

namespace dorvane::test {

namespace {
std::atomic<DebugLogCapture*> g_active{nullptr};
}

DebugLogCapture::DebugLogCapture() {
    // Set before the handler is installed, so that the first message already finds the capture.
    g_active = this;
    m_previous = qInstallMessageHandler(&DebugLogCapture::handler);
}

DebugLogCapture::~DebugLogCapture() {
    qInstallMessageHandler(m_previous);
    g_active = nullptr;
}

void DebugLogCapture::handler(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (DebugLogCapture* capture = g_active.load()) {
        QMutexLocker lock(&capture->m_mutex);
        capture->m_lines.append(message);
    }
}

QStringList DebugLogCapture::lines() const {
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

QStringList DebugLogCapture::linesStartingWith(const QString& prefix) const {
    QStringList matching;
    for (const QString& line : lines())
        if (line.startsWith(prefix))
            matching.append(line);
    return matching;
}

}  // namespace dorvane::test
