#pragma once

#include <QString>
#include <exception>

namespace dorvane::app {

class AppLocalizations;

// The text a screen shows for a failure of its action: a web call that got
// no usable reply (no connection, time-out, broken, oversized or unreadable
// reply) in the words of `texts`, whose English detail belongs to the debug
// output; any other failure as errorText gives it (the message it carries,
// such as the web service's own refusal).
QString shownErrorText(std::exception_ptr error, const AppLocalizations& texts);

}  // namespace dorvane::app
