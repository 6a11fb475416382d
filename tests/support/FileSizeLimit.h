#pragma once

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

// While it lives, the system takes no file of this process beyond `bytes`: a write that crosses
// the limit is taken only up to it and the rest is refused ("File too large"), as a disk that fills
// up takes only part of a write. SIGXFSZ, which would end the process, is ignored meanwhile. A
// process may lower its own limit and raise it back, so no privileges are needed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_former);
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_formerAction);
        const rlimit limited{bytes, m_former.rlim_max};
        m_limited = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_former);
        ::sigaction(SIGXFSZ, &m_formerAction, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit was set.
    bool limited() const { return m_limited; }

private:
    rlimit m_former{};
    struct sigaction m_formerAction = {};
    bool m_limited = false;
};

// Has the process, once started, take no file beyond `bytes`, as a shell's `ulimit -f` does: with
// SIGXFSZ as a shell leaves it, ending a program that does not say otherwise.
inline void limitFileSizeOf(QProcess& process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        const rlimit limited{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limited);
        ::signal(SIGXFSZ, SIG_DFL);
    });
}
