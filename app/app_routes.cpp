#include "app/app_routes.h"

#include "app/core/domain/quote.h"
#include "app/core/domain/service_form.h"
#include "app/core/routing/app_gate.h"
#include "app/core/routing/tenant_guard.h"
#include "app/core/theme/app_page_transitions.h"
#include "app/routes/route_screens.h"
#include "platform/router/navigation_shell.h"

namespace dorvane::app {

namespace {

using platform::GoRoute;
using platform::RouteState;

using Factory = std::function<QWidget*()>;

// A route open to everyone, and a branch of the app's shell.
GoRoute open(const char* path, Factory build) {
    return GoRoute{QString::fromLatin1(path), [build](const RouteState&) { return build(); }};
}

// A route behind the tenant guard. `prepare` takes what the screen needs
// from the navigation at once (a missing record fails the route there) and
// gives the factory the guard calls when the screen may be shown.
GoRoute guarded(const char* path, std::function<Factory(const RouteState&)> prepare) {
    // prepare(state) runs before the guard is constructed, so a RouteError thrown there leaves no
    // half-made guard behind.
    return GoRoute{QString::fromLatin1(path), [prepare](const RouteState& state) -> QWidget* {
                       return new TenantGuard(appGateScreens(), prepare(state));
                   }};
}

// For screens that need nothing from the navigation. A function without parameters cannot be
// called with a RouteState, so it does not fit the overload above and is wrapped here.
GoRoute guarded(const char* path, QWidget* (*build)()) {
    return guarded(path, [build](const RouteState&) -> Factory { return build; });
}

// The record the edit and detail routes are given; every caller passes one,
// and a navigation without it shows the router's error page.
template <typename T>
const T& requireExtra(const RouteState& state, const char* what) {
    if (const T* record = state.extraAs<T>())
        return *record;
    // For /quotes/edit without a Quote the text reads: The quote editor needs the record as the
    // navigation's extra.
    throw platform::RouteError(QStringLiteral("%1 needs the record as the navigation's extra.")
                                   .arg(QString::fromLatin1(what)));
}

}  // namespace

GateScreens appGateScreens() {
    GateScreens screens;
    screens.onboarding = buildOnboardingScreen;
    screens.signIn = [] { return buildAuthScreen(false); };
    screens.emailVerification = buildEmailVerificationScreen;
    screens.companySetup = buildCompanySetupScreen;
    // The dashboard goes in with 0, the position /dashboard has among the shell's branches in
    // appRouterConfig; a new branch order means checking this number too.
    screens.home = [] { return buildAppShellBody(buildDashboardScreen(), 0); };
    screens.appLock = buildAppLockGate;
    return screens;
}

platform::RouterConfig appRouterConfig() {
    platform::RouterConfig config;
    config.initialLocation = QStringLiteral("/");
    config.pageTransition = [](QWidget* entering, const QPixmap& covered) {
        AppPageTransitionsBuilder::play(entering, covered);
    };
    auto& r = config.routes;
    r.push_back(GoRoute{QStringLiteral("/"),
                        [](const RouteState&) { return new AppGate(appGateScreens()); }});
    r.push_back(open("/landing", buildLandingPage));
    r.push_back(open("/onboarding", buildOnboardingScreen));
    r.push_back(open("/auth", [] { return buildAuthScreen(false); }));
    r.push_back(open("/login", [] { return buildAuthScreen(false); }));
    // Opening /desktop-auth?id=a1&provider=google.com passes a1 and google.com to the screen.
    r.push_back(GoRoute{QStringLiteral("/desktop-auth"), [](const RouteState& state) {
                            return buildDesktopAuthScreen(
                                state.queryParameter(QStringLiteral("id")),
                                state.queryParameter(QStringLiteral("provider")));
                        }});
    r.push_back(open("/privacy", [] { return buildLegalScreen(QStringLiteral("privacy")); }));
    r.push_back(open("/terms", [] { return buildLegalScreen(QStringLiteral("terms")); }));
    r.push_back(open("/register", [] { return buildAuthScreen(true); }));
    r.push_back(open("/super-admin", buildSuperAdminScreen));
    r.push_back(guarded("/company", buildCompanySetupScreen));

    platform::StatefulShellRoute shell;
    // The branches use `open` because the guard in shell.builder already stands in front of the
    // whole shell; without it these screens would show unguarded.
    shell.branches = {
        open("/dashboard", buildDashboardScreen),        open("/quotes", buildQuotesScreen),
        open("/service-forms", buildServiceFormsScreen), open("/customers", buildCustomersScreen),
        open("/products", buildProductsScreen),          open("/settings", buildSettingsScreen)};
    // makeShell is called inside the factory, so the navigation shell is not made before the guard
    // lets the app shell show.
    shell.builder = [](const RouteState&, platform::NavigationShellFactory makeShell) -> QWidget* {
        return new TenantGuard(appGateScreens(),
                               [makeShell] { return buildAppShell(makeShell()); });
    };
    r.push_back(shell);

    // This and the routes below are top-level, not branches, so their screens are built without
    // buildAppShell around them. The editor gets std::nullopt for a new record and the record
    // itself for an edit.
    r.push_back(guarded("/quotes/new", [](const RouteState&) -> Factory {
        return [] { return buildQuoteEditorScreen(std::nullopt); };
    }));
    r.push_back(guarded("/quotes/edit", [](const RouteState& state) -> Factory {
        // Copied out of the navigation's state, because the factory captures it and may run after
        // this builder has returned.
        const Quote quote = requireExtra<Quote>(state, "The quote editor");
        return [quote] { return buildQuoteEditorScreen(quote); };
    }));
    r.push_back(guarded("/quotes/detail", [](const RouteState& state) -> Factory {
        const Quote quote = requireExtra<Quote>(state, "The quote detail");
        return [quote] { return buildQuoteDetailScreen(quote); };
    }));
    r.push_back(guarded("/service-forms/new", [](const RouteState&) -> Factory {
        return [] { return buildServiceFormEditorScreen(std::nullopt); };
    }));
    r.push_back(guarded("/service-forms/edit", [](const RouteState& state) -> Factory {
        const ServiceForm form = requireExtra<ServiceForm>(state, "The service form editor");
        return [form] { return buildServiceFormEditorScreen(form); };
    }));
    r.push_back(guarded("/service-forms/detail", [](const RouteState& state) -> Factory {
        const ServiceForm form = requireExtra<ServiceForm>(state, "The service form detail");
        return [form] { return buildServiceFormDetailScreen(form); };
    }));
    r.push_back(guarded("/price-reminders", buildPriceRemindersScreen));
    return config;
}

platform::Router& appRouter() {
    // Made by the first call and never deleted, so no router destructor runs during static
    // destruction, when the application object is already gone.
    static platform::Router* router = new platform::Router(appRouterConfig());
    return *router;
}

}  // namespace dorvane::app
