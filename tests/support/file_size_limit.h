#pragma once

#include <sys/resource.h>
#include <csignal>

namespace dorvane::test {

// A full disk for this process, without root or a disk of its own: while it
// lives no file of the process (nor of a process it starts) grows past
// `bytes`, and a write past that point fails (EFBIG) instead of stopping
// the process. Reading, and writing within a file's first bytes, still work.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit took effect.
    bool isSet() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = SIG_DFL;
    bool m_set = false;
};

}  // namespace dorvane::test
