/*
 * Chooses the message for a failed action by rethrowing the stored exception and sorting it by
 * type: web failures get localised wording, and everything else goes on to the general errorText.
 */
#include "app/core/web/web_failure_text.h"

#include "app/core/design_system/screen_guard.h"
#include "app/core/localization/app_localizations.h"
#include "app/core/web/web_service.h"
#include "platform/http/http_exception.h"

namespace dorvane::app {

namespace {

QString failureText(platform::http::HttpFailure failure, const AppLocalizations& texts) {
    using platform::http::HttpFailure;
    switch (failure) {
        case HttpFailure::Unreachable:
            return texts.webUnreachable();
        case HttpFailure::TimedOut:
            return texts.webTimedOut();
        case HttpFailure::Broken:
            return texts.webBroken();
        case HttpFailure::TooLarge:
        case HttpFailure::Unreadable:
            return texts.webUnreadableReply();
    }
    return texts.webBroken();
}

}  // namespace

QString shownErrorText(std::exception_ptr error, const AppLocalizations& texts) {
    try {
        // A null pointer cannot be rethrown, so it skips the handlers and reaches errorText as it
        // is.
        if (error)
            std::rethrow_exception(error);
    } catch (const platform::http::HttpException& e) {
        return failureText(e.failure(), texts);
    } catch (const UnreadableReplyError&) {
        // Only this subclass is caught; a plain TypeError falls through to the catch-all and keeps
        // its own message.
        return texts.webUnreadableReply();
    } catch (...) {
    }
    return errorText(error);
}

}  // namespace dorvane::app
