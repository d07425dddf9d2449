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
struct FirstFrame {
    QColor color;
    std::chrono::microseconds sinceStart{0};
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
