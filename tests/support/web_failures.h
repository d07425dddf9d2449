#pragma once

// Web calls that get no usable reply, brought about for screen tests: a
// stand-in of the test's own that the app's web clients use, whose routes
// answer too much or nothing, and which can go away altogether.

#include <QString>
#include <memory>

#include "tests/support/manual_time_limits.h"
#include "tests/support/web_service_stand_in.h"

namespace dorvane::test {

class AppWorld;

enum class WebFailure {
    unreachable,  // nothing listens at the service's address
    oversized,    // a reply larger than the client accepts
    timedOut,     // no answer before the call's time limit
    serverError,  // status 500 with a page that is not the service's own
    malformed,    // a success whose "draft" or "publicUrl" is of the wrong kind
};

const char* nameOf(WebFailure failure);

// Every failure, unreachable last (it takes the stand-in away).
inline constexpr WebFailure kWebFailures[] = {WebFailure::oversized, WebFailure::malformed,
                                              WebFailure::timedOut, WebFailure::serverError,
                                              WebFailure::unreachable};

// A part of the English detail the debug output gives for the failure;
// for serverError, `refusal`: the client's fixed message.
QString debugDetailOf(WebFailure failure, const QString& refusal);

// What a screen in `language` ("tr", "en", "de") says for a failure that
// the web client itself raises or a reply it cannot read (not
// serverError, which the service's client turns into its own fixed message).
QString webFailureText(WebFailure failure, const QString& language);

class FailingWebService {
public:
    // From the world's next start, its web clients call this stand-in, with
    // time limits that pass when settle() says so.
    explicit FailingWebService(AppWorld& world);
    ~FailingWebService();

    // Makes the next call of `route` fail that way; `success` is the
    // route's status of success. Unreachable takes the stand-in away for
    // good: it comes last.
    void arrange(WebFailure failure, const QString& route, int success = 200);
    // Once the screen has made its call: a timed-out call gets its time
    // limit expired. Answers whether all went as the failure needs.
    bool settle(WebFailure failure, const QString& route);

private:
    std::unique_ptr<WebServiceStandIn> m_service;
    ManualTimeLimits m_limits;
    int m_calls = 0;
};

}  // namespace dorvane::test
