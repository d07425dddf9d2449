#pragma once

#include <QString>

#include "engine/engine_export.h"

namespace dorvane::engine {

// The folder where the program keeps its local data (document store,
// accounts, stored files, preferences): the user's application-support
// folder named from the company and product of the version block
// (~/.local/share/Quendrix/Dorvane), or the folder in DORVANE_DATA_DIR when
// that is set (tests, a second profile). Created owner-only, and made
// owner-only again on every call when it has become readable by others.
DORVANE_ENGINE_EXPORT QString appSupportDir();

}  // namespace dorvane::engine
