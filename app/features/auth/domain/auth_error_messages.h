#pragma once

#include <QString>
#include <exception>
#include <optional>

namespace dorvane::app {

// The sign-in screen's texts for failures. The messages mapped from codes are
// Turkish in every language; `generic` is the screen's "something went
// wrong" text in its own language.

// The message of an error of the sign-in service, by its code.
QString friendlyMessage(const QString& code, const QString& message, const QString& generic);
// The message of an error of another cloud service (the document store), by
// its code.
QString firebaseMessage(const QString& code, const QString& message, const QString& generic);

// What a failed sign-in or registration shows: the sign-in service's errors
// through friendlyMessage, other cloud errors through firebaseMessage,
// anything else as its text with every "Exception: " removed (`generic`
// when that leaves nothing).
QString signInFailureMessage(std::exception_ptr error, const QString& generic);

// The one debug line of a failed sign-in or registration: the error's kind,
// its code and its message, separated by " - ".
QString signInFailureDebugLine(std::exception_ptr error);

// Whether a failed Google or Apple sign-in was the person giving up, which
// the screen answers with silence.
bool isSocialSignInCancellation(std::exception_ptr error);

// What a failed Google or Apple sign-in shows: friendlyMessage for the
// sign-in service's errors, else one fixed message (a hand-off that timed
// out or could not open the browser included).
QString socialSignInFailureMessage(std::exception_ptr error, const QString& generic);

// The sign-in service's own message when the error is one of its errors
// (possibly empty); none for any other failure.
std::optional<QString> signInServiceMessage(std::exception_ptr error);

// The fixed message of a failed Google or Apple sign-in.
QString socialSignInFailedText();

}  // namespace dorvane::app
