#pragma once

#include <QString>
#include <optional>

namespace dorvane::app {

// The checks of the page that approves a desktop sign-in. Each pattern must
// match the whole text: a trailing line break does not pass.

// A link is valid with a request id of exactly 43 ASCII letters, digits,
// "_" or "-", and the provider "google.com" or "apple.com".
bool isValidDesktopAuthLink(const QString& id, const QString& provider);

// The typed code, trimmed and in upper case, when it is exactly 8 of 0-9
// and A-F; none otherwise.
std::optional<QString> acceptableApprovalCode(const QString& typed);

}  // namespace dorvane::app
