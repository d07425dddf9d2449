#pragma once

#include <QString>

#include "app/core/errors/app_errors.h"

namespace dorvane::app {

// What a delivery by e-mail gives back: the address at which the customer
// views the sent document.
struct QuoteDeliveryResult {
    QString publicUrl;

    bool operator==(const QuoteDeliveryResult&) const = default;
};

// A delivery or approvals call that the web service turned down, with the
// message to show the user as it is; the text form is that message alone.
class QuoteDeliveryException : public AppError {
public:
    using AppError::AppError;
};

}  // namespace dorvane::app
