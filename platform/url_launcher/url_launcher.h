#pragma once

#include <qcorotask.h>
#include <QUrl>

namespace dorvane::engine {
class BinaryMessenger;
}

namespace dorvane::platform {

// Opens the address outside the program, in the desktop's application for it
// (the browser for web addresses, the mail program for mailto:), and answers
// whether it was opened. An address without a scheme is never opened.
QCoro::Task<bool> launchUrl(engine::BinaryMessenger* messenger, QUrl url);

}  // namespace dorvane::platform
