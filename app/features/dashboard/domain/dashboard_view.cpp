#include "app/features/dashboard/domain/dashboard_view.h"

namespace dorvane::app {

DashboardView dashboardViewFor(const platform::AsyncValue<QList<Quote>>& quotes,
                               bool sameOrganization) {
    // A retry keeps what was shown until it answers, the error included: a
    // list that failed keeps its earlier data, but its figures went off the
    // page with the failure and are no longer known to be true. A new
    // subscription shows the skeleton unless it is the same organisation's
    // list that had data.
    return quotes.when([](const QList<Quote>&) { return DashboardView::content; },
                       [](const std::exception_ptr&) { return DashboardView::error; },
                       [] { return DashboardView::skeleton; },
                       {.skipLoadingOnReload = sameOrganization && quotes.hasValue()});
}

}  // namespace dorvane::app
