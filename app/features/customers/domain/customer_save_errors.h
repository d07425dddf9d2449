#pragma once

#include <QString>

namespace dorvane::app {

// What the customer dialog says when its write fails. The messages are
// Turkish whatever the screen's language; only the generic one, which the
// caller gives in the screen's language, follows it.

// A failure of the document database, by its code (compared exactly).
QString firebaseSaveError(const QString& code);

// Any other failure, by its text: "permission-denied", "unavailable" or
// "network" anywhere in it (any case), else `genericMessage`.
QString customerSaveError(const QString& errorText, const QString& genericMessage);

}  // namespace dorvane::app
