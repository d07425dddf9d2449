#pragma once

#include <qcorotask.h>
#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::platform {

// A file made in memory for sharing.
struct ShareFile {
    QString name;
    QByteArray bytes;
    QString mimeType;
};

// What to share and how to present it: the message text, the subject (for
// mail), the sheet's title and the window rectangle it is anchored to.
struct ShareRequest {
    QList<ShareFile> files;
    QString subject;
    QString text;
    QString title;
    QRectF origin;
};

// The share plugin: hands the files and texts to the platform's share
// facility; answers whether it could open it. Failures of the channel arrive
// as PlatformException.
QCoro::Task<bool> shareFiles(engine::BinaryMessenger* messenger, ShareRequest request);

}  // namespace dorvane::platform
