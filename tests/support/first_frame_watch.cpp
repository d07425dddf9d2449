#include "tests/support/first_frame_watch.h"

#include <xcb/xcb.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdlib>
#include <thread>

namespace dorvane::test {

namespace {

// One pixel of the root window, as 0xRRGGBB; nothing when it cannot be read.
std::optional<QRgb> rootPixel(xcb_connection_t* connection, xcb_window_t root, QPoint at) {
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(at.x()),
                      static_cast<int16_t>(at.y()), 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<QRgb> pixel;
    if (xcb_get_image_data_length(reply) >= 3) {
        // 24-bit TrueColor, little-endian: blue, green, red (, pad).
        const uint8_t* data = xcb_get_image_data(reply);
        pixel = qRgb(data[2], data[1], data[0]);
    }
    std::free(reply);
    return pixel;
}

// The time on a processor of each thread of `pid` so far, in nanoseconds:
// the first field of /proc/<pid>/task/<tid>/schedstat.
void readCpuTimes(qint64 pid, FirstFrame& frame) {
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    qint64 all = 0;
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const qint64 ns = stat.readAll().split(' ').value(0).toLongLong();
        all += ns;
        if (tid.toLongLong() == pid)
            frame.mainThreadCpu = std::chrono::microseconds(ns / 1000);
    }
    frame.processCpu = std::chrono::microseconds(all / 1000);
}

}  // namespace

std::optional<FirstFrame> startAndWatchFirstFrame(QProcess& process, const QString& program,
                                                  const QStringList& arguments,
                                                  const QString& display, QPoint where,
                                                  std::chrono::milliseconds timeout) {
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    std::optional<FirstFrame> seen;
    if (const std::optional<QRgb> before = rootPixel(connection, root, where)) {
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        // A round trip to the server takes some tens of microseconds; a short
        // pause between them leaves the processor to the program.
        while (clock.elapsed() < timeout.count()) {
            const std::optional<QRgb> now = rootPixel(connection, root, where);
            if (!now)
                break;
            if (*now != *before) {
                seen = FirstFrame{QColor(*now),
                                  std::chrono::microseconds(clock.nsecsElapsed() / 1000)};
                readCpuTimes(process.processId(), *seen);
                break;
            }
            if (process.waitForFinished(0))
                break;  // it ended without drawing there
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    xcb_disconnect(connection);
    return seen;
}

}  // namespace dorvane::test
