#pragma once

#include <QWidget>
#include <functional>

namespace dorvane::app {

using WidgetFactory = std::function<QWidget*()>;

// The screens a gate shows in the place of a route. They belong to the
// features above this layer, so the app root hands them in (appGateScreens)
// and the gates only decide which one is due.
struct GateScreens {
    WidgetFactory onboarding;
    WidgetFactory signIn;
    WidgetFactory emailVerification;
    WidgetFactory companySetup;
    // What "/" shows to a signed-in user with an organisation.
    WidgetFactory home;
    // The app lock in front of signed-in content; the child is made when it
    // may be shown.
    std::function<QWidget*(WidgetFactory child)> appLock;
};

}  // namespace dorvane::app
