/*
 * Builds the timeout exception: a message naming the limit in milliseconds, with the limit itself
 * kept alongside.
 */
#include "platform/async/with_timeout.h"

#include <string>

namespace dorvane::platform {

TimeoutException::TimeoutException(std::chrono::milliseconds limit)
    : std::runtime_error("The operation did not finish within " + std::to_string(limit.count()) +
                         " ms."),
      m_limit(limit) {}

}  // namespace dorvane::platform
