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
    if (quotes.isRefreshing()) {
        if (quotes.hasValue())
            return DashboardView::content;
        return quotes.hasError() ? DashboardView::error : DashboardView::skeleton;
    }
    return quotes.hasValue() && sameOrganization ? DashboardView::content : DashboardView::skeleton;
}

}  // namespace dorvane::app
