#pragma once

#include <QList>

#include "app/core/domain/quote.h"
#include "platform/state/async_value.h"

namespace dorvane::app {

// What fills the dashboard: the loading placeholder, the error state or
// the figures.
enum class DashboardView { skeleton, error, content };

// The view for the quote list's state. A retry or a timed refresh keeps
// what was shown (the figures, or the error) until it delivers. A new
// subscription keeps what was shown when the organisation is the same one
// (its document changed: a setting was saved, a token refreshed) and shows
// the placeholder for another organisation or without earlier figures.
// After a failure the error stays: the figures from before it never come
// back until a list arrives.
DashboardView dashboardViewFor(const platform::AsyncValue<QList<Quote>>& quotes,
                               bool sameOrganization);

}  // namespace dorvane::app
