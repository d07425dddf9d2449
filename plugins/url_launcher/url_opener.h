#pragma once

#include <QUrl>
#include <functional>

namespace dorvane::plugins {

// How the URL launcher hands an address to the desktop: `done` is called once
// with whether it was opened. The default runs xdg-open.
using UrlOpenerDone = std::function<void(bool opened)>;
using UrlOpener = std::function<void(const QUrl& url, UrlOpenerDone done)>;

// Replaces the opener for the whole process; an empty one restores xdg-open.
// Tests put their own in place so that nothing reaches a real browser.
void setUrlOpener(UrlOpener opener);

}  // namespace dorvane::plugins
