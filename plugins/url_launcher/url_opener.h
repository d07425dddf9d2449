#pragma once

#include <QUrl>
#include <QtCore/qglobal.h>
#include <functional>

#if defined(DORVANE_PLUGIN_BUILD)
#define DORVANE_URL_LAUNCHER_API Q_DECL_EXPORT
#else
#define DORVANE_URL_LAUNCHER_API Q_DECL_IMPORT
#endif

namespace dorvane::plugins {

// How the URL launcher hands an address to the desktop: `done` is called once
// with whether it was opened. The default runs xdg-open.
using UrlOpenerDone = std::function<void(bool opened)>;
using UrlOpener = std::function<void(const QUrl& url, UrlOpenerDone done)>;

// Replaces the opener for the whole process; an empty one restores xdg-open.
// Tests put their own in place so that nothing reaches a real browser.
DORVANE_URL_LAUNCHER_API void setUrlOpener(UrlOpener opener);

}  // namespace dorvane::plugins
