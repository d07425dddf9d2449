/*
 * Swaps the data folder variable on construction and puts it back on destruction.
 */
#include "tests/support/scoped_data_dir.h"

namespace dorvane::test {

ScopedDataDir::ScopedDataDir()
    : m_hadPrevious(qEnvironmentVariableIsSet("DORVANE_DATA_DIR")),
      m_previous(qgetenv("DORVANE_DATA_DIR")) {
    qputenv("DORVANE_DATA_DIR", m_dir.path().toUtf8());
}

ScopedDataDir::~ScopedDataDir() {
    // An unset variable and an empty one both read as empty bytes, hence the separate flag.
    if (m_hadPrevious) {
        qputenv("DORVANE_DATA_DIR", m_previous);
    } else {
        qunsetenv("DORVANE_DATA_DIR");
    }
}

}  // namespace dorvane::test
