#include "app/features/dashboard/domain/dashboard_view.h"

namespace dorvane::app {

DashboardView dashboardViewFor(const platform::AsyncValue<QList<Quote>>& quotes,
                               bool sameOrganization) {
    using Status = platform::AsyncValue<QList<Quote>>::Status;
    switch (quotes.status()) {
        case Status::Data:
            return DashboardView::content;
        case Status::Error:
            return DashboardView::error;
        case Status::Loading:
            break;
    }
    // A list that failed keeps the data it had before, but its figures were
    // taken off the page with the failure: bringing them back while the new
    // subscription loads would show what is no longer known to be true.
    if (quotes.isRefreshing()) {
        if (quotes.hasError())
            return DashboardView::error;
        return quotes.hasValue() ? DashboardView::content : DashboardView::skeleton;
    }
    if (!quotes.hasValue() || !sameOrganization)
        return DashboardView::skeleton;
    return quotes.hasError() ? DashboardView::error : DashboardView::content;
}

}  // namespace dorvane::app
