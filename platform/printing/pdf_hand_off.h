#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QString>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::platform {

// The printing plugin's PDF hand-off: gives the platform a finished PDF
// under a file name; answers whether the platform handled it. Failures of
// the channel arrive as PlatformException.
QCoro::Task<bool> handOffPdf(engine::BinaryMessenger* messenger, QByteArray bytes,
                             QString fileName);

}  // namespace dorvane::platform
