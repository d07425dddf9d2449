#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "app/core/web/web_service.h"
#include "tests/support/manual_time_limits.h"
#include "tests/support/sign_in_world.h"
#include "tests/support/web_service_stand_in.h"

namespace dorvane::test {

// What the web clients' tests share: the real sign-in plugin (with one
// account signed up and signed in, unless asked otherwise), the web-service
// stand-in, and time limits that pass when the test expires them.
class WebClientTest : public ::testing::Test {
protected:
    explicit WebClientTest(bool signedIn = true);

    // The service at the stand-in's address, its calls timed by `limits`.
    app::WebService web() const;
    // The ID token the sign-in client hands out now (cached while fresh).
    QString idToken() const;
    QString uid() const;

    SignInWorld world;
    WebServiceStandIn server;
    ManualTimeLimits limits;
};

}  // namespace dorvane::test
