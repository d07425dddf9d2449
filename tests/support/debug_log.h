#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace dorvane::test {

// Collects the debug output (qDebug and friends) while it lives, from every
// thread, and passes nothing on.
class DebugLogCapture {
public:
    DebugLogCapture();
    ~DebugLogCapture();
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    QStringList lines() const;
    // The lines that start with the prefix.
    QStringList linesStartingWith(const QString& prefix) const;

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message);

    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

}  // namespace dorvane::test
