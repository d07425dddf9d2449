#pragma once

#include <QColor>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <chrono>
#include <optional>

namespace dorvane::test {

// What the display shows at one point when something is first drawn there
// over the bare screen, and how long after the program's start that was.
// With it the processor time the program had used by then (from the
// kernel's scheduler statistics; zero where they cannot be read): steadier
// than the wall time on a busy machine, where it mostly waits its turn.
struct FirstFrame {
    QColor color;
    std::chrono::microseconds sinceStart{0};
    std::chrono::microseconds mainThreadCpu{0};
    std::chrono::microseconds processCpu{0};  // all of its threads
};

// Starts `process` (already set up) on the X server `display` and watches
// the screen point `where` from outside, as any client of the server sees
// it, until its colour first differs from what was there before the start.
// Nothing when the program drew nothing there within `timeout` (or the
// server could not be reached). The process keeps running.
std::optional<FirstFrame> startAndWatchFirstFrame(
    QProcess& process, const QString& program, const QStringList& arguments, const QString& display,
    QPoint where, std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace dorvane::test
